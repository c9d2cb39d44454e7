// Stand-alone tools that a developer puts on a scene object when needed, in any mode: the profiler's switch, the map
// snapshot and the child count.
#include "engine/content/Fields.h"
#include "engine/content/MathsFields.h"
#include "engine/content/assets/Picture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Profiler.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "foundation/DebugUtils.h"

#include <future>
#include <map>

namespace Torvane {

// Two buttons that start and stop the recording of the hooks' frame times into "P1.log".
class DebugProfiler : public GuiComponent {
public:
    static void StartRecord() {
        Profiler& profiler = Profiler::Current();
        profiler.SetLogFile("P1.log");
        profiler.SetEnableBinaryLog(true);
        profiler.SetEnabled(true);
    }
    static void StopRecord() {
        Profiler& profiler = Profiler::Current();
        profiler.SetEnableBinaryLog(false);
        profiler.SetLogFile("");
        profiler.SetEnabled(false);
    }

    void OnGui() override {
        Gui::BeginArea({0, 0, 200, 70});
        if (Gui::Button("Start record")) StartRecord();
        if (Gui::Button("Stop record")) StopRecord();
        Gui::EndArea();
    }
};

struct TextureSettings : Described {
    int width = 1024, height = 1024, depth = 24;

    void Describe(Fields& f) override {
        f("width", width);
        f("height", height);
        f("depth", depth);
    }
};

// On a camera that draws pictures of its own size: while the back-quote key is held, each frame's picture is written
// to "map.png" in the user's folder for records.
class RenderMap : public Component {
public:
    TextureSettings settings;
    // What the camera sees, at the settings' size.
    Picture renderTexture;
    // True when no snapshot is wanted.
    bool isSnapShooted = true;

    void Describe(Fields& f) override { f("settings", settings); }

    static std::filesystem::path MapFile() { return Files::StateFolder() / "map.png"; }

private:
    void WhenCreated() override {
        camera = FindComponent<Camera>();
        // The camera's picture is its render texture: it draws that size, and no longer the screen.
        if (camera) camera->targetSize = {settings.width, settings.height};
        renderTexture.Resize(settings.width, settings.height);
        isSnapShooted = true;
    }

    void Update() override {
        if (Input::KeyHeld(KeyCode::BackQuote)) isSnapShooted = false;
    }

    void LateUpdate() override {
        if (isSnapShooted) return;
        Log::Warning("[MAP RENDERER]: Start shooting");
        StartRoutine(Snapshot(nextWrite++));
        isSnapShooted = true;
    }

    Routine Snapshot(int write) {
        const std::filesystem::path path = MapFile();
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        Log::Warning("[MAP RENDERER]: File created: " + path.string());
        if (!camera || !GraphicsDevice::Get().IsOpen()) {
            Log::Warning("[MAP RENDERER]: No camera or no graphics to render with");
            co_return;
        }
        Log::Warning("[MAP RENDERER]: Render texture activated");
        GraphicsDevice::Get().Capture(*camera, renderTexture);
        const auto picture = std::make_shared<Picture>();
        Log::Warning("[MAP RENDERER]: Texture created");
        picture->Resize(renderTexture.width, renderTexture.height);
        picture->pixels = renderTexture.pixels;
        Log::Warning("[MAP RENDERER]: Texture rendered");
        Log::Warning("[MAP RENDERER]: Texture encoded");
        // Each snapshot is written beside the file and then takes its place, so that two never mix.
        const std::filesystem::path part = path.string() + "." + std::to_string(write);
        writes[write] = std::async(std::launch::async, [picture, path, part]() -> std::string {
            try {
                picture->WritePng(part);
                std::filesystem::rename(part, path);
                return "";
            } catch (const std::exception& failure) {
                return failure.what();
            }
        });
        Log::Warning("[MAP RENDERER]: File writing started");
        co_await Until(
            [this, write] { return writes[write].wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        const std::string failure = writes[write].get();
        writes.erase(write);
        if (!failure.empty()) {
            Log::Warning("[MAP RENDERER]: " + failure);
            co_return;
        }
        Log::Warning("[MAP RENDERER]: File writing completed");
        Log::Warning("[MAP RENDERER]: File closed, check in file system");
    }

    Ref<Camera> camera;
    // The snapshots being written, by number: a key held for three frames writes three.
    std::map<int, std::future<std::string>> writes;
    int nextWrite = 0;
};

// Logs, in its colour, how many children its object has.
class PrintChildCount : public Component {
public:
    Color color = Colors::White;
    std::string message;

    void Describe(Fields& f) override { f("color", color); }

private:
    void WhenStarted() override {
        message = Host()->Name() + ": child count = " + std::to_string(Host()->ChildCount());
        Log::Info(DebugUtils::AddColorTag(message, color));
    }
};

REGISTER(DebugProfiler);
REGISTER(RenderMap);
REGISTER(PrintChildCount);

} // namespace Torvane
