#pragma once

#include "engine/core/Clock.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <functional>
#include <string>

namespace Torvane {

// A world on the stepped clock, with the fixtures of tests/content on top of the shipped content.
class TestWorld : SteppedClock, public World {
public:
    TestWorld() : World({Files::SourceFolder() / "tests/content"}) {}

    // Loads a template written in the test itself.
    Ref<SceneObject> Template(const std::string& json) {
        const std::string id = "inline" + std::to_string(++inlined);
        GetContent().AddText(id, json);
        return Load<SceneObject>(id);
    }

    Ref<SceneObject> Spawn(const std::string& json) { return Instantiate(Template(json)); }

    // Steps until the condition holds, and tells whether it did in time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float seconds = 30) {
        for (; seconds > 0 && !condition(); seconds -= Time::FixedStep) Step(Time::FixedStep);
        return condition();
    }

private:
    int inlined = 0;
};

} // namespace Torvane
