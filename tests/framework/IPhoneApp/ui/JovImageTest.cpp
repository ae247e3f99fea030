// JovImage: size from the texture in points, colours clamped at the top only, flips, drawing
// through the current renderer, and an image whose texture is missing or not loaded (size 0,
// nothing drawn, one log line).
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovImage.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"

namespace {

using ui_test::SizedTexture;

class JovImageTest : public ui_test::UiTest {};

TEST_F(JovImageTest, TakesItsSizeFromTheTextureInPoints) {
  new SizedTexture("sharp", 64, 32, 2.0f);
  JovImage image("sharp");
  EXPECT_FLOAT_EQ(image.GetDimensions().x, 32.0f);
  EXPECT_FLOAT_EQ(image.GetDimensions().y, 16.0f);
  EXPECT_EQ(image.GetTexture()->GetReferenceCount(), 1);
  const JovRenderable& quad = image.GetRenderable();
  ASSERT_EQ(quad.vertices.size(), 6u);
  // Two triangles make the quad. The last two vertices repeat corners 2 and 1, the ends of the
  // shared diagonal.
  const float corner_x[] = {0, 32, 0, 32, 0, 32};
  const float corner_y[] = {0, 0, 16, 16, 16, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(quad.vertices[static_cast<std::size_t>(i)].x, corner_x[i]) << i;
    EXPECT_FLOAT_EQ(quad.vertices[static_cast<std::size_t>(i)].y, corner_y[i]) << i;
  }
}

TEST_F(JovImageTest, ClampsColoursAtTheTopOnly) {
  new SizedTexture("plain", 8, 8, 1.0f);
  JovImage image("plain");
  // Red and alpha lie above 1 and are cut to 1, while the negative green is kept as it is in the
  // stored colour.
  image.SetColour(VyrColour(1.5f, -0.5f, 0.5f, 2.0f), false);
  EXPECT_FLOAT_EQ(image.GetColour().r, 1.0f);
  EXPECT_FLOAT_EQ(image.GetColour().g, -0.5f);
  EXPECT_FLOAT_EQ(image.GetColour().a, 1.0f);
  // The byte colours are limited at both ends, so -0.5 becomes 0, and they are truncated: 0.5 *
  // 255 = 127.5 gives 127.
  EXPECT_EQ(image.GetCorner(2).colour[0], 255);
  EXPECT_EQ(image.GetCorner(2).colour[1], 0);
  EXPECT_EQ(image.GetCorner(2).colour[2], 127);
  // Vertex 4 repeats corner 2 but holds its colour as a float, so blue is still exactly 0.5 here.
  EXPECT_FLOAT_EQ(image.GetRenderable().vertices[4].b, 0.5f);
}

TEST_F(JovImageTest, FlipsSwapTextureCorners) {
  new SizedTexture("plain", 8, 8, 1.0f);
  JovImage image("plain");
  struct Case {
    bool horizontal, vertical;
    float u0, v0;  // what the first vertex (corner 0) shows
  };
  // Unflipped, corner 0 shows u = 0 and v = 1. A horizontal flip changes only u and a vertical one
  // only v, so both together give 1 and 0.
  const Case cases[] = {{false, false, 0, 1}, {true, false, 1, 1}, {false, true, 0, 0}, {true, true, 1, 0}};
  for (const Case& c : cases) {
    // One image serves all the cases, so both flags are set each time to undo the case before.
    image.SetFlipHorizontal(c.horizontal);
    image.SetFlipVertical(c.vertical);
    EXPECT_FLOAT_EQ(image.GetRenderable().vertices[0].u, c.u0) << c.horizontal << c.vertical;
    EXPECT_FLOAT_EQ(image.GetRenderable().vertices[0].v, c.v0) << c.horizontal << c.vertical;
  }
}

TEST_F(JovImageTest, DrawsThroughTheRendererWithItsAbsoluteTransform) {
  new SizedTexture("plain", 8, 8, 1.0f);
  JovImage image("plain");
  image.SetPosition({5, 6, 0});
  // The tick builds the absolute transform from the position, so it has to come before the draw; a
  // step of 0 is enough.
  image.Tick(0.0f);
  JovObject::JovDrawTraversalState state;
  image.Draw(state);
  ASSERT_EQ(calls->size(), 1u);
  EXPECT_EQ((*calls)[0].vertices.size(), 6u);
  // Element 12 of the matrix is the x translation, here the 5 set above.
  EXPECT_FLOAT_EQ((*calls)[0].model.m[12], 5.0f);
}

TEST_F(JovImageTest, AnUnloadedOrMissingTextureGivesNoSizeAndDrawsNothing) {
  // The last argument makes a texture that exists but is not loaded, whereas "absent" is never
  // created at all.
  new SizedTexture("broken", 8, 8, 1.0f, false);
  for (const char* name : {"broken", "absent"}) {
    SCOPED_TRACE(name);
    // Clearing before the image is built makes the count below cover construction and both draws.
    log.lines().clear();
    JovImage image(name);
    EXPECT_FLOAT_EQ(image.GetDimensions().x, 0.0f);
    JovObject::JovDrawTraversalState state;
    image.Draw(state);
    // The second draw shows that the problem is logged once and not on every frame.
    image.Draw(state);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

}  // namespace
