// Two hundred projectiles in flight on the peer that executes them: each fixed step moves them and sweeps their path
// for actors and scenery. The session is a listen server in this process, whose first client is the master client and
// so executes shots that no actor owns.
#include "benchmarks/Bench.h"
#include "engine/core/Clock.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "engine/platform/Setting.h"
#include "engine/scene/World.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/ids/Layer.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "net/replication/session/RoomInfo.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "server/ServerApplication.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/scenes/LoadingManager.h"

#include <netinet/in.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Torvane {
namespace {

// Fills 10 rows of 20 in the volley. The name of a figure below also carries this number, so the
// two change together.
constexpr int ShotCount = 200;
constexpr int MeasuredSteps = 250;

// User and system time of the calling thread alone, so work done on other threads stays out of the
// figures, and so does time spent asleep.
double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the world until the condition holds or 20 seconds have gone. The condition is asked once
// more afterwards to tell success from a timeout, so it must bear being called repeatedly.
void RunUntil(World& world, const std::function<bool()>& condition, const char* what) {
    const double deadline = Clock::Seconds() + 20;
    world.Run([&] { return condition() || Clock::Seconds() >= deadline; });
    if (!condition()) throw std::runtime_error(std::string("projectile bench: no ") + what);
}

} // namespace

BENCH(projectiles) {
    const int port = FreeLoopbackPort();
    InstanceServer::ServerApplication::Start("127.0.0.1", port);
    {
        // The world has a block of its own so that it is gone, with the client in it, before the
        // server is stopped.
        World world;
        Settings::Set("settings.built_in", "true");
        Instantiate(Load<SceneObject>("shell/hub"));
        RunUntil(world, RemoteSettingsLinker::HasLoaded, "settings");
        const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
        const RoomPreset preset{1, GameModeType::Deathmatch, Scenes::SmallMap};
        // Answers with the one preset whatever number is asked for. The preset is captured by
        // value, so the finder does not depend on this local.
        session->GetRoom()->SetPresetFinder([preset](uint8_t) { return std::optional(preset); });
        session->InitializeSocket("127.0.0.1", port, 0);
        RunUntil(
            world, [&] { return session->IsConnected(); }, "connection");
        // The hub goes to its menu, which would take the battle's objects with it; they come after it.
        RunUntil(
            world,
            [] {
                const LoadingManager& loading = *GameManager::instance->loadingManager;
                return !loading.IsSceneLoading() && loading.CurrentScene() == Scenes::MainMenu;
            },
            "menu");
        const Ref<BattleManager> battle = Instantiate(Load<BattleManager>("shell/battle_hub"));
        session->SendCreateOrJoinRoom(RoomParameters::ForCreatingRoom("bench", 16, 0, preset), {}, {});
        RunUntil(
            world, [&] { return session->InRoom() && session->IsMasterClient(); }, "room");
        const Ref<ProjectileManager> manager = battle->projectileManager;
        RunUntil(
            world, [&] { return manager->IsNetworkObjectInitialized(); }, "projectile manager");

        // Walls along both sides of the lanes, so that the sweeps have scenery near them to test against.
        for (int i = 0; i < 16; ++i) {
            const Ref<SceneObject> wall = SceneObject::Create("Wall");
            wall->SetLayer(Layer::Environment);
            // Even numbers go left and odd ones right, and each pair stands 40 further on: number
            // 5 lands at x = 24, z = 80. Walls 30 long leave gaps of 10, and at 24 to either side
            // they stand clear of the lanes, which span x from -20 to 18.
            wall->GetTransform()->SetPosition({i % 2 ? 24.f : -24.f, 2, float(i / 2) * 40});
            wall->AddComponent<BoxCollider>()->SetSize({1, 4, 30});
        }
        const Ref<Projectile> fireball = GameData::Current()->projectileLibrary->FindProjectilePrefab(1);
        const auto volley = [&] {
            for (int i = 0; i < ShotCount; ++i) {
                // Columns are 2 apart and rows 1 apart, from x = -20 to 18 and y = 1 to 10. Shot
                // 47 is in column 7 of row 2, so it starts at x = -6, y = 3. All fly along z,
                // between the walls.
                const float x = float(i % 20) * 2 - 20, y = 1.f + float(i / 20);
                manager->SpawnProjectile(fireball, {x, y, 0}, Quaternion(), Vector3(1),
                                         BattleManager::EnvironmentImpactSource(), {0, 0, 1}, nullptr);
            }
        };
        const auto clear = [&] {
            // Walks a copy of the manager's map, so that the loop holds no iterator into the map
            // if destroying a projectile changes it.
            for (const auto& [id, projectile] : std::map(manager->projectiles.begin(), manager->projectiles.end()))
                manager->DestroyProjectile(projectile, projectile->GetTransform()->Position());
            world.Frame(Time::FixedStep);
        };
        // The mean processor time of a frame: 0.05 s over 250 frames gives 200 µs.
        const auto frameMicroseconds = [&] {
            const double start = ThreadCpuSeconds();
            for (int step = 0; step < MeasuredSteps; ++step) world.Frame(Time::FixedStep);
            return (ThreadCpuSeconds() - start) / MeasuredSteps * 1e6;
        };
        // Taken with the walls, the session and the hub already in place but before the first
        // shot, so that subtracting it leaves what the shots add.
        const double idle = frameMicroseconds();
        // A first volley is fired and cleared before timing, so that the cost of making objects
        // for the first time falls outside the measured one.
        volley();
        clear();
        // Projectile objects still in the scenes after the clearing. The count after the second
        // volley is compared with this one, and the difference is zero when that volley needed no
        // additional ones.
        const size_t warm = SceneObject::FindAllInScenes<Projectile>().size();
        volley();
        // The frame right after the spawning is left out of the timing.
        world.Frame(Time::FixedStep);
        const double busy = frameMicroseconds();
        // Read before the clearing: it tells how many shots are still in flight after the measured
        // frames, and so whether the busy figure really stands for 200.
        ReportFigure("projectiles.in_flight", double(manager->projectiles.size()));
        // A frame of one fixed step, with and without them: their flight, sweeps, trails and messages.
        ReportFigure("projectiles.frame_idle_us", idle);
        // The cost of all the shots together in one step: 900 µs busy and 300 µs idle give 600, or
        // 3 for each of 200.
        ReportFigure("projectiles.step_200_in_flight_us", busy - idle);
        clear();
        ReportFigure("projectiles.objects_made_once_warm",
                     double(SceneObject::FindAllInScenes<Projectile>().size() - warm));
        // The client leaves while its world still exists; the world goes next, and the server
        // last.
        session->SendDisconnect();
    }
    InstanceServer::ServerApplication::Stop();
}

} // namespace Torvane
