// The cell backgrounds' outlines by edge style, checked on their corners and against one golden
// picture of the four styles side by side.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

constexpr double kWidth = 100;
constexpr double kHeight = 44;
constexpr double kGap = 8;

// A warm stripe pattern: the stretched image's rows and columns show in the picture.
ns::Ref<ui::Image> stripes() {
  return ui_test::paintedImage(10, 10, [](int x, int y) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(120 + x * 12),
                                       static_cast<std::uint8_t>(60 + y * 15), 40, 255};
  });
}

ns::Ref<ui::View> fourStyles() {
  auto root = ns::make<ui::View>(ui::Rect{{0, 0}, {4 * kWidth + 5 * kGap, kHeight + 2 * kGap}});
  root->setBackgroundColour(ui::Colour{0.1, 0.1, 0.3, 1});
  for (int style = 0; style <= 3; ++style) {
    auto background = ns::make<ZDTableCellBackgroundView>(
        ui::Rect{{kGap + style * (kWidth + kGap), kGap}, {kWidth, kHeight}}, "", style);
    background->setImage(stripes());
    root->addSubview(background);
  }
  return root;
}

TEST(ZDTableCellBackgroundView, EachStyleRoundsItsOwnCornersAndStyleThreeDrawsUnclipped) {
  auto root = fourStyles();
  ui::Compositor compositor(static_cast<int>(root->frame().size.width),
                            static_cast<int>(root->frame().size.height), 1.0);
  compositor.compose(root.get());
  // Whether the outermost corner pixel of the style's view shows the image (red above 100) or the
  // dark ground behind it.
  auto showsImage = [&](int style, bool right, bool bottom) {
    const int x = static_cast<int>(kGap + style * (kWidth + kGap) + (right ? kWidth - 1 : 0));
    const int y = static_cast<int>(kGap + (bottom ? kHeight - 1 : 0));
    return ui_test::pixelAt(compositor, x, y)[0] > 100;
  };
  struct Corners {
    bool topLeft, topRight, bottomLeft, bottomRight;
  };
  const std::array<Corners, 4> expected = {{{false, false, true, true},
                                            {true, true, false, false},
                                            {false, false, false, false},
                                            {true, true, true, true}}};
  for (int style = 0; style <= 3; ++style) {
    SCOPED_TRACE(style);
    EXPECT_EQ(showsImage(style, false, false), expected[style].topLeft);
    EXPECT_EQ(showsImage(style, true, false), expected[style].topRight);
    EXPECT_EQ(showsImage(style, false, true), expected[style].bottomLeft);
    EXPECT_EQ(showsImage(style, true, true), expected[style].bottomRight);
  }
  // Upright: the image's first row (least green) at the top.
  const int squareX = static_cast<int>(kGap + 3 * (kWidth + kGap) + kWidth / 2);
  EXPECT_LT(ui_test::pixelAt(compositor, squareX, static_cast<int>(kGap) + 1)[1],
            ui_test::pixelAt(compositor, squareX, static_cast<int>(kGap + kHeight) - 2)[1]);
  ui_test::expectGolden(*root, "table_cell_backgrounds");
}

TEST(ZDTableCellBackgroundView, DefaultViewIsSquareClearAndEmpty) {
  auto view = ZDTableCellBackgroundView::defaultBackgroundView();
  EXPECT_EQ(view->edgeStyle(), ZDTableCellBackgroundView::kSquare);
  EXPECT_EQ(view->image(), nullptr);
  EXPECT_FALSE(view->isOpaque());
  EXPECT_EQ(view->backgroundColour().alpha, 0.0);
}

}  // namespace
