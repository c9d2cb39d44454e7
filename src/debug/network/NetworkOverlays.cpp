// What testers see of the instance session: its ping, its players' objects, its traffic and the server's interest
// zones around the local player.
#include "debug/DebugGizmos.h"
#include "debug/DebugWindow.h"
#include "debug/network/TerrainUtils.h"
#include "engine/content/Fields.h"
#include "engine/content/MathsFields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/immediate/Gui.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "net/transport/serialization/Point.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"

#include <algorithm>

namespace Torvane {
namespace {

// Gives null both when there is no network manager and when the manager holds no session, so one
// test covers both. Callers look the session up anew for each use instead of keeping it.
Ref<NetworkApi::InstanceServerClient> Session() {
    const Ref<NetworkManager> network = GameNetwork();
    return network ? network->instanceServerClient : nullptr;
}

bool SessionInRoom() {
    const Ref<NetworkApi::InstanceServerClient> session = Session();
    return session && session->InRoom();
}

} // namespace

// Joins the accepted terrains' ground rectangles into one, with world z carried in the rectangle's
// y and height. A single terrain at x 100, z 50, sized 200 by 300, gives {0, 0, 300, 350}, as both
// corners start from the origin.
Rect TerrainUtils::MapBorders() {
    const std::vector<Ref<Terrain>> terrains = SceneObject::FindAllInScenes<Terrain>();
    if (terrains.empty()) {
        Log::Warning("Terrain not founded!");
        return {};
    }
    // If every terrain is refused, both corners stay at zero and the result has no width or
    // height, which DrawGrid takes as nothing to draw.
    Vector2 min(0), max(0);
    for (const Ref<Terrain>& terrain : terrains) {
        if (!ValidateTerrain(*terrain)) continue;
        const Vector3 at = terrain->Position(), size = terrain->Size();
        min = glm::min(min, Vector2(at.x, at.z));
        max = glm::max(max, Vector2(at.x + size.x, at.z + size.z));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The data is tested first, so a terrain without it is reported even when inactive, while an
// inactive one with data is passed over silently.
bool TerrainUtils::ValidateTerrain(const Terrain& terrain) {
    if (!terrain.data) {
        Log::Warning("Terrain " + terrain.Name() + " don't have terrain data!");
        return false;
    }
    return terrain.IsActiveAndEnabled();
}

// "ping: 23" at the top of the screen while the instance session is connected.
class PingDraw : public Component, public IOnGuiInvokable {
public:
    bool draw = false;
    DebugKey drawKey{KeyCode::Keypad2};
    Alignment alignment = Alignment::TopLeft;
    Color textColor = Colors::White;
    Rect drawRect;

    void Describe(Fields& f) override {
        f("draw", draw);
        f("drawKey", drawKey);
        f("alignment", alignment);
        f("textColor", textColor);
    }

    // OnGui uses the session without testing it, so it counts on this having found one that is
    // connected. The null test must stay ahead of IsConnected.
    bool DrawGui() const override {
        const Ref<NetworkApi::InstanceServerClient> session = Session();
        return IsActiveAndEnabled() && draw && session && session->IsConnected();
    }
    void OnGui() override { Gui::Label(drawRect, FormatText("ping: {0}", Session()->Ping()), style); }

private:
    // The style and rectangle are worked out once here, so a later change of textColor, alignment
    // or screen size does not reach the label. The font size is a fiftieth of the height in whole
    // numbers: 1080 gives 21.
    void WhenStarted() override {
        style = {.fontSize = float(Screen::Height() * 2 / 100), .color = textColor, .alignment = alignment};
        drawRect = {0, 0, float(Screen::Width()), float(Screen::Height()) * 50};
    }
    void Update() override {
        if (drawKey.IsPressed()) draw = !draw;
    }

    Gui::TextStyle style;
};

// A window's own condition: shown and in a room, whether or not debug mode is on.
class InRoomWindow : public DebugWindow {
public:
    // The room test here is what lets the derived windows call through Session() without a null
    // test of their own; an override that drops it must add one.
    bool DrawGui() const override { return IsActiveAndEnabled() && drawWindow && SessionInRoom(); }
};

// The room's players, each with the views it owns and their components.
class NetworkPlayersDebugUi : public InRoomWindow {
public:
    Gui::TextStyle networkPlayerStyle{.bold = true}, networkViewStyle, networkComponentStyle{.color = Colors::Grey};

    std::string WindowHeader() const override { return "Network Players"; }

private:
    void DrawGuiWindow(int) override {
        const Ref<NetworkApi::OperationsHandlers::Room> room = Session()->GetRoom();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 50});
        // The test wraps just the rows, so the scroll view opened above is closed by EndScrollView
        // whether or not there is a room.
        if (room)
            for (const auto& [id, player] : room->NetworkPlayers()) {
                if (!player) continue;
                Gui::Label(FormatText("[PlayerNetId:{0}] [isMine:{1}] [isMaster:{2}]", player->PlayerNetId(),
                                      player->IsMine(), player->IsMasterClient()),
                           {}, networkPlayerStyle);
                for (const Ref<NetworkView>& view : player->Views()) {
                    if (!view) continue;
                    Gui::Label(FormatText("      [NetId:{0}] [isMine:{1}] [isMaster: {2}] [Object:{3}]", view->NetId(),
                                          view->IsMine(), view->IsOwnedByMasterClient(), view->Name()),
                               {}, networkViewStyle);
                    for (const Ref<NetworkComponent>& component : view->Listeners())
                        if (component)
                            Gui::Label(
                                FormatText("            [ListenerId:{0}] [isMine:{1}] [isMaster:{2}] [Object:{3}]",
                                           component->ListenerId(), component->IsMine(),
                                           component->IsOwnedByMasterClient(), component->ClassName()),
                                {}, networkComponentStyle);
                }
            }
        Gui::EndScrollView();
        Gui::DragWindow();
    }

    // BeginScrollView is handed the old position and returns the new one, so it has to outlive the
    // frame for the list to stay scrolled.
    Vector2 scrollPosition;
};

// The instance session's traffic, in all and in its current averaging interval.
class NetworkStatsUi : public InRoomWindow {
public:
    std::string WindowHeader() const override { return "Network Stats"; }

