// Drawing calls and view drawing checked pixel by pixel: the low-level image call's orientation and
// the flip that sets it upright, bitmap contexts, images from the bundle root, pictures of a
// subtree, clipping to bounds, content modes, drawing with alpha, and a reveal transition.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/plat/files/Paths.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/views/BasicAnimation.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/ImageFiles.h"

namespace {

using ui_test::paintedImage;
using ui_test::pixelAt;

// One column, two rows: red above blue.
ns::Ref<ui::Image> redOverBlue() {
  // The function is asked for each pixel's colour by column and row, with row 0 at the top.
  return paintedImage(1, 2, [](int, int y) {
    return y == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
  });
}

// The red channel of the top pixel after drawing red-over-blue into a 1 x 2 context.
int topRed(ui::BitmapContext::Origin origin, bool flip) {
  ui::BitmapContext bitmap(ui::Size{1, 2}, 1.0, origin);
  if (flip) {
    // Together the two calls map y to 2 - y, so the rectangle from 0 to 2 lands on itself upside
    // down. Scaling first would map y to -(y + 2), which puts the picture outside the bitmap.
    bitmap.context().translateCTM(0, 2);
    bitmap.context().scaleCTM(1, -1);
  }
  bitmap.context().drawImage(ui::Rect::make(0, 0, 1, 2), *redOverBlue());
  // The first byte is the red of the top-left pixel: 255 when the red row is on top, 0 when the
  // blue one is.
  return bitmap.makeImage()->rgba()[0];
}

TEST(UiDrawing, TheImageCallDrawsUprightOnlyInAYUpSpace) {
  EXPECT_EQ(topRed(ui::BitmapContext::Origin::TopLeft, false), 0) << "upside down in a y-down context";
  EXPECT_EQ(topRed(ui::BitmapContext::Origin::TopLeft, true), 255) << "the flipped CTM sets it upright";
  EXPECT_EQ(topRed(ui::BitmapContext::Origin::BottomLeft, false), 255) << "a bitmap context is y-up";
  ui::BitmapContext bitmap(ui::Size{1, 2}, 1.0, ui::BitmapContext::Origin::TopLeft);
  redOverBlue()->drawInRect(bitmap.context(), ui::Rect::make(0, 0, 1, 2), 0.5);
  // Red reads 255 although the pixel is half transparent, so the image's bytes hold colour not
  // multiplied by alpha. Half of 255 is 127.5, hence the tolerance of 1 on the alpha below.
  EXPECT_EQ(bitmap.makeImage()->rgba()[0], 255) << "an image's own drawing is upright";
  EXPECT_NEAR(bitmap.makeImage()->rgba()[3], 128, 1) << "and takes the alpha";
}

TEST(UiDrawing, NamedImagesComeFromTheBundleRoot) {
  const std::filesystem::path bundle = std::filesystem::path(TEST_BINARY_DIR) / "ui_named_images";
  std::filesystem::create_directories(bundle);
  std::ofstream(bundle / "ZDBadgeLeftRed.png", std::ios::binary) << test_support::pngFile(11, 29);
  // The bundle root is a process-wide setting. It is put back as soon as both lookups are done, so
  // that later tests find their own files.
  const std::filesystem::path previous = plat::Paths::bundleRoot();
  plat::Paths::setBundleRoot(bundle);
  ns::Ref<ui::Image> found = ui::Image::imageNamed("ZDBadgeLeftRed.png");
  ns::Ref<ui::Image> missing = ui::Image::imageNamed("ZDBadgeLeftGreen.png");
  plat::Paths::setBundleRoot(previous);
  EXPECT_EQ(found->size(), (ui::Size{11, 29}));
  // A name without a file still gives an image object that knows its name but has no pixels, so
  // callers must ask hasPixels() rather than test for null.
  EXPECT_EQ(missing->name(), "ZDBadgeLeftGreen.png");
  EXPECT_FALSE(missing->hasPixels());
}

TEST(UiDrawing, ClippingContentModesAndPicturesOfASubtree) {
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 60, 20));
  root->setOpaque(false);
  auto clipped = ns::make<ui::View>(ui::Rect::make(0, 0, 20, 20));
  clipped->setClipsToBounds(true);
  // Twice as wide as its parent and half as high: x 20 to 40 must be cut off, and y 10 to 20
  // inside the parent stays empty. The checks below use both facts.
  auto wide = ns::make<ui::View>(ui::Rect::make(0, 0, 40, 10));
  wide->setBackgroundColour(ui::Colour{1, 0, 0, 1});
  clipped->addSubview(wide);
  root->addSubview(clipped);
  auto centred = ns::make<ui::ImageView>(ui::Rect::make(40, 0, 20, 20));
  centred->setImage(paintedImage(4, 4, [](int, int) { return std::array<std::uint8_t, 4>{0, 255, 0, 255}; }));
  // Centring 4 x 4 in the 20 x 20 view at x = 40 covers columns 48 to 51 and rows 8 to 11 without
  // scaling. Column 47 is therefore the first empty one on the left.
  centred->setContentMode(ui::ContentMode::Center);
  root->addSubview(centred);
  ui::Compositor compositor(60, 20, 1.0);
  compositor.compose(root.get());
  EXPECT_EQ(pixelAt(compositor, 10, 5)[0], 255);
  EXPECT_EQ(pixelAt(compositor, 30, 5)[3], 0) << "clipped at the parent's bounds";
  EXPECT_EQ(pixelAt(compositor, 50, 10)[1], 255) << "the 4 x 4 image in the middle";
  EXPECT_EQ(pixelAt(compositor, 47, 10)[3], 0);

  // At scale 2 the 20 x 20 view becomes 40 x 40 pixels, and the image's size counts those pixels.
  // A byte's place is (row * 40 + column) * 4 plus the channel.
  ns::Ref<ui::Image> picture = ui::imageOfView(*clipped, 2.0);
  EXPECT_EQ(picture->size(), (ui::Size{40, 40}));
  // Row 5, column 30 is the point (15, 2.5), inside the red strip. Row 30 is y = 15, below the
  // strip's 10 points, so its alpha is 0.
  EXPECT_EQ(picture->rgba()[(5 * 40 + 30) * 4], 255) << "the subtree at its own origin, scale 2";
  EXPECT_EQ(picture->rgba()[(30 * 40 + 30) * 4 + 3], 0);
}

