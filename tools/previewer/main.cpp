/*
 * Loads the named templates one at a time into a world, photographs each with a shared camera, and
 * joins the pictures into one PNG. The arguments become a PreviewOptions, whose lists set the
 * nesting of the loops: template, then time, then viewpoint. That order is also the order of the
 * cells, so the sheet needs no record of which picture is which. Errors travel as exceptions up to
 * main, and a bad command line throws the usage text itself.
 */
#include "engine/content/assets/Picture.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/World.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr const char* Usage = R"(usage: tools/preview [OPTION...] ID|FOLDER/...
Draws one cell for each template and each --view, --eye and --time, in reading order.
  --view YAW,PITCH[,ZOOM]    from around the object; 0,0 faces its front (default 30,15)
  --eye X,Y,Z,YAW,PITCH      from a place in the world
  --time SECONDS             after the object has run so long (default 0.1)
  --cell WIDTH,HEIGHT        default 400,400
  --columns COUNT
  --out FILE                 default build/default/screens/preview.png
)";

constexpr float OrbitFieldOfView = 30, EyeFieldOfView = 55, SheetWidth = 2000;

struct Viewpoint {
    // Angles are in degrees. Zoom divides the orbit distance, so 2 halves it.
    float yaw = 30, pitch = 15, zoom = 1;
    // When set, this is the camera's place in the world, and the subject's bounds no longer decide
    // where it stands.
    std::optional<Vector3> eye;
};

struct PreviewOptions {
    std::vector<std::string> ids;
    std::vector<Viewpoint> views;
    std::vector<float> times;
    Vector2Int cell{400};
    // Zero or less lets Sheet fit as many columns as SheetWidth allows.
    int columns = 0;
    std::filesystem::path out = Files::ProgramFolder() / "screens/preview.png";
};

// Pieces that don't parse are dropped before the count is checked, so "30,x" fails where two
// numbers are needed. Numbers beyond the least are kept for the caller, which is how --view gets
// its optional zoom.
std::vector<float> Numbers(const std::string& text, size_t least) {
    std::vector<float> numbers;
    for (const std::string& piece : Strings::Split(text, ','))
        if (const std::optional<float> number = ParseFloat(piece)) numbers.push_back(*number);
    if (numbers.size() < least) throw std::runtime_error(Usage);
    return numbers;
}

void ReadOption(PreviewOptions& options, const std::string& name, const std::string& value) {
    if (name == "--view") {
        const std::vector<float> n = Numbers(value, 2);
        options.views.push_back({n[0], n[1], n.size() > 2 ? n[2] : 1});
    } else if (name == "--eye") {
        const std::vector<float> n = Numbers(value, 5);
        // The position comes first on the command line but last in Viewpoint, hence the
        // reordering.
        options.views.push_back({n[3], n[4], 1, Vector3(n[0], n[1], n[2])});
    } else if (name == "--time") {
        options.times.push_back(Numbers(value, 1)[0]);
    } else if (name == "--cell") {
        const std::vector<float> n = Numbers(value, 2);
        // At least one pixel each way, since Sheet divides by the cell width.
        options.cell = glm::max(Vector2(n[0], n[1]), 1.f);
    } else if (name == "--columns") {
        options.columns = int(Numbers(value, 1)[0]);
    } else if (name == "--out") {
        options.out = value;
    } else {
        throw std::runtime_error(Usage);
    }
}

PreviewOptions ReadOptions(const std::vector<std::string>& arguments) {
    PreviewOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option always takes the next argument as its value, even one that starts with dashes.
        if (argument.starts_with("--"))
            ReadOption(options, argument, ++i < arguments.size() ? arguments[i] : "");
        else if (!argument.ends_with('/'))
            options.ids.push_back(argument);
        else
            for (const std::string& id : Content::Current().List(argument.substr(0, argument.size() - 1)))
                if (!Content::Current().FileName(id).ends_with(".png")) options.ids.push_back(id);
    }
    if (options.ids.empty()) throw std::runtime_error(Usage);
    // Defaults fill only empty lists, so a given view or time replaces the default instead of
    // joining it. Sheet relies on there being at least one of each.
    if (options.views.empty()) options.views.emplace_back();
    if (options.times.empty()) options.times.push_back(0.1f);
    // Preview only steps the world forwards, so times given as 2 and 0.5 are drawn as 0.5, then 2.
    std::ranges::sort(options.times);
    return options;
}