    // Builds the whole text from the counters it is given, without touching the session or the
    // window. The interval is only printed: the averages come ready from the counters.
    static std::vector<std::string> Lines(const NetworkApi::NetworkStats::Counters& stats, float interval) {
        return {FormatText("in  data:  [{0:F2}] kb", stats.InKb()),
                FormatText("out data: [{0:F2}] kb", stats.OutKb()),
                "",
                FormatText("in  packs: [{0}]", stats.inPackages),
                FormatText("out packs: [{0}]", stats.outPackages),
                "",
                FormatText("max in  data size: [{0:F2}] b", float(stats.maxInBytes)),
                FormatText("max out data size: [{0:F2}] b", float(stats.maxOutBytes)),
                "",
                FormatText("AVG data (interval: {0} sec)", interval),
                "",
                FormatText("max in  data size: [{0:F2}] b", float(stats.maxAvgInBytes)),
                FormatText("max out data size: [{0:F2}] b", float(stats.maxAvgOutBytes)),
                "",
                FormatText("avg in  data size per package: [{0:F2}] b", stats.AvgInDataSize()),
                FormatText("avg out data size per package: [{0:F2}] b", stats.AvgOutDataSize()),
                "",
                FormatText("avg in  data per seconds: [{0:F2}] kb/s", stats.AvgInDataPerSecond()),
                FormatText("avg out data per seconds: [{0:F2}] kb/s", stats.AvgOutDataPerSecond())};
    }

private:
    void DrawGuiWindow(int) override {
        const Ref<NetworkApi::InstanceServerClient> session = Session();
        for (const std::string& line : Lines(session->Stats(), session->StatsUpdateRate())) {
            // An empty line becomes a gap of 20 instead of a label, so Lines can space its groups
            // without drawing anything itself.
            if (line.empty())
                Gui::Space(20);
            else
                Gui::Label(line, {}, {.fontSize = 20, .bold = true, .color = Colors::White});
        }
        Gui::DragWindow();
    }
};

// The instance server's interest zones over the map, and the local player's circle of interest, as debug lines.
class InterestsZonesDebug : public Component {
public:
    float playerRadius = 120;
    // The side aimed at for a zone, so a larger value gives fewer zones. DrawGrid divides by it,
    // so it must be above zero.
    float zoneDensity = 100;
    Rect terraingRect;
    DebugKey drawZonesKey{KeyCode::Alpha7};
    bool drawZones = false;
    bool drawPlayerRadius = false;
    uint8_t countX = 0, countY = 0;
    float deltaXPerZone = 0, deltaYPerZone = 0;