// A view with a position that is no number, or a transform of zero scale, is left out of the frame;
// it blanked every view drawn after it.
TEST(UiDrawing, AViewThatCannotBeDrawnLeavesTheOthersDrawn) {
  // Each case damages one view in its own way, and the same three checks then run for all of them.
  struct Case {
    const char* name;
    std::function<void(ui::View&)> spoil;
  };
  const Case cases[] = {
      {"a position that is no number",
       [](ui::View& view) {
         view.setCenter(ui::Point{std::nan(""), 5});
       }},
      {"a zero scale", [](ui::View& view) { view.setTransform(ui::AffineTransform::makeScale(0, 1)); }},
  };
  for (const Case& c : cases) {
    auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 30, 10));
    root->setOpaque(false);
    // Three blue squares stand side by side, 10 points each, so x = 5, 15 and 25 sample their
    // middles.
    for (int i = 0; i < 3; ++i) {
      auto square = ns::make<ui::View>(ui::Rect::make(10 * i, 0, 10, 10));
      square->setBackgroundColour(ui::Colour{0, 0, 1, 1});
      root->addSubview(square);
    }
    // The middle square is the one spoilt, so there is a neighbour drawn before it and another
    // drawn after it.
    c.spoil(*root->subviews()[1]);
    ui::Compositor compositor(30, 10, 1.0);
    compositor.compose(root.get());
    EXPECT_EQ(pixelAt(compositor, 5, 5)[2], 255) << c.name;
    EXPECT_EQ(pixelAt(compositor, 15, 5)[3], 0) << c.name << ": left out";
    EXPECT_EQ(pixelAt(compositor, 25, 5)[2], 255) << c.name << ": the view after it is drawn";
  }
}

TEST(UiDrawing, ARevealFromTheBottomSlidesTheOldPictureUpAndAway) {
  // The clock comes first so that the animation starts and moves on virtual time, and advance()
  // can stop it at an exact moment.
  ui_test::VirtualClock clock;
  auto container = ns::make<ui::View>(ui::Rect::make(0, 0, 20, 100));
  container->setBackgroundColour(ui::Colour{0, 0, 1, 1});
  auto reveal = ui::BasicAnimation::transition(ui::TransitionType::Reveal, ui::TransitionSubtype::FromBottom);
  reveal->duration = 0.5;
  // The transition is added while the container is still visible, so the blue view is the old
  // picture that slides away. Hiding it afterwards makes the new state empty.
  container->addAnimation(reveal, "transition");
  container->setHidden(true);
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 20, 100));
  root->setOpaque(false);
  root->addSubview(container);
  ui::Compositor compositor(20, 100, 1.0);
  // Half of the 0.5 seconds has passed, so the 100-point picture has moved up by about 50: row 25
  // still shows it and row 75 is uncovered.
  clock.advance(0.25);
  compositor.compose(root.get());
  EXPECT_EQ(pixelAt(compositor, 10, 25)[2], 255) << "the old picture, half way up";
  EXPECT_EQ(pixelAt(compositor, 10, 75)[3], 0) << "what it uncovers: the hidden view";
  // The two steps add up to the full duration, so nothing of the old picture may be left.
  clock.advance(0.25);
  compositor.compose(root.get());
  EXPECT_EQ(pixelAt(compositor, 10, 25)[3], 0) << "gone at the end";
}

}  // namespace
