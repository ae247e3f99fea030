// A submitted score's notice over the running game with the real client, on the game's frame-exact
// clock: once the stand-in has taken the score, the banner slides in at the game's notice position
// (the top) and holds there; with the dashboard in landscape over the portrait window it comes in
// turned a quarter along the screen's long edge. Mid-slide and held, the interface layer covers the
// banner's drawn frame and nothing else, and the game's capture changed inside that frame. The
// captures are written next to the test binary for a person to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/context/GoldenImage.h"

namespace {

// A leaderboard of no game mode: the scores sent here leave the modes' stored bests alone.
constexpr const char* kLeaderboard = "555001";

class NoticeOverGame : public ClientOverGame {
 protected:
  // The banners in the top window, bottom to top.
  static std::vector<ZDNotificationView*> shownBanners() {
    std::vector<ZDNotificationView*> found;
    ui::Window* window = ZuraDuzav::getTopApplicationWindow();
    if (window == nullptr) return found;
    for (const ns::Ref<ui::View>& view : window->subviews()) {
      if (auto* banner = dynamic_cast<ZDNotificationView*>(view.get())) found.push_back(banner);
    }
    return found;
  }

  // Lets the start-up's own notices leave, submits the score and runs frames until its notice's
  // banner has come into the window.
  ZDNotificationView* submitScoreAndWaitForItsBanner(long long score) {
    const auto step = [] { GameTestContext::Get().RunFrames(1); };
    if (!RealClientEnvironment::pumpUntil([] { return shownBanners().empty(); }, step, 30.0)) return nullptr;
    countBefore_ = VyrZuraDuzav::GetNotificationCount();
    VyrZuraDuzav::SetHighScore(score, kLeaderboard);
    if (!RealClientEnvironment::pumpUntil([] { return !shownBanners().empty(); }, step, 30.0)) return nullptr;
    return shownBanners().front();
  }

  // The next frame with the banner hidden: the game as it stands under it.
  static std::vector<uint8_t> gameUnder(ZDNotificationView& banner) {
    banner.setHidden(true);
    std::vector<uint8_t> pixels = captureAfter(1);
    banner.setHidden(false);
    return pixels;
  }

  // The share of the pixels inside the rectangle (less a 2-point rim, where edges blend) that the
  // banner changed from the game under it.
  static double changedInside(const std::vector<uint8_t>& game, const std::vector<uint8_t>& shot,
                              const ui::Rect& drawn) {
    const ui::Rect inner = drawn.insetBy(2, 2);
    int inside = 0;
    int changed = 0;
    for (int y = 0; y < golden_image::kHeight; ++y) {
      for (int x = 0; x < golden_image::kWidth; ++x) {
        if (!inner.contains(ui::Point{x + 0.5, y + 0.5})) continue;
        const std::array<int, 4> under = golden_image::PixelAt(game, x, y);
        const std::array<int, 4> over = golden_image::PixelAt(shot, x, y);
        bool differs = false;
        for (int c = 0; c < 3; ++c) differs = differs || std::abs(under[c] - over[c]) > golden_image::kChannelTolerance;
        ++inside;
        changed += differs;
      }
    }
    return inside > 0 ? static_cast<double>(changed) / inside : 0.0;
  }

  // The interface layer the game composites, drawn alone: the share of the rectangle's inner pixels
  // it covers, and how many pixels it covers outside the rectangle (beyond its rim).
  struct LayerCoverage {
    double inside = 0;
    int outside = 0;
  };
  static LayerCoverage layerCoverage(const ui::Rect& drawn) {
    std::shared_ptr<cairo_surface_t> layer = ui::renderSubtree(*ZuraDuzav::getTopApplicationWindow(), 1.0);
    cairo_surface_flush(layer.get());
    const unsigned char* data = cairo_image_surface_get_data(layer.get());
    const int stride = cairo_image_surface_get_stride(layer.get());
    const ui::Rect inner = drawn.insetBy(2, 2);
    const ui::Rect outer = drawn.insetBy(-2, -2);
    int inside = 0;
    int covered = 0;
    LayerCoverage counted;
    for (int y = 0; y < cairo_image_surface_get_height(layer.get()); ++y) {
      for (int x = 0; x < cairo_image_surface_get_width(layer.get()); ++x) {
        const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        const bool opaque = (pixel >> 24) != 0;
        const ui::Point centre{x + 0.5, y + 0.5};
        if (inner.contains(centre)) {
          ++inside;
          covered += opaque;
        } else if (!outer.contains(centre)) {
          counted.outside += opaque;
        }
      }
    }
    counted.inside = inside > 0 ? static_cast<double>(covered) / inside : 0.0;
    return counted;
  }

