/*
 * Declares a log window that subscribes to the battle log when it starts, turns each event into a
 * coloured line and draws them all until it is destroyed.
 */
#pragma once

#include "combat/impacts/Impact.h"
#include "debug/DebugWindow.h"
#include "engine/content/Fields.h"
#include "engine/maths/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class BattleLog;
class Health;

// A line for every heal, hit, knock-down and kill of the match, kept for the whole battle.
class ImpactLogHud : public DebugWindow {
public:
    struct Line {
        std::string text;
        Color color;
    };

    bool followTail = true;
    Vector2 scrollPosition;
    // Lines are only ever appended, oldest first.
    std::vector<Line> logs;

    void Describe(Fields& f) override {
        DebugWindow::Describe(f);
        // Only this switch is described; the scroll position and the lines are not.
        f("followTail", followTail);
    }
    std::string WindowHeader() const override { return "Impact Logger"; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    // Gives nullopt when the causer can't be named.
    static std::optional<std::string> OwnerName(const ImpactSourceRef& source);
    void Changed(const Ref<Health>& target, const Impact& impact, float value, const char* word, Color color,
                 bool damaged);
    void Ended(const Ref<Health>& target, const ImpactSourceRef& source, const char* word);
    void DrawGuiWindow(int) override;

    // Stays null on a dedicated server.
    Ref<BattleLog> battleLog;
};

} // namespace Torvane
