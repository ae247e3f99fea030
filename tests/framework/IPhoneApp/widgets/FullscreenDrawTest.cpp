// The blending a screen wraps its interface tree in, on the shell's GL ES context.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "tests/framework/IPhoneApp/widgets/WidgetTestSupport.h"

namespace widget_test {
namespace {

using FullscreenDrawTest = WidgetTest;

TEST_F(FullscreenDrawTest, BlendsBySourceAlphaBetweenBeginAndEnd) {
  glDisable(GL_BLEND);
  JovHelperFunctions::BeginFullscreenDraw();
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint source = 0;
  GLint destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
  JovHelperFunctions::EndFullscreenDraw();
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
}  // namespace widget_test
