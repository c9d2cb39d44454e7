#pragma once

#include "engine/core/Clock.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "support/WaitUntil.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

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

    // Steps until a condition that another thread makes true, such as a web request's answer. A busy machine can
    // take longer to answer than any number of game steps takes to run, so this waits in real time too.
    [[nodiscard]] bool StepUntilAnswered(const std::function<bool()>& condition, double realSeconds = 30) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds * DeadlineScale());
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Step(Time::FixedStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

private:
    int inlined = 0;
};

} // namespace Torvane
