#include "baker/BakeJob.h"
#include "baker/model/Model.h"
#include "baker/picture/Rasteriser.h"

namespace Torvane {
namespace {

// A picture of a model on a clear ground. Without a focus and a span it shows the whole.
struct PortraitRecipe {
    std::string model;
    int size = 256;
    float yaw = 25, pitch = 10; // of the viewer, who at 0 and 0 faces the model's front
    std::optional<Vector3> focus;
    std::optional<float> span;
    std::array<Color, 3> tints = Rasteriser::NoTints;

    void Describe(Fields& f) {
        f("model", model);
        f("size", size);
        f("yaw", yaw);
        f("pitch", pitch);
        f("focus", focus);
        f("span", span);
        f("tints", tints);
    }
};

void BakePortrait(BakeJob& job) {
    constexpr float Margin = 1.08f;
    const auto recipe = job.ReadRecipe<PortraitRecipe>();
    const Faces faces = BuildModel(job, recipe.model).Visible();
    const Quaternion turn = Inverse(Euler(recipe.pitch, 180 + recipe.yaw, 0));

    Faces turned = faces;
    TransformFaces(turned, ComposeMatrix({}, turn));
    const Bounds seen = BoundsOf(turned);
    const Vector3 center = recipe.focus ? turn * *recipe.focus : seen.center;
    const float span = recipe.span.value_or(std::max(seen.size.x, seen.size.y) * Margin);
    if (span <= 0) throw DataError("span: expected a positive number");

    Rasteriser rasteriser(recipe.size);
    rasteriser.Draw(faces, ComposeMatrix(-center * (2 / span), turn, Vector3(2 / span)), recipe.tints);
    rasteriser.WritePng(job.Output(".png"));
}

} // namespace

REGISTER_SOURCE_KIND(".portrait.json", BakePortrait);

} // namespace Torvane
