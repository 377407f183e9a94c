// Where the layouts put children, and sizes fitted to content.

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gloom {
namespace {

using test::UiFixture;

// Allows for rounding in the layout sums and names the failing rect in the message.
void expectRect(const FloatRect& r, FloatRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01) << what;
    EXPECT_NEAR(r.y, want.y, 0.01) << what;
    EXPECT_NEAR(r.width, want.width, 0.01) << what;
    EXPECT_NEAR(r.height, want.height, 0.01) << what;
}

// A list 600 x 1000 whose top-left corner is at (100, 1500); rows of 500 x 100.
struct ListFixture : UiFixture {
    RectTransform* list = nullptr;
    std::vector<RectTransform*> rows;
    // Builds the list with the given layout and returns it with its default settings, so a test
    // sets it up and then calls updateLayout. Rows are added to the end of the vector, so rows[i]
    // is Row i as long as make is called once per test.
    template <class Layout>
    Layout& make(int count) {
        Layout* layout = nullptr;
        build([&](Scene&, SceneObject& c) {
            list = &c.createChild("List").addComponent<RectTransform>();
            // The pivot is the top-left corner, so that corner stays at (100, 1500) when the size
            // changes.
            list->set({0, 0}, {0, 0}, {0, 1}, {100, 1500}, {600, 1000});
            layout = &list->object().addComponent<Layout>();
            for (int i = 0; i < count; ++i) {
                SceneObject& row = list->object().createChild("Row" + std::to_string(i));
                auto& rt = row.addComponent<RectTransform>();
                rt.sizeDelta = {500, 100};
                rows.push_back(&rt);
            }
        });
        return *layout;
    }
};

TEST_F(ListFixture, ColumnStacksRowsFromTheTopWithPaddingAndSpacing) {
    auto& v = make<VerticalLayoutGroup>(3);
    // The padding goes left, right, top, bottom: 15 moves the rows to x 115 and 20 lowers the
    // first one.
    v.padding = {15, 0, 20, 10};
    v.spacing = 5;
    ui().updateLayout();
    for (int i = 0; i < 3; ++i) {
        // A rect's y is its bottom edge, hence the last 100. Each row is 100 + 5 below the one
        // before: row 1 is at 1500 - 20 - 105 - 100 = 1275.
        expectRect(rows[i]->canvasRect(), {115, 1500 - 20 - 105.0f * i - 100, 500, 100}, "row " + std::to_string(i));
    }
    EXPECT_NEAR(v.preferredSize().y, 20 + 10 + 3 * 100 + 2 * 5, 1e-4);
    // Inactive and ignored rows take no room; alignment centres the rest.
    rows[0]->object().setActive(false);
    rows[1]->object().addComponent<LayoutElement>().ignoreLayout = true;
    v.childAlignment = TextAlign::UpperCenter;
    ui().updateLayout();
    // The last row moves up to the first place. Of the 600 - 15 left, 85 are free, and half of
    // that is 42.5.
    expectRect(rows[2]->canvasRect(), {115 + 42.5f, 1380, 500, 100}, "only row");
}

TEST_F(ListFixture, RowWithControlledWidthsSharesTheRoom) {
    auto& hz = make<HorizontalLayoutGroup>(3);
    hz.padding = {10, 10, 0, 0};
    hz.spacing = 20;
    hz.childControlWidth = true;
    hz.childForceExpandWidth = true;
    hz.childAlignment = TextAlign::MiddleLeft;
    ui().updateLayout();
    // Plain rows ask for nothing, so they share the room: (600 - 20 - 40) / 3 = 180 each.
    for (int i = 0; i < 3; ++i) {
        // Columns start 180 + 20 = 200 apart. The list spans y 500..1500, so a row of 100 in the
        // middle starts at 950.
        expectRect(rows[i]->canvasRect(), {110 + 200.0f * i, 950, 180, 100}, "column " + std::to_string(i));
    }
}

TEST_F(ListFixture, SizeFitterGrowsTheListWithItsRows) {
    auto& v = make<VerticalLayoutGroup>(4);
    v.padding = {0, 0, 30, 30};
    v.spacing = 10;
    auto& fitter = list->object().addComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui().updateLayout();
    // Two paddings of 30, four rows of 100 and three gaps of 10 make 490. The width has no fit set
    // and keeps its 600.
    EXPECT_NEAR(list->height(), 30 + 30 + 400 + 30, 1e-4);
    EXPECT_NEAR(list->width(), 600, 1e-4);
    // The top edge stays at 1500 while the height changes, and 330 is three rows with their gaps.
    expectRect(rows[3]->canvasRect(), {100, 1500 - 30 - 330 - 100, 500, 100}, "last row");
}

// With no layout or fitter running the pass walks nothing; one that comes to run is laid out at once.
TEST_F(ListFixture, ALayoutThatComesToRunIsLaidOut) {
    auto& v = make<VerticalLayoutGroup>(2);
    v.setEnabled(false);
    list->object().setActive(false);
    ui().updateLayout();
    // Taken after a pass with the layout disabled and the list inactive, to show later that
    // activating the list alone moves nothing.
    const FloatRect unplaced = rows[1]->canvasRect();
    list->object().setActive(true);
    ui().updateLayout();
    expectRect(rows[1]->canvasRect(), unplaced, "a disabled layout places nothing");
    v.setEnabled(true);
    ui().updateLayout();
    expectRect(rows[1]->canvasRect(), {100, 1300, 500, 100}, "second row");
}

TEST_F(ListFixture, GridPlacesTabPagesSideBySide) {
    auto& grid = make<GridLayoutGroup>(3);
    // The shop's strip: cells the size of the screen, the strip three screens wide.
    grid.cellSize = {1080, 1920};
    list->set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {3 * 1080, 1920});
    ui().updateLayout();
    for (int i = 0; i < 3; ++i) expectRect(rows[i]->canvasRect(), {1080.0f * i, 0, 1080, 1920}, "page");
    grid.cellSize = {100, 100};
    grid.spacing = {10, 20};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // All three cells would fit side by side in this wide strip, so it is the constraint that
    // sends the third to a second row.
    grid.constraintCount = 2;
    ui().updateLayout();
    // Measured from the top: one cell, the gap and the cell itself, 100 + 20 + 100 = 220.
    expectRect(rows[2]->canvasRect(), {0, 1920 - 220, 100, 100}, "second row");
    // The preferred size counts the two columns in use, 2 * 100 + 10, and not the width of the
    // strip.
    EXPECT_NEAR(grid.preferredSize().x, 210, 1e-4);
    EXPECT_NEAR(grid.preferredSize().y, 220, 1e-4);
}

}  // namespace
}  // namespace gloom
