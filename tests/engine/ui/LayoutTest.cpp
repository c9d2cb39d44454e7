/*
 * Checks where UiRect and the layout components put their rectangles, in screen pixels from the
 * bottom left. A test shows a tree written as JSON, changes the screen, a parent or a size, and
 * compares ScreenRect with numbers worked out by hand for a layout of 1920 by 1080. Some changes
 * are followed by a frame and others are read back at once.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Label.h"

namespace Torvane {
namespace {

using UiLayout = UiTest;

// Compares the corner and the size as distances. The tolerance of 0.01 takes in expected values
// that are rounded, such as 1453.33.
MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << ToString(arg.Min()) << " " << ToString(arg.Size());
    return Distance(arg.Min(), Vector2(x, y)) < 0.01f && Distance(arg.Size(), Vector2(width, height)) < 0.01f;
}

TEST_F(UiLayout, RectsFollowTheirAnchorsAndScaleWithTheScreensWidthOrAWideOnesHeight) {
    Show(R"("Corner": {"components": {"UiRect": {"anchor": "TopRight", "position": [-20, -40], "size": [200, 100]}}},
            "Band": {"components": {"UiRect": {"anchor": "BottomEdge", "margin": [10, 0, 30, 0], "size": [0, 80]}},
                     "children": {"Inner": {"components": {"UiRect": {"margin": 10}}}}})");
    // The anchor is also the point that is placed: the right edge is 1920 - 20 = 1900 and the top
    // 1080 - 40 = 1040, less the size. The band is 1920 - 10 - 30 = 1880 wide, and its child loses
    // 10 more on each side.
    EXPECT_THAT(On<UiRect>("Corner")->ScreenRect(), IsRect(1700, 940, 200, 100));
    EXPECT_THAT(On<UiRect>("Inner")->ScreenRect(), IsRect(20, 10, 1860, 60));

    Screen::SetResolution(960, 720, false);
    ui.Frames();
    // The scale is 960 / 1920 = 0.5, which makes the screen 1440 units high: the corner's top is
    // at (1440 - 40) * 0.5 = 700.
    EXPECT_THAT(On<UiRect>("Corner")->ScreenRect(), IsRect(850, 650, 100, 50));
    EXPECT_THAT(On<UiRect>("Inner")->ScreenRect(), IsRect(10, 5, 930, 30));
    EXPECT_LT(Distance(On<UiRect>("Corner")->GetTransform()->Position(), Vector3(950, 700, 0)), 0.01f);

    // A screen wider than 16:9 keeps the layout's height, so that what is stacked up its side still fits.
    Screen::SetResolution(1600, 720, false);
    ui.Frames();
    // Here the height decides: 720 / 1080 = 2/3, and the screen is 2400 units wide. The left edge
    // is (2400 - 20 - 200) * 2/3 = 1453.33.
    EXPECT_THAT(On<UiRect>("Corner")->ScreenRect(), IsRect(1453.33f, 626.67f, 133.33f, 66.67f));
    EXPECT_THAT(On<UiRect>("Inner")->ScreenRect(), IsRect(13.33f, 6.67f, 1560, 40));
}

TEST_F(UiLayout, ARectGoesWhereItsTransformIsMovedAndKeepsItsPlaceUnderANewParent) {
    Show(R"("Cell": {"components": {"UiRect": {"anchor": "BottomLeft", "position": 100, "size": 100}},
                     "children": {"Icon": {"components": {"UiRect": {"margin": 10}}}}})");
    const Ref<UiRect> icon = On<UiRect>("Icon"), cell = On<UiRect>("Cell");
    icon->Host()->SetParent(screen);
    icon->GetTransform()->SetPosition({500, 400, 0});
    ui.Frames();
    // The position is that of the middle, and the size of 100 - 2 * 10 = 80 outlives the move to a
    // new parent.
    EXPECT_THAT(icon->ScreenRect(), IsRect(460, 360, 80, 80));

    icon->Host()->SetParent(cell->Host());
    // Counted from the middle of the cell at (150, 150), so the icon has not moved on the screen.
    EXPECT_EQ(icon->AnchoredPosition(), Vector2(350, 250));
    icon->SetAnchoredPosition({});
    cell->SetSize({200, 100});
    // With the offset gone the margin counts again, and the icon grows with its cell: 200 - 2 * 10
    // = 180.
    EXPECT_THAT(icon->ScreenRect(), IsRect(110, 110, 180, 80));

    const Ref<SceneObject> marker = world.Template(R"({"components": {"UiRect": {"position": 7, "size": 20}}})");
    // Without a place the template's own offset counts, from the cell's middle at (200, 150). With
    // a place, as in the next line, the middle goes to that point of the screen.
    EXPECT_THAT(UiRect::Of(Instantiate(marker, cell->Host()))->ScreenRect(), IsRect(197, 147, 20, 20));
    EXPECT_THAT(UiRect::Of(Instantiate(marker, {30, 30, 0}, {}, cell->Host()))->ScreenRect(), IsRect(20, 20, 20, 20));
}

// A canvas inside another is only a switch: it covers the screen only while no canvas stands above it.
TEST_F(UiLayout, ACanvasCoversTheScreenOnlyWhileNoOtherStandsAboveIt) {
    Show(R"("Holder": {"children": {"Panel": {"components": {"Canvas": {}}}}})");
    const Ref<Canvas> panel = On<Canvas>("Panel");
    const Ref<SceneObject> holder = screen->Child("Holder");
    EXPECT_FALSE(panel->CoversScreen());
    // The parent moves, not the panel itself, and no frame passes before the answer is read. The
    // second round shows that the answer is worked out anew after each move.
    holder->SetParent(nullptr);
    EXPECT_TRUE(panel->CoversScreen());
    holder->SetParent(screen);
    EXPECT_FALSE(panel->CoversScreen());
    holder->SetParent(nullptr);
    EXPECT_TRUE(panel->CoversScreen());
    holder->AddComponent<Canvas>();
    EXPECT_FALSE(panel->CoversScreen());
}

TEST_F(UiLayout, NestedLayoutsSettleInOneFrame) {
    Show(R"("List": {"components": {"UiRect": {"anchor": "TopLeft", "size": [320, 0]},
                        "VerticalLayout": {"padding": 10, "spacing": 5, "stretch": true, "fitHeight": true}},
      "children": {
        "Row": {"components": {"UiRect": {"size": 40}, "HorizontalLayout": {"spacing": 10, "align": "Left"}},
          "children": {"Wide": {"components": {"UiRect": {"size": 20}, "LayoutItem": {"grow": 1}}},
                       "Fixed": {"components": {"UiRect": {"size": [50, 40]}}}}},
        "Hidden": {"active": false, "components": {"UiRect": {"size": 500}}},
        "Grid": {"components": {"UiRect": {}, "GridLayout": {"cellSize": [140, 30], "spacing": 20, "fitHeight": true}},
          "children": {"A": {"components": {"UiRect": {}}}, "B": {"components": {"UiRect": {}}},
                       "C": {"components": {"UiRect": {}}}}},
        "Story": {"components": {"UiRect": {}, "LabelFit": {},
                  "Label": {"text": "too many words to fit a single line", "wrap": true, "lineHeight": 1}}}}})");
    // The list is 300 wide inside its padding, so the growing item gets 300 - 50 - 10 = 240.
    EXPECT_THAT(On<UiRect>("Wide")->ScreenRect(), IsRect(10, 1040, 240, 20));
    EXPECT_THAT(On<UiRect>("Fixed")->ScreenRect(), IsRect(260, 1030, 50, 40));
    // Two cells fit in a row, 140 + 20 + 140 = 300, so C begins a second one. The hidden child
    // takes neither height nor spacing.
    EXPECT_THAT(On<UiRect>("B")->ScreenRect(), IsRect(170, 995, 140, 30));
    EXPECT_THAT(On<UiRect>("C")->ScreenRect(), IsRect(10, 945, 140, 30));
    EXPECT_THAT(On<UiRect>("Story")->ScreenRect(), IsRect(10, 880, 300, 60));
    // The height adds up to 10 + 40 + 5 + 80 + 5 + 60 + 10 = 210, hanging from the top at 1080.
    EXPECT_THAT(On<UiRect>("List")->ScreenRect(), IsRect(0, 870, 320, 210));
}

} // namespace
} // namespace Torvane
