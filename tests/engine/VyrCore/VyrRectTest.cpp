// VyrRect: field order and destruction through the base.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/VyrCore/math/VyrRect.h"

namespace {

static_assert(std::has_virtual_destructor_v<VyrRect<int>>);
static_assert(std::has_virtual_destructor_v<VyrRect<float>>);

TEST(VyrRect, HoldsTheVerticalExtentFirst) {
  const VyrRect<int> screen(0, 480, 0, 640);
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.bottom, 480);
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.right, 640);
  VyrRect<float> area;
  EXPECT_EQ(area.top, 0.0f);
  EXPECT_EQ(area.right, 0.0f);
  area = VyrRect<float>(1.5f, 2.5f, -3.0f, 4.0f);
  const VyrRect<float> copy(area);
  EXPECT_EQ(copy.top, 1.5f);
  EXPECT_EQ(copy.bottom, 2.5f);
  EXPECT_EQ(copy.left, -3.0f);
  EXPECT_EQ(copy.right, 4.0f);
}

// A rectangle owned through its base destroys the derived part too (the sanitizer reports the
// derived member's memory as leaked otherwise).
TEST(VyrRect, DestroysDerivedRectanglesThroughTheBase) {
  struct NamedRect : VyrRect<int> {
    std::string name = std::string(64, 'n');
  };
  std::unique_ptr<VyrRect<int>> rect = std::make_unique<NamedRect>();
  rect.reset();
  SUCCEED();
}

}  // namespace
