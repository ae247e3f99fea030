// The drawn backgrounds and panels, checked on their pixels, and the invisible tap receiver.
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/plat/files/Paths.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/controls/ZDPageSelectionView.h"
#include "social/dashboard/controls/ZDTouchReceiverView.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/images/ZDRoundedRectView.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Renders views into cairo image surfaces at scale 1 and reads single pixels back as channel
// values, so fills, gradients and image orientation are judged by what was painted. Tests that
// depend on image files point the bundle root at a directory under the build while the view is
// made and put it back before rendering. Views named in an interface layout are built only after
// both class registrations have run. The touch receiver is driven with made-up ended touches and
// the page strip by moving its scroller, without a window.
struct Pixel {
  int alpha, red, green, blue;
};

// The flush comes first because cairo may still hold drawing that has not reached the image
// memory. Rows are found by the stride, which counts bytes and may be more than four times the
// width. Nothing checks x and y, so they must lie inside the surface, which must use four bytes a
// pixel.
Pixel pixelAt(const std::shared_ptr<cairo_surface_t>& surface, int x, int y) {
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Cairo stores such a pixel as one 32-bit number in the machine's own byte order, so shifting
  // gives alpha, red, green and blue on any machine. The colours are already multiplied by alpha.
  const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  return Pixel{static_cast<int>(argb >> 24), static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
               static_cast<int>(argb & 0xff)};
}

TEST(ZDRoundedRectViewTest, PanelMadeInCodeIsFortyPercentBlackInsideItsCorners) {
  auto panel = ns::make<ZDRoundedRectView>(ui::Rect{{0, 0}, {100, 60}});
  auto surface = ui::renderSubtree(*panel, 1.0);
  const Pixel inside = pixelAt(surface, 50, 30);
  // 40 percent of 255 is 102.
  EXPECT_NEAR(inside.alpha, 102, 1);
  EXPECT_EQ(inside.red + inside.green + inside.blue, 0);
  // The corner pixel lies outside the rounded outline, so it stays transparent.
  EXPECT_EQ(pixelAt(surface, 0, 0).alpha, 0);
  EXPECT_EQ(panel->backgroundColour().alpha, 0.0);
}

TEST(ZDRoundedRectViewTest, PanelFromAnInterfaceFileFillsWithTheFilesBackground) {
  ui::registerInterfaceClasses();
  // The layout names its class by a string, so the class has to be registered before build can
  // make it.
  ZDRegisterUserInterface();
  ui::InterfaceObjectLayout object{"", "ZDRoundedRectView",
                                   {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 100, 60})},
                                    {"backgroundColor", ns::Value(std::vector<ns::Value>{1, 0, 0, 1})}},
                                   {}};
  auto objects = ui::InterfaceFiles::build(ui::InterfaceLayout{{object}, {}, {}}, nullptr);
  ASSERT_EQ(objects.size(), 1u);
  auto* panel = dynamic_cast<ZDRoundedRectView*>(objects[0].get());
  ASSERT_NE(panel, nullptr);
  // The surface is a temporary that lives to the end of this statement; the pixel is copied out of
  // it, so it can be read afterwards.
  const Pixel inside = pixelAt(ui::renderSubtree(*panel, 1.0), 50, 30);
  EXPECT_EQ(inside.alpha, 255);
  EXPECT_EQ(inside.red, 255);
  // The file's red becomes the panel's fill, while the view's own background ends up clear.
  EXPECT_EQ(panel->backgroundColour().alpha, 0.0);
}

TEST(ZDPatternedGradientViewTest, GradientTopToBottomRunsTheFullHeight) {
  // The gradient alone: a bundle without the pattern laid over it.
  const std::filesystem::path bundle = std::filesystem::path(TEST_BINARY_DIR) / "gradient_without_pattern";
  std::filesystem::create_directories(bundle);
  plat::Paths::setBundleRoot(bundle);
  auto view = ZDPatternedGradientView::defaultView(ui::Rect{{0, 0}, {320, 480}});
  // The root goes back before anything is drawn, so later tests do not look for images in this
  // directory.
  plat::Paths::setBundleRoot({});
  auto surface = ui::renderSubtree(*view, 1.0);
  // From grey 128 at the top edge to grey 87 at the bottom edge, g = 480.
  struct Row {
    int y;
    int grey;
  };
  // The grey falls by 41 over 480 rows: row 240 gives 128 - 41 * 240 / 480 = 107.5 and row 479
  // gives 87.04, which the tolerance of 1 covers.
  for (Row row : {Row{0, 128}, Row{240, 107}, Row{479, 87}}) {
    SCOPED_TRACE(row.y);
    // The first and last columns must agree, since the gradient runs down and not across.
    for (int x : {0, 319}) {
      const Pixel pixel = pixelAt(surface, x, row.y);
      EXPECT_EQ(pixel.alpha, 255);
      EXPECT_NEAR(pixel.red, row.grey, 1);
      EXPECT_EQ(pixel.red, pixel.blue);
    }
  }
}

// Red rows over blue rows: upside down, the blue comes first.
std::array<std::uint8_t, 4> redOverBlue(int /*x*/, int y) {
  return y < 10 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
}

