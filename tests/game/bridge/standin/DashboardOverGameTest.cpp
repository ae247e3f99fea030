// The dashboard over the running game with the real client, on the game's frame-exact clock: a
// plain page shown through the facade moves in from the top while the overlay dims the game, and
// the game's delegate hears each end of a transition half a second after its start.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/context/GoldenImage.h"

namespace {

using Pixel = std::array<int, 3>;

class DashboardOverGame : public ClientOverGame {
 protected:
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }

  static Pixel at(const std::vector<uint8_t>& pixels, int x, int y) {
    const std::array<int, 4> pixel = golden_image::PixelAt(pixels, x, y);
    return Pixel{pixel[0], pixel[1], pixel[2]};
  }

  // The engine time of the game's log line for the dashboard call, if there is one.
  static std::optional<double> loggedAt(const std::string& call) {
    for (const std::string& line : GameTestContext::log()) {
      const std::size_t found = line.find("] " + call + " ");
      double time = 0;
      if (found != std::string::npos && std::sscanf(line.c_str() + line.find('['), "[%lf]", &time) == 1) return time;
    }
    return std::nullopt;
  }

  // Engine time is a float, logged to six places: a span between two logged times is exact to two
  // float steps at that time and the rounding of the two printed values.
  static double spanTolerance(double time) {
    const auto at = static_cast<float>(time);
    return 2.0 * (std::nextafter(at, std::numeric_limits<float>::infinity()) - at) + 1e-6;
  }
};

TEST_F(DashboardOverGame, APlainPageMovesInOverTheDimmingGameAndTheGameHearsEachEndHalfASecondLater) {
  const std::vector<uint8_t> game = captureAfter(1);
  ASSERT_FALSE(game.empty());
  GameTestContext::ClearLog();
  auto page = ns::make<ui::ViewController>();
  page->view().setBackgroundColour(ui::Colour{1, 0, 0, 1});
  ZuraDuzav::presentRootControllerWithModal(page);
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);

  // A quarter second in: the page's lower half has come down over the top half of the screen, and
  // the game below is dimmed half as much as it will be.
  const std::vector<uint8_t> half = captureAfter(15);
  EXPECT_EQ(at(half, 160, 60), (Pixel{255, 0, 0})) << "the page";
  EXPECT_EQ(at(half, 160, 200), (Pixel{255, 0, 0})) << "the page";
  for (const auto& [x, y] : {std::pair{0, 430}, std::pair{40, 310}}) {
    const Pixel lit = at(game, x, y);
    ASSERT_GT(lit[0] + lit[1] + lit[2], 90) << "a lit part of the game, where dimming shows";
    for (int channel = 0; channel < 3; ++channel) {
      const int before = lit[channel];
      // Half of the overlay's 60 % shade.
      EXPECT_NEAR(at(half, x, y)[channel], before * (1 - 0.3), 3) << y << " " << channel;
    }
  }

  GameTestContext::Get().RunFrames(16);
  const std::optional<double> willAppear = loggedAt("dashboardWillAppear");
  const std::optional<double> didAppear = loggedAt("dashboardDidAppear");
  ASSERT_TRUE(willAppear && didAppear);
  EXPECT_NEAR(*didAppear - *willAppear, ZDRootController::kTransitionSeconds, spanTolerance(*didAppear));
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardFullyVisible());

  ZuraDuzav::dismissDashboard();
  GameTestContext::Get().RunFrames(31);
  const std::optional<double> willDisappear = loggedAt("dashboardWillDisappear");
  const std::optional<double> didDisappear = loggedAt("dashboardDidDisappear");
  ASSERT_TRUE(willDisappear && didDisappear);
  EXPECT_NEAR(*didDisappear - *willDisappear, ZDRootController::kTransitionSeconds, spanTolerance(*didDisappear));
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardVisible());
  EXPECT_EQ(ZuraDuzav::getRootController(), nullptr);
}

}  // namespace