    void Describe(Fields& f) override {
        f("playerRadius", playerRadius);
        f("zoneDensity", zoneDensity);
        f("drawZonesKey", drawZonesKey);
        f("drawZones", drawZones);
        f("drawPlayerRadius", drawPlayerRadius);
    }

    // Queues the grid, and the circle, for this frame's debug lines. They stand in for a view that only developers
    // see, so they are drawn only while the tester's key has them on.
    void DrawZones() {
        const Ref<NetworkApi::InstanceServerClient> session = Session();
        // Outside a room there is no local player: the grid still comes out, wholly blue, and the
        // circle is left out.
        const Shared<NetworkPlayer> local = session && session->InRoom() ? session->LocalPlayer() : nullptr;
        DrawGrid(local.get());
        if (drawPlayerRadius && local) DebugGizmos::DrawWireSphere(local->position, Colors::Red, playerRadius);
    }

private:
    // The map's extent is taken when the zones are first drawn, so that a battle that never draws them never looks.
    void Update() override {
        if (!drawZonesKey.IsPressed()) return;
        drawZones = !drawZones;
        // The flag is looked at only when the zones are switched on, and the exchange sets it in
        // the same step, so the first switch-on reads the map's extent and later ones reuse it.
        // Terrains that load or move afterwards do not change the grid.
        if (drawZones && !std::exchange(bordersTaken, true)) terraingRect = TerrainUtils::MapBorders();
    }
    void LateUpdate() override {
        if (drawZones) DrawZones();
    }

    bool bordersTaken = false;

    // Splits the map into whole zones and stretches them to fill it exactly. A width of 1050 at a
    // density of 100 gives 10 zones of 105, the first centred 52.5 in from the edge.
    void DrawGrid(const NetworkPlayer* local) {
        countX = NetworkLib::MathUtils::FloorToByte(terraingRect.width / zoneDensity);
        countY = NetworkLib::MathUtils::FloorToByte(terraingRect.height / zoneDensity);
        // A map narrower than one zone either way gets no grid; leaving here also keeps the two
        // lines below from dividing by zero.
        if (countX == 0 || countY == 0) return;
        deltaXPerZone = terraingRect.width / countX;
        deltaYPerZone = terraingRect.height / countY;
        Color color = Colors::Blue;
        const Vector3 zone(deltaXPerZone * 0.5f, 0.5f, deltaYPerZone * 0.5f);
        for (int i = 0; i < countX; ++i)
            for (int j = 0; j < countY; ++j) {
                const Vector3 centre(terraingRect.x + (float(i) + 0.5f) * deltaXPerZone, 0,
                                     terraingRect.y + (float(j) + 0.5f) * deltaYPerZone);
                DebugGizmos::DrawBox(centre, {0.05f, 0.5f, 0.05f}, Quaternion(), color);
                if (local) {
                    // The test is made on the ground plane: height is dropped and z takes the
                    // second place. Partial overlap is enough: for a zone spanning x 0 to 105 and
                    // a radius of 120, a player at x 200, level with its centre, is 95 from the
                    // edge, so the zone turns yellow.
                    const bool near = NetworkLib::MathUtils::IsRectIntersectCircle(
                        {centre.x, centre.z}, {zone.x, zone.z}, {local->position.x, local->position.z}, playerRadius);
                    color = near ? Colors::Yellow : Colors::Blue;
                    DebugGizmos::DrawBox(centre, zone, Quaternion(), color);
                }
                DebugGizmos::DrawBox(centre, zone, Quaternion(), color);
            }
    }
};

REGISTER(PingDraw);
REGISTER(NetworkPlayersDebugUi);
REGISTER(NetworkStatsUi);
REGISTER(InterestsZonesDebug);

} // namespace Torvane
