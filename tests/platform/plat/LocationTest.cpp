// Great-circle distances against geometric facts of a sphere of the Earth's mean radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/plat/input/Location.h"

namespace {

constexpr double kRadius = 6371009.0;

TEST(PlatLocation, DistancesOnTheSphere) {
  struct Case {
    plat::Location from, to;
    double metres;
  };
  const Case cases[] = {
      {{51.5, -0.12}, {51.5, -0.12}, 0.0},
      {{0, 0}, {0, 1}, kRadius * std::numbers::pi / 180},       // one degree along the equator
      {{90, 0}, {-90, 0}, kRadius * std::numbers::pi},          // pole to pole
      {{0, 0}, {0, 180}, kRadius * std::numbers::pi},           // antipodes
      {{10, 170}, {10, -170}, 2 * kRadius * std::asin(std::cos(10 * std::numbers::pi / 180) *
                                                      std::sin(10 * std::numbers::pi / 180))},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.from.distanceFromLocation(c.to), c.metres, 1e-6 * (c.metres + 1));
    EXPECT_DOUBLE_EQ(c.from.distanceFromLocation(c.to), c.to.distanceFromLocation(c.from));
  }
  EXPECT_TRUE(std::isnan(plat::Location(NAN, 0).distanceFromLocation({0, 0})));
}

}  // namespace
