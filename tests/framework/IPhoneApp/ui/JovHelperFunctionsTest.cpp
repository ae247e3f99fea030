// The interface projection: content corners to clip-space corners, portrait and landscape.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"

namespace {

TEST(JovHelperFunctions, ProjectionMapsTheContentAreaToClipSpace) {
  struct Case {
    bool landscape;
    float x, y;
    float clip_x, clip_y;
  };
  // Portrait maps each axis to itself: y = 120 of 480 gives 2 * 0.25 - 1 = -0.5. Landscape turns
  // the content, so x from 0 to 480 runs down clip y from 1 to -1, and y from 0 to 320 runs along
  // clip x.
  const Case cases[] = {
      {false, 0, 0, -1, -1}, {false, 320, 480, 1, 1}, {false, 160, 120, 0, -0.5f},
      {true, 0, 0, -1, 1},   {true, 480, 0, -1, -1},  {true, 480, 320, 1, -1},
  };
  for (const Case& c : cases) {
    // The size is given as 320 by 480 in both orientations; the flag alone swaps the axes.
    const VyrMatrix projection = JovHelperFunctions::ProjectionForContentSize(320, 480, c.landscape);
    const VyrVector3 clip = projection.TransformPos(VyrVector3(c.x, c.y, 0.0f));
    EXPECT_NEAR(clip.x, c.clip_x, 1e-5f) << c.landscape << " " << c.x << "," << c.y;
    EXPECT_NEAR(clip.y, c.clip_y, 1e-5f) << c.landscape << " " << c.x << "," << c.y;
  }
  const VyrMatrix view = JovHelperFunctions::CreateViewMatrix();
  EXPECT_FLOAT_EQ(view.TransformPos(VyrVector3(3, 4, 5)).y, 4.0f);
}

}  // namespace