// What has no mesh, such as an effect, gets a few metres around its origin.
Bounds BoundsOfSubject(const SceneObject& subject) {
    // Starts empty so that the first mesh sets the box; starting from a box at the origin would
    // stretch the result for a subject that lies elsewhere.
    std::optional<Bounds> bounds;
    for (const Ref<MeshRenderer>& renderer : subject.FindAllInChildren<MeshRenderer>()) {
        if (!renderer->GetMesh()) continue;
        const Bounds own = renderer->GetMesh()->bounds.Transformed(renderer->GetTransform()->LocalToWorld());
        if (!bounds) bounds = own;
        bounds->Include(own);
    }
    return bounds.value_or(Bounds{{0, 1, 0}, Vector3(4)});
}

void Aim(Camera& camera, const Viewpoint& view, const Bounds& subject) {
    // The half turn makes an orbiting camera at yaw 0 stand in front of the subject and look back
    // at it. An eye's yaw is used as given.
    const Quaternion rotation = Euler(view.pitch, view.eye ? view.yaw : view.yaw + 180, 0);
    // With extents of magnitude 1 and zoom 1, this is 1 / tan(15°), about 3.7 units.
    const float distance = Magnitude(subject.Extents()) / std::tan(OrbitFieldOfView / 2 * RadiansPerDegree) / view.zoom;
    camera.fieldOfView = view.eye ? EyeFieldOfView : OrbitFieldOfView;
    // Grows with the distance so that a large subject, seen from far off, isn't clipped.
    camera.farClip = 1000 + distance;
    camera.GetTransform()->SetRotation(rotation);
    camera.GetTransform()->SetPosition(view.eye.value_or(subject.center - rotation * Directions::Forward * distance));
}

Picture Sheet(const std::vector<Picture>& cells, const PreviewOptions& options) {
    const Vector2Int cell = options.cell;
    const int count = int(cells.size());
    // Cells 400 wide give 2000 / 400 = 5 columns, but three pictures use only 3. A cell wider than
    // the sheet would give 0, which the clamp raises to 1.
    const int columns = Clamp(options.columns > 0 ? options.columns : int(SheetWidth) / cell.x, 1, count);
    Picture sheet;
    // The row count rounds up: 7 cells in 5 columns make (7 + 4) / 5 = 2 rows.
    sheet.Resize(columns * cell.x, (count + columns - 1) / columns * cell.y, {16, 24, 40, 255});
    // Copies line by line, as a line of the sheet spans several cells. Each picture must have the
    // size of a cell; Preview opens the device at that size. Cell 6 of a five-column sheet of
    // 400-pixel cells starts at 400, 400.
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < cell.y; ++y)
            std::copy_n(&cells[i].At(0, y), cell.x, &sheet.At(i % columns * cell.x, i / columns * cell.y + y));
    return sheet;
}

void Preview(const std::vector<std::string>& arguments) {
    World world;
    const PreviewOptions options = ReadOptions(arguments);
    GraphicsDevice::Get().Open({.size = options.cell, .windowless = true});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();

    std::vector<Picture> cells;
    for (const std::string& id : options.ids) {
        // Holds all that belongs to one template, studio included, so that destroying it clears
        // the world for the next.
        const Ref<SceneObject> stage = SceneObject::Create("Stage");
        const Ref<SceneObject> subject = Instantiate(Load<SceneObject>(id), stage);
        // Measured once, before any stepping, so the framing stays the same at each time even if
        // the subject moves.
        const Bounds bounds = BoundsOfSubject(*subject);
        // Asked only after the subject is in the world, because a template that brings its own sun
        // must not be lit by the studio too.
        if (!Light::Sun()) Instantiate(Load<SceneObject>("environment/studio"), stage);
        float elapsed = 0;
        for (const float time : options.times) {
            // Steps by the difference from the last time: 0.1 and 0.5 give steps of 0.1 and 0.4.
            world.Step(time - std::exchange(elapsed, time));
            for (const Viewpoint& view : options.views) {
                Aim(*camera, view, bounds);
                GraphicsDevice::Get().Capture(cells.emplace_back());
                fmt::print("{}: {} triangles\n", id, GraphicsDevice::Get().Statistics().triangles);
            }
        }
        stage->DestroyNow();
    }
    Sheet(cells, options).WritePng(options.out);
    fmt::print("{}\n", options.out.string());
}

} // namespace
} // namespace Torvane

int main(int argc, char** argv) try {
    Torvane::Preview({argv + 1, argv + argc});
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
