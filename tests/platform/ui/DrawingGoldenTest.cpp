// Drawn pictures compared with goldens (tests/fixtures/ui). Each sets a trap for one real fault:
// stretch caps off by one or bleeding into the stretched middle, tangent arcs bending the wrong way,
// a gradient extended past its ends or running the wrong way, tiles flipped or out of phase, text
// cut in the wrong place or without its shadow, turned views placed by the wrong frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using ui_test::expectGolden;
using ui_test::paintedImage;
using ui_test::pixelAt;

// A 7 x 7 picture whose columns and rows tell the caps apart: three left columns red, the middle
// column green, three right columns blue; the top three rows darker, the middle row full, the last
// three paler.
ns::Ref<ui::Image> capsImage() {
  return paintedImage(7, 7, [](int x, int y) {
    const std::uint8_t level = y < 3 ? 120 : y == 3 ? 255 : 200;
    if (x < 3) return std::array<std::uint8_t, 4>{level, 0, 0, 255};
    if (x == 3) return std::array<std::uint8_t, 4>{0, level, 0, 255};
    return std::array<std::uint8_t, 4>{0, 0, level, 255};
  });
}

TEST(UiDrawingGolden, NineSliceKeepsItsCapsCrispAndCapZeroStretchesTheAxis) {
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 140, 50));
  root->setBackgroundColour(ui::Colour::white());
  auto sliced = ns::make<ui::ImageView>(capsImage()->stretchableImage(3, 3));
  sliced->setFrame(ui::Rect::make(0, 0, 60, 40));
  auto widthOnly = ns::make<ui::ImageView>(capsImage()->stretchableImage(3, 0));
  widthOnly->setFrame(ui::Rect::make(70, 0, 60, 40));
  root->addSubview(sliced);
  root->addSubview(widthOnly);

  ui::Compositor compositor(140, 50, 1.0);
  compositor.compose(root.get());
  // Left cap columns 0-2, the stretched middle 3-56, the right cap 57-59 (width - left - 1 = 3).
  EXPECT_EQ(pixelAt(compositor, 2, 20), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixelAt(compositor, 3, 20), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(pixelAt(compositor, 56, 20), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(pixelAt(compositor, 57, 20), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(pixelAt(compositor, 30, 1), (std::array<int, 4>{0, 120, 0, 255})) << "top cap rows";
  EXPECT_EQ(pixelAt(compositor, 30, 38), (std::array<int, 4>{0, 200, 0, 255})) << "bottom cap rows";
  // With a top cap of 0 the rows scale as a whole; the columns keep their caps.
  EXPECT_GT(pixelAt(compositor, 72, 20)[0], 0);
  EXPECT_EQ(pixelAt(compositor, 72, 20)[1], 0);
  EXPECT_EQ(pixelAt(compositor, 73, 20)[0], 0);
  EXPECT_GT(pixelAt(compositor, 73, 20)[1], 0);
  expectGolden(*root, "nine_slice");
}

// Draws the rounded panel: four tangent arcs of radius 10.5 through the corners, clipped, filled
// 40 % black.
class RoundedPanel : public ui::View {
 public:
  using ui::View::View;
  void drawRect(ui::Context& context, const ui::Rect& r) override {
    const double x = r.minX(), y = r.minY(), w = r.size.width, h = r.size.height;
    context.saveGState();
    context.beginPath();
    context.moveToPoint(x, h / 2);
    context.addArcToPoint(x, y, w / 2, y, 10.5);
    context.addArcToPoint(w, y, w, h / 2, 10.5);
    context.addArcToPoint(w, h, w / 2, h, 10.5);
    context.addArcToPoint(x, h, x, h / 2, 10.5);
    context.closePath();
    context.clip();
    context.setFillColour(ui::Colour{0, 0, 0, 0.4});
    context.fillRect(r);
    context.restoreGState();
  }
};

TEST(UiDrawingGolden, APanelClippedByTangentArcs) {
  auto panel = ns::make<RoundedPanel>(ui::Rect::make(0, 0, 80, 50));
  panel->setOpaque(false);
  ui::Compositor compositor(80, 50, 1.0);
  compositor.compose(panel.get());
  EXPECT_EQ(pixelAt(compositor, 0, 0)[3], 0) << "the corner is cut";
  EXPECT_EQ(pixelAt(compositor, 40, 25)[3], 102) << "40 % black inside";
  EXPECT_EQ(pixelAt(compositor, 0, 25)[3], 102) << "the straight edge reaches the side";
  expectGolden(*panel, "rounded_panel");
}

// A grey gradient at the angle, drawn as the patterned background does, between two lines inside
// the view and not extended past them.
class GradientView : public ui::View {
 public:
  GradientView(ui::Rect frame, double angle, ui::Rect band) : ui::View(frame), angle_(angle), band_(band) {}
  void drawRect(ui::Context& context, const ui::Rect&) override {
    const ui::Gradient gradient{{{0, 0.5019608, 1}, {1, 0.34117648, 1}}};
    const double dx = std::cos(angle_), dy = std::sin(angle_);
    const double g = dy * band_.size.height + dx * band_.size.width;
    context.drawLinearGradient(gradient, band_.origin, ui::Point{band_.origin.x + dx * g, band_.origin.y + dy * g}, 0);
  }

 private:
  double angle_;
  ui::Rect band_;
};

TEST(UiDrawingGolden, AGreyGradientAtAQuarterTurnRunsTopToBottomAndStopsAtItsEnds) {
  auto view = ns::make<GradientView>(ui::Rect::make(0, 0, 40, 80), M_PI / 2, ui::Rect::make(0, 20, 40, 40));
  view->setOpaque(false);
  ui::Compositor compositor(40, 80, 1.0);
  compositor.compose(view.get());
  EXPECT_EQ(pixelAt(compositor, 20, 10)[3], 0) << "nothing before the start";
  EXPECT_EQ(pixelAt(compositor, 20, 70)[3], 0) << "nothing after the end";
  EXPECT_NEAR(pixelAt(compositor, 20, 20)[0], 128, 2) << "the first stop at the top";
  EXPECT_NEAR(pixelAt(compositor, 20, 59)[0], 87, 2) << "the last stop at the bottom";
  EXPECT_EQ(pixelAt(compositor, 0, 40), pixelAt(compositor, 39, 40)) << "level across a row";
  expectGolden(*view, "grey_gradient");
}

// Tiles a 4 x 4 picture with one red top-left pixel over a rectangle that is no whole number of tiles.
class TiledView : public ui::View {
 public:
  using ui::View::View;
  void drawRect(ui::Context& context, const ui::Rect&) override {
    ns::Ref<ui::Image> tile = paintedImage(4, 4, [](int x, int y) {
      if (x == 0 && y == 0) return std::array<std::uint8_t, 4>{255, 0, 0, 255};
      return (x + y) % 2 == 0 ? std::array<std::uint8_t, 4>{40, 40, 40, 255}
                              : std::array<std::uint8_t, 4>{220, 220, 220, 255};
    });
    tile->drawAsPatternInRect(context, ui::Rect::make(2, 3, 30, 22));
  }
};

TEST(UiDrawingGolden, ATiledPatternStartsAtTheRectangleUpright) {
  auto view = ns::make<TiledView>(ui::Rect::make(0, 0, 36, 28));
  view->setOpaque(false);
  ui::Compositor compositor(36, 28, 1.0);
  compositor.compose(view.get());
  EXPECT_EQ(pixelAt(compositor, 2, 3), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixelAt(compositor, 6, 7), (std::array<int, 4>{255, 0, 0, 255})) << "the next tile, same phase";
  EXPECT_EQ(pixelAt(compositor, 1, 3)[3], 0) << "nothing outside the rectangle";
  expectGolden(*view, "tiled_pattern");
}

TEST(UiDrawingGolden, ALabelWithAShadowTruncatedInTheMiddle) {
  auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, 150, 30));
  label->setText("Leaderboards of the whole wide world");
  label->setFont(ui::Font::boldSystemFont(14));
  label->setTextColour(ui::Colour{24 / 255.0, 81 / 255.0, 80 / 255.0});
  label->setShadowColour(ui::Colour{174 / 255.0, 242 / 255.0, 184 / 255.0});
  label->setShadowOffset(ui::Size{-2, 2});
  label->setLineBreakMode(ui::LineBreakMode::MiddleTruncation);
  label->setTextAlignment(ui::TextAlignment::Center);
  expectGolden(*label, "label_shadow_middle", 2.0);
}

