/*
 * Drives the interface with real pointer and key events, sent by xdotool to an X server started
 * for the test. The server must be up and named in the environment before the graphics device
 * opens its window. Each action is followed by world steps until the input shows its effect, as
 * the events arrive with some delay.
 */
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UiTest.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Torvane {
namespace {

// An X server of the test's own, which the process's windows go to.
class VirtualDisplay {
public:
    // The shell prints its process id and then becomes Xvfb under the same id, so a signal sent to
    // it reaches the server. Xvfb writes its display number to the same pipe, and reading both
    // waits until it is ready.
    VirtualDisplay() : output(popen("echo $$; exec Xvfb -displayfd 1 -screen 0 640x360x24 -noreset 2>/dev/null", "r")) {
        int number = 0;
        if (std::fscanf(output, "%d %d", &process, &number) != 2) throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), true);
        setenv("SDL_VIDEODRIVER", "x11", true);
    }
    ~VirtualDisplay() {
        // The signal comes first, since pclose waits for the process to end and the server would
        // not stop by itself.
        kill(process, SIGTERM);
        pclose(output);
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

private:
    FILE* output;
    pid_t process = 0;
};

// The display is the first base, so it is set up before the rest of the fixture and taken down
// after it.
struct Desktop : VirtualDisplay, UiTest {
    [[nodiscard]] bool DoUntil(const std::string& action, const std::function<bool()>& condition) {
        return std::system(("xdotool " + action).c_str()) == 0 &&
               world.StepUntil(
                   [&] {
                       // Steps of the world take little real time; the pause lets the events
                       // arrive.
                       std::this_thread::sleep_for(std::chrono::milliseconds(10));
                       return condition();
                   },
                   60);
    }
};

TEST_F(Desktop, TheRealMouseDragsTheStickWhileAKeyIsHeld) {
    GraphicsDevice::Get().Open({.size = {640, 360}});
    Show(
        R"("Stick": {"base": "ui/widgets/stick", "components": {"UiRect": {"anchor": "BottomLeft"}, "TestStick": {}}})");
    const Ref<TestStick> stick = On<TestStick>("Stick");

    // xdotool counts y from the top and the engine from the bottom: 360 - 310 = 50.
    ASSERT_TRUE(DoUntil("mousemove 50 310", [] { return Input::PointerPosition() == Vector2(50, 50); }));
    ASSERT_TRUE(DoUntil("keydown w mousedown 1", [] { return Input::Touches().size() == 1; }));
    ASSERT_TRUE(DoUntil("mousemove 50 100", [&] { return stick->Vertical() > 0.99f; }));
    EXPECT_TRUE(Input::KeyHeld(KeyCode::W));
    ASSERT_TRUE(DoUntil("mouseup 1 keyup w", [] { return !Input::AnyKeyHeld(); }));
    EXPECT_EQ(stick->Direction(), Vector2());

    // The steps differ because SDL takes equal ones in the same millisecond for duplicates.
    ASSERT_TRUE(DoUntil("mousedown 3", [] { return Input::Touches().size() == 1; }));
    // 1000 lies beyond the 640 pixels of the screen, so the touch has to follow the motion even
    // where the pointer cannot go.
    EXPECT_TRUE(DoUntil("mousemove_relative 300 0 mousemove_relative 290 0 mousemove_relative 280 0",
                        [] { return Input::Touches().at(0).position.x > 1000; }));
}

} // namespace
} // namespace Torvane