  // Captures the banner mid-slide and held, checks each and writes it as "<name>_slide.png" and
  // "<name>_held.png".
  void captureSlideAndHold(const std::string& name, ZDNotificationView& banner, const ui::Rect& held) {
    // 6 frames of the 15 a slide takes: part of the banner is in sight.
    const std::vector<uint8_t> slide = captureAfter(6);
    const ui::Rect midway = banner.presentationFrame();
    const LayerCoverage slideLayer = layerCoverage(midway);
    check(name + " mid-slide", midway, slideLayer, slide, gameUnder(banner));
    EXPECT_TRUE(banner.isPresenting());
    EXPECT_NE(midway, held) << "still moving";
    const ui::Rect screen = ui::Rect::make(0, 0, golden_image::kWidth, golden_image::kHeight);
    const ui::Rect inSight = midway.intersection(screen);
    EXPECT_GT(inSight.size.width * inSight.size.height, 0.0);
    EXPECT_LT(inSight.size.width * inSight.size.height, held.size.width * held.size.height)
        << "partly in sight";
    golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "notice_captures" / (name + "_slide.png"),
                           slide);

    const std::vector<uint8_t> hold = captureAfter(30);
    EXPECT_FALSE(banner.isPresenting());
    EXPECT_EQ(banner.presentationFrame(), held);
    const LayerCoverage heldLayer = layerCoverage(held);
    check(name + " held", held, heldLayer, hold, gameUnder(banner));
    golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "notice_captures" / (name + "_held.png"),
                           hold);
  }

  // The layer (drawn at the capture's moment) covers the banner's drawn frame and nothing else; over
  // the game, the frame's pixels (those on screen) changed. The game's own screens may move on behind the
  // banner, so the game around it is left out of the captures' check.
  static void check(const std::string& what, const ui::Rect& drawn, const LayerCoverage& layer,
                    const std::vector<uint8_t>& shot, const std::vector<uint8_t>& game) {
    SCOPED_TRACE(what);
    EXPECT_GT(layer.inside, 0.9) << "the banner is drawn where its frame says";
    EXPECT_EQ(layer.outside, 0) << "and nowhere else";
    EXPECT_GT(changedInside(game, shot, drawn), 0.6) << "over the game";
  }

  unsigned countBefore_ = 0;
};

TEST_F(NoticeOverGame, ASubmittedScoresNoticeSlidesInAtTheTopAndHolds) {
  ZDNotificationView* banner = submitScoreAndWaitForItsBanner(1234);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->notice()->text(), "New high score!");
  EXPECT_EQ(VyrZuraDuzav::GetNotificationCount(), countBefore_ + 1) << "one banner, counted once";
  EXPECT_FALSE(banner->isParentViewRotatedInternally());
  // Position 0 with the status bar hidden: across the top of the portrait window.
  const ui::Rect held = ui::Rect::make(0, 0, 320, banner->bounds().size.height);
  EXPECT_EQ(banner->frame(), held);
  captureSlideAndHold("portrait", *banner, held);
}

TEST_F(NoticeOverGame, InLandscapeOverThePortraitWindowItComesInTurnedAlongTheLongEdge) {
  ZuraDuzav::setDashboardOrientation(3);
  ZDNotificationView* banner = submitScoreAndWaitForItsBanner(2345);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(VyrZuraDuzav::GetNotificationCount(), countBefore_ + 1);
  EXPECT_TRUE(banner->isParentViewRotatedInternally());
  // A quarter turn against the window's right edge (the landscape screen's top), the whole height.
  const double height = banner->bounds().size.height;
  const ui::Rect held = ui::Rect::make(320 - height, 0, height, 480);
  EXPECT_EQ(banner->frame(), held);
  captureSlideAndHold("landscape", *banner, held);
  ZuraDuzav::setDashboardOrientation(1);
}

}  // namespace