TEST(UiDrawingGolden, ViewsTurnedAQuarterAndScaledByMinusOne) {
  // An arrow pointing right: its tip column is the only red one.
  auto arrow = [] {
    return paintedImage(30, 10, [](int x, int y) {
      if (x >= 26) return std::array<std::uint8_t, 4>{255, 0, 0, 255};
      return y >= 3 && y < 7 ? std::array<std::uint8_t, 4>{0, 0, 160, 255} : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    });
  };
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 100, 50));
  root->setBackgroundColour(ui::Colour::white());
  auto turned = ns::make<ui::ImageView>(arrow());
  turned->setCenter(ui::Point{25, 25});
  turned->setTransform(ui::AffineTransform::makeRotation(M_PI / 2));
  auto reversed = ns::make<ui::ImageView>(arrow());
  reversed->setCenter(ui::Point{75, 25});
  reversed->setTransform(ui::AffineTransform{-1, 0, 0, -1, 0, 0});
  root->addSubview(turned);
  root->addSubview(reversed);
  // The frame of a turned view is its turned bounds' box.
  const ui::Rect frame = turned->frame();
  EXPECT_NEAR(frame.size.width, 10, 1e-9);
  EXPECT_NEAR(frame.size.height, 30, 1e-9);
  EXPECT_NEAR(frame.origin.y, 10, 1e-9);
  ui::Compositor compositor(100, 50, 1.0);
  compositor.compose(root.get());
  EXPECT_EQ(pixelAt(compositor, 25, 38)[0], 255) << "a clockwise quarter turn points the tip down";
  EXPECT_EQ(pixelAt(compositor, 62, 25)[0], 255) << "scaled by -1 the tip points left";
  expectGolden(*root, "turned_views");
}

}  // namespace
