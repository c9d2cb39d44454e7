/*
 * Checks what the UI paints, in two ways: by counting or testing the triangles and vertices that
 * Canvas::Paint returns, and by reading pixels of a Screenshot. Tests of pixels call OpenGraphics
 * first, while the text test needs only the vertices. Several tests take two pictures around a
 * single change, such as another sprite or a canvas switched off, and compare them, so the order
 * of change and picture matters.
 */
#include "engine/render/materials/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "support/Pictures.h"
#include "support/TestFolder.h"

namespace Torvane {
namespace {

using UiPainting = UiTest;

TEST_F(UiPainting, EveryWidget) {
    OpenGraphics();
    screen = Instantiate(Load<SceneObject>("ui/widgets"));
    ui.Frames(2);
    const Screenshot shot;
    shot.Save("widgets");

    // Shares run from the bottom left of a widget, 0 to 1. Half is painted just left of its middle
    // and not just right of it. Seen clockwise from the top, Dial is painted at about 14 and 207
    // degrees but not at 243 or 346, so its sweep ends between 207 and 243. Mask and Inverse give
    // opposite answers at the same two points.
    const struct {
        const char* widget;
        Vector2 share;
        bool painted;
    } cases[] = {{"Half", {0.46f, 0.5f}, true},    {"Half", {0.54f, 0.5f}, false},  {"Dial", {0.6f, 0.9f}, true},
                 {"Dial", {0.3f, 0.1f}, true},     {"Dial", {0.1f, 0.3f}, false},   {"Dial", {0.4f, 0.9f}, false},
                 {"Mask", {0.5f, 0.5f}, true},     {"Mask", {0.05f, 0.05f}, false}, {"Inverse", {0.5f, 0.5f}, false},
                 {"Inverse", {0.05f, 0.05f}, true}};
    for (const auto& [widget, share, painted] : cases)
        EXPECT_EQ(LooksLike({1, 0.5f, 0}).Matches(shot.At(ui.PointOn(widget, share))), painted)
            << widget << ToString(share);
    EXPECT_LT(shot.At(ui.PointOn("Poison", {0.1f, 0.5f})).b, 0.25f) << "the list is cut off at its edge";
}

// A veil over the whole screen is drawn around its clear middle, and looks as it would whole.
TEST_F(UiPainting, APictureLeavesOutItsClearMiddleAndLooksTheSame) {
    OpenGraphics();
    Picture pixels;
    pixels.ReadPng(Load<Texture>("ui/hud/sprites/hit_mask")->File());
    const auto inMemory = MakeShared<Texture>(); // drawn whole, since its pixels could change
    inMemory->Create(pixels.width, pixels.height);
    inMemory->SetPixels({}, {pixels.width, pixels.height}, pixels.pixels);
    Show(R"("Ground": {"components": {"UiRect": {"size": [1920, 1080]}, "Image": {"color": "#3366CC"}}},
            "Veil": {"components": {"UiRect": {"size": [1920, 1080]},
                "Image": {"sprite": "@ui/hud/sprites/hit_mask", "color": "#E0402FB0"}}})");
    const auto triangles = [&] { return screen->FindComponent<Canvas>()->Paint().Indices().size() / 3; };

    // The ground is 2 triangles. The veil is cut into a grid of nine parts and drawn without the
    // middle one, as 8 rectangles of 2 triangles each.
    EXPECT_EQ(triangles(), 2 + 8 * 2);
    const Screenshot framed;
    // The first picture has to be taken before this, because the same widget now shows the texture
    // that is drawn whole.
    On<Image>("Veil")->sprite = inMemory.get();
    EXPECT_EQ(triangles(), 2 + 2);
    const Screenshot whole;
    // Compares all pixels exactly, so leaving out the middle may not change even a rounding.
    EXPECT_EQ(framed.Pixels().pixels, whole.Pixels().pixels);
    // The veil is clear here, so the ground shows through unchanged. The next line makes sure that
    // the veil was painted at all, near the corner.
    EXPECT_THAT(framed.At({960, 540}), LooksLike(*ParseColor("#3366CC")));
    EXPECT_GT(framed.At({4, 4}).r, 0.6f);
}

// A picture shown at its own size or larger looks as one without smaller levels would; shown smaller, it keeps them:
// a checker of single pixels at a third of its size is smoothed, not a coarser checker.
TEST_F(UiPainting, APictureUsesItsSmallerLevelsOnlyWhereItIsShownSmallerThanItself) {
    OpenGraphics({1920, 1080});
    Picture checker;
    checker.Resize(63, 63, {});
    // Neighbours always differ. At a third of the size, picking every third pixel would still
    // alternate, since 3 is odd, and would look like a coarser checker.
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 63; ++x) checker.At(x, y) = (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    checker.WritePng(TestFolder() / "checker.png");
    // Both hold the same pixels. Only the one read from the file has smaller levels, so any
    // difference between the pictures comes from them.
    const auto file = MakeShared<Texture>(), inMemory = MakeShared<Texture>();
    file->SetFile(TestFolder() / "checker.png");
    inMemory->Create(63, 63);
    inMemory->SetPixels({}, {63, 63}, checker.pixels);
    // 21 is a third of 63, and 189 is three times as much. The large one has its middle at 960 +
    // 300 = 1260.
    Show(R"("Small": {"components": {"UiRect": {"size": [21, 21]}, "Image": {}}},
            "Large": {"components": {"UiRect": {"position": [300, 0], "size": [189, 189]}, "Image": {}}})");
    const auto shoot = [&](const Ref<Texture>& texture) {
        On<Image>("Small")->sprite = On<Image>("Large")->sprite = texture;
        return Screenshot();
    };
    const Screenshot levels = shoot(file.get()), single = shoot(inMemory.get());
    // Reads 2 * half + 1 pixels along the middle. With 90 and 9 that makes 181 of 189 and 19 of
    // 21, which stays clear of the edges.
    const auto row = [](const Screenshot& shot, Vector2 middle, int half) {
        std::vector<float> reds;
        for (int x = -half; x <= half; ++x) reds.push_back(shot.At(middle + Vector2(x, 0)).r);
        return reds;
    };
    EXPECT_EQ(row(levels, {1260, 540}, 90), row(single, {1260, 540}, 90));
    EXPECT_NE(row(levels, {960, 540}, 9), row(single, {960, 540}, 9));
}

TEST_F(UiPainting, TextStaysInsideItsRectAndPlainTextIgnoresTags) {
    Show(R"("Text": {"components": {"UiRect": {"size": [200, 80]}, "Label": {"fontSize": 40}}})");
    const Ref<Label> label = On<Label>("Text");
    const auto painted = [&] { return screen->FindComponent<Canvas>()->Paint().Vertices(); };
    // The tag's red has no green in it, which tells its letters from those in the label's own
    // colour.
    const auto isRed = [](const DrawVertex& vertex) { return vertex.color[1] == 0; };

    label->SetText("<color=#FF0000>Far too long a text for so small a rect</color>");
    for (const bool wrap : {false, true}) {
        label->wrap = wrap;
        for (const DrawVertex& vertex : painted())
            ASSERT_TRUE(Rect(857, 497, 206, 86).Contains(vertex.position)) << wrap << ToString(vertex.position);
    }
    EXPECT_TRUE(std::ranges::any_of(painted(), isRed));
    // Set as plain text, nothing may turn red any more.
    label->SetPlainText(label->Text());
    EXPECT_FALSE(std::ranges::any_of(painted(), isRed));
}

TEST_F(UiPainting, AWorldCanvasFacesTheCameraWhileItIsEnabled) {
    OpenGraphics({320, 180});
    // Turned by 90 degrees, the camera looks along x. The sign is given no rotation, so unless its
    // canvas turned towards the camera it would be seen edge-on.
    world.Spawn(R"({"position": [-5, 0, 0], "rotation": [0, 90, 0], "components": {"Camera": {}}})");
    const Ref<SceneObject> sign = world.Spawn(R"({"position": [0, 1, 0], "scale": 0.01,
        "components": {"UiRect": {"size": 100}, "Canvas": {"space": "World"}, "Image": {"color": "#FF0000"}}})");
    ui.Frames();
    // The sign is 100 * 0.01 = 1 metre wide around (0, 1, 0). The point lies 0.3 up and 0.3 to the
    // side, within its half metre.
    EXPECT_THAT(Screenshot().AtWorld({0, 1.3f, 0.3f}), LooksLike(Colors::Red));
    sign->FindComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(Screenshot().AtWorld({0, 1.3f, 0.3f}), LooksLike(Colors::Black));
}

// A square a metre wide, a metre before the camera, fills the view; bounded, it covers a tenth of the picture's height.
TEST_F(UiPainting, AWorldCanvasKeepsItsSizeOnTheScreenWithinItsBounds) {
    OpenGraphics({320, 180});
    world.Spawn(R"({"position": [-1, 1, 0], "rotation": [0, 90, 0], "components": {"Camera": {}}})");
    const Ref<SceneObject> sign = world.Spawn(R"({"position": [0, 1, 0], "scale": 0.01,
        "components": {"UiRect": {"size": 100}, "Canvas": {"space": "World"}, "Image": {"color": "#FF0000"}}})");
    const Ref<Canvas> canvas = sign->FindComponent<Canvas>();
    ui.Frames();
    EXPECT_THAT(Screenshot().AtWorld({0, 1.3f, 0.3f}), LooksLike(Colors::Red)) << "unbounded";
    canvas->maxScreenScale = 1;
    ui.Frames();
    // At this distance a tenth of the picture is far less than the 0.3 metres from the middle to
    // this point. The check of the middle that follows shows that the sign has shrunk and not
    // vanished.
    EXPECT_THAT(Screenshot().AtWorld({0, 1.3f, 0.3f}), LooksLike(Colors::Black)) << "no larger up close";
    EXPECT_THAT(Screenshot().AtWorld({0, 1, 0}), LooksLike(Colors::Red));

    // 200 metres from the camera. The point tested next is 0.8 from the middle, beyond the half
    // metre that the sign really covers, so it turns red only when the lower bound enlarges it.
    sign->GetTransform()->SetPosition({199, 1, 0});
    ui.Frames();
    EXPECT_THAT(Screenshot().AtWorld({199, 1.8f, 0.8f}), LooksLike(Colors::Black)) << "outside its own metre";
    canvas->minScreenScale = 1;
    ui.Frames();
    EXPECT_THAT(Screenshot().AtWorld({199, 1.8f, 0.8f}), LooksLike(Colors::Red)) << "no smaller afar";
}

} // namespace
} // namespace Torvane
