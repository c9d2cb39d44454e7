/*
 * Turns a player's efficiency events into magenta log lines. Creation only subscribes to the
 * controller's network-instantiation event; `Init` runs when that event fires and then hooks the
 * statistic's own events and, in capture-the-point mode, the mode module's. `Controller` and
 * `CaptureModule` look their targets up anew at each call, so setup and teardown both cope with
 * one that is absent. The handlers keep no pointer to this component: `this` serves them only as
 * the key under which `RemoveAll` finds them.
 */
#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "statistics/EfficiencyStatistic.h"

namespace Torvane {

// Writes a coloured line to the log for every efficiency award of the player that it sits on, on the client that
// counts them; in any mode.
class EfficiencyDebugLog : public Component {
public:
    Ref<PlayerEfficiencyStatistic> playerEfficiencyStatistic;

    void Describe(Fields& f) override { f("playerEfficiencyStatistic", playerEfficiencyStatistic); }

    // "Double Kill" for two; the empty text past five.
    static std::string MultiKillName(int count) {
        // Counts of zero or below also end in the default, so the log line then has no name before
        // its points.
        switch (count) {
        case 1: return "Awesome";
        case 2: return "Double Kill";
        case 3: return "Tripple Kill";
        case 4: return "Quadra Kill";
        case 5: return "Rampage";
        default: return "";
        }
    }

private:
    void WhenCreated() override {
        // The controller is sought on the statistic's object, so without
        // `playerEfficiencyStatistic` nothing is ever hooked.
        if (const Ref<PlayerController> player = Controller())
            player->OnNetworkObjectInstantiated.Add(this, [this](Ref<NetworkComponent>) { Init(); });
    }

    // Mirrors `WhenCreated` and `Init`. It runs the same way when `Init` returned early or never
    // ran, so an event hooked in `Init` needs its `RemoveAll` here as well.
    void WhenDestroyed() override {
        if (const Ref<PlayerController> player = Controller()) player->OnNetworkObjectInstantiated.RemoveAll(this);
        if (const Ref<PlayerEfficiencyStatistic> statistic = playerEfficiencyStatistic) {
            statistic->OnKill.RemoveAll(this);
            statistic->OnKillStreak.RemoveAll(this);
            statistic->OnAssist.RemoveAll(this);
            statistic->OnCriticalAssist.RemoveAll(this);
            statistic->OnKillAfterDeath.RemoveAll(this);
        }
        if (const Ref<CaptureThePointEfficiencyStatisticModule> module = CaptureModule()) {
            module->OnCapture.RemoveAll(this);
            module->OnNeutralize.RemoveAll(this);
        }
    }

    Ref<PlayerController> Controller() const {
        return playerEfficiencyStatistic ? playerEfficiencyStatistic->FindComponent<PlayerController>() : nullptr;
    }

    // The capture-the-point mode's module, while it counts.
    static Ref<CaptureThePointEfficiencyStatisticModule> CaptureModule() {
        const Ref<GameMode> mode = MatchGameMode();
        // The type is tested before the statistic is sought, so in other modes the callers get
        // null and skip the capture events.
        if (!mode || mode->Type() != GameModeType::CaptureThePoint) return nullptr;
        const Ref<GameModeEfficiencyStatistic> statistic = mode->FindComponent<GameModeEfficiencyStatistic>();
        return statistic && statistic->IsActive() ? statistic.As<CaptureThePointEfficiencyStatisticModule>() : nullptr;
    }

    static void Write(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Magenta)); }

    void Init() {
        const Ref<PlayerEfficiencyStatistic> statistic = playerEfficiencyStatistic;
        // Without execution permission no handler is added at all, so this copy of the player logs
        // nothing.
        if (!statistic || !statistic->HasExecutionPermission()) return;
        statistic->OnKill.Add(
            this, [](int count, float points) { Write(FormatText("{0} +{1}", MultiKillName(count), points)); });
        statistic->OnKillStreak.Add(this, [](float points) { Write(FormatText("Demolition streak +{0}", points)); });
        statistic->OnAssist.Add(this, [](float points) { Write(FormatText("Assist +{0}", points)); });
        statistic->OnCriticalAssist.Add(this, [](float points) { Write(FormatText("Critical Assist +{0}", points)); });
        statistic->OnKillAfterDeath.Add(this, [](float points) { Write(FormatText("EXECUTED +{0}", points)); });
        if (const Ref<CaptureThePointEfficiencyStatisticModule> module = CaptureModule()) {
            // The module reports captures with the `netId` of the player concerned, whereas the
            // events above belong to this statistic alone. The id is copied as a number, so the
            // handlers can compare it without reaching back to the statistic.
            const int own = statistic->NetId();
            module->OnCapture.Add(this, [own](int netId, float points) {
                if (netId == own) Write(FormatText("Captured +{0}", points));
            });
            module->OnNeutralize.Add(this, [own](int netId, float points) {
                if (netId == own) Write(FormatText("Netralized +{0}", points));
            });
        }
    }
};

REGISTER(EfficiencyDebugLog);

} // namespace Torvane