TEST(ZDDrawnViewsTest, BorderAndPatternImagesAreDrawnUpright) {
  const std::filesystem::path bundle = std::filesystem::path(TEST_BINARY_DIR) / "upright_images";
  std::filesystem::create_directories(bundle);
  const std::optional<ns::Data> png = ui_test::paintedImage(20, 20, redOverBlue)->pngRepresentation();
  ASSERT_TRUE(png.has_value());
  for (const char* name : {"ZDRoundedRectBorder.png", "UprightPattern.png"}) {
    // The stream is a temporary, closed at the end of the statement, so the image is complete on
    // disk before a view loads it.
    std::ofstream(bundle / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }
  plat::Paths::setBundleRoot(bundle);
  auto panel = ns::make<ZDRoundedRectView>(ui::Rect{{0, 0}, {100, 60}});
  auto pattern = ns::make<ZDPatternedGradientView>(ui::Rect{{0, 0}, {40, 40}}, std::nullopt, "UprightPattern.png");
  plat::Paths::setBundleRoot({});
  struct Case {
    const char* view;
    ui::View* drawn;
    int topY, bottomY;
  };
  // Rows 2 and 57 are equally far from the edges of a panel 60 high. Rows 2 and 17 stay within the
  // first 20 rows of the pattern view, the height of the image, where red covers rows 0 to 9 and
  // blue 10 to 19.
  for (const Case& c : {Case{"panel", panel.get(), 2, 57}, Case{"pattern", pattern.get(), 2, 17}}) {
    SCOPED_TRACE(c.view);
    auto surface = ui::renderSubtree(*c.drawn, 1.0);
    const Pixel top = pixelAt(surface, 20, c.topY);
    const Pixel bottom = pixelAt(surface, 20, c.bottomY);
    // Comparing which channel is stronger, not exact values, lets the check hold when the image is
    // blended with what lies beneath it.
    EXPECT_GT(top.red, top.blue);
    EXPECT_GT(bottom.blue, bottom.red);
  }
}

class TapRecorder : public ZDTouchReceiverDelegate {
 public:
  void touchReceiverWasTapped(ZDTouchReceiverView& view) override { tapped.push_back(&view); }
  std::vector<ZDTouchReceiverView*> tapped;
};

// Overrides nothing, so a tap ends in the base class's own handling of the callback.
class DeafDelegate : public ZDTouchReceiverDelegate {};

std::vector<ui::Touch> endedTouch(int tapCount) {
  ui::Touch touch;
  touch.phase = ui::TouchPhase::Ended;
  touch.tapCount = tapCount;
  return {touch};
}

TEST(ZDTouchReceiverViewTest, SingleTapsReachADelegateThatListens) {
  auto receiver = ns::make<ZDTouchReceiverView>(ui::Rect{{0, 0}, {50, 50}});
  TapRecorder recorder;
  receiver->setDelegate(&recorder);
  receiver->touchesEnded(endedTouch(1));
  // A touch ending with a tap count of 2 is not reported, so the recorder holds one entry after
  // both calls.
  receiver->touchesEnded(endedTouch(2));
  ASSERT_EQ(recorder.tapped.size(), 1u);
  EXPECT_EQ(recorder.tapped[0], receiver.get());

  DeafDelegate deaf;
  receiver->setDelegate(&deaf);
  receiver->touchesEnded(endedTouch(1));
  // Besides trying a receiver with no delegate, this leaves it without a pointer to the local
  // delegates, which are destroyed before it.
  receiver->setDelegate(nullptr);
  receiver->touchesEnded(endedTouch(1));
  EXPECT_EQ(recorder.tapped.size(), 1u);
}

// An interface file's owner that hears taps.
class TappedOwner final : public ns::Object, public ZDTouchReceiverDelegate {
 public:
  void touchReceiverWasTapped(ZDTouchReceiverView&) override { ++taps; }
  int taps = 0;

 private:
  // Being private, it keeps owners off the stack: they are made with ns::make and live by their
  // references.
  ~TappedOwner() override = default;
};

TEST(ZDTouchReceiverViewTest, AnInterfaceFileConnectsItsDelegate) {
  ui::registerInterfaceClasses();
  ZDRegisterUserInterface();
  auto owner = ns::make<TappedOwner>();
  // The connection reads source, outlet, target: the object called "receiver" gets its "delegate"
  // set to "owner", the name that stands for the object passed to build.
  const ui::InterfaceLayout layout{{{"receiver", "ZDTouchReceiverView", {}, {}}}, {{"receiver", "delegate", "owner"}}, {}};
  auto objects = ui::InterfaceFiles::build(layout, owner.get());
  ASSERT_EQ(objects.size(), 1u);
  auto* receiver = dynamic_cast<ZDTouchReceiverView*>(objects[0].get());
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->delegate(), owner.get());
  receiver->touchesEnded(endedTouch(1));
  EXPECT_EQ(owner->taps, 1);
}

TEST(ZDPageSelectionViewTest, NumbersEveryPageAndFollowsTheScroll) {
  auto strip = ns::make<ZDPageSelectionView>(ui::Rect{{0, 0}, {90, 30}}, 5);
  ui::ScrollView& scroller = strip->pageScroller();
  // Five pages of 30 make 150, wider than the strip's 90, so it has to scroll; the fifth label
  // starts at 4 * 30 = 120.
  EXPECT_EQ(scroller.contentSize(), (ui::Size{150, 30}));
  ASSERT_EQ(scroller.subviews().size(), 5u);
  auto* last = dynamic_cast<ui::Label*>(scroller.subviews().back().get());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), "5");
  EXPECT_EQ(last->frame(), (ui::Rect{{120, 0}, {30, 30}}));
  // Past half a page the next page is current.
  struct Offset {
    double x;
    int32_t page;
  };
  // With pages 30 wide, 14 is 0.47 of a page and stays on page 0, while 16 is 0.53 and gives page
  // 1. Pages count from 0 here although the labels count from 1.
  for (Offset offset : {Offset{14, 0}, Offset{16, 1}, Offset{60, 2}, Offset{0, 0}}) {
    scroller.setContentOffset(ui::Point{offset.x, 0});
    EXPECT_EQ(strip->currentPage(), offset.page) << offset.x;
  }
}

}  // namespace
