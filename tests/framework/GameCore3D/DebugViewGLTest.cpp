// DebugView with the asset pack's font: the 128-line queue, lines cut at 63 characters, nothing
// queued without a font, the sphere model's reference, and Release.
#include "framework/GameCore3D/debug/DebugView.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"
#include "tests/framework/IPhoneApp/uigl/PackFontSupport.h"

namespace {

// Mounts the pack and loads the font "small" before each test, since DebugView::Init finds its
// font by name. DebugView is used through static calls, so its state would pass from test to test
// if TearDown did not release it.
class DebugViewGLTest : public model_test::ModelGLTest {
 protected:
  void SetUp() override {
    ModelGLTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // checked here before going on.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(gl_test::MountPack()) << "the asset bundle is built with the suite";
    gl_test::LoadPackFont("small");
  }
  void TearDown() override {
    // Released before the base class takes down what it set up. Some tests have already called
    // Release, so a second call must do no harm.
    DebugView::Release();
    ModelGLTest::TearDown();
  }
};

TEST_F(DebugViewGLTest, The129thLineIsDroppedAndLongLinesAreCut) {
  DebugView::Init("small", nullptr);
  ASSERT_NE(DebugView::GetFont(), nullptr);
  ASSERT_NE(DebugView::GetRenderer(), nullptr);
  EXPECT_EQ(DebugView::GetSphereModel(), nullptr);
  // The indices run from 0 to 128. The last line kept is number 127, with y = 2 * 127 = 254.
  for (int i = 0; i < 129; ++i) DebugView::Printf(i, 2 * i, "line %d", i);
  ASSERT_EQ(DebugView::GetNumPrints(), DebugView::kMaxPrints);
  EXPECT_STREQ(DebugView::GetPrint(127).text, "line 127");
  EXPECT_EQ(DebugView::GetPrint(127).y, 254);

  DebugView::ClearPrints();
  const std::string long_line(80, 'x');
  // The formatted line has 81 characters, 80 x's and the 7; the first 63 remain, so the digit is
  // lost.
  DebugView::Printf(5, 6, "%s%d", long_line.c_str(), 7);
  ASSERT_EQ(DebugView::GetNumPrints(), 1);
  EXPECT_EQ(std::string(DebugView::GetPrint(0).text), std::string(63, 'x'));
  EXPECT_EQ(DebugView::GetPrint(0).x, 5);
}

TEST_F(DebugViewGLTest, WithoutAFontNothingIsQueued) {
  // Init accepts an unknown font name and leaves the font null, and Printf then drops its lines.
  DebugView::Init("no such font", nullptr);
  EXPECT_EQ(DebugView::GetFont(), nullptr);
  DebugView::Printf(0, 0, "lost");
  EXPECT_EQ(DebugView::GetNumPrints(), 0);
  DebugView::Release();
  DebugView::Printf(0, 0, "after release");
  EXPECT_EQ(DebugView::GetNumPrints(), 0);
}

TEST_F(DebugViewGLTest, TheSphereModelHoldsItsResourceUntilRelease) {
  auto* sphere = new QexPowerVRModelResource(-1, "sphere", WriteModel("textured_box").c_str());
  DebugView::Init("small", "sphere");
  ASSERT_NE(DebugView::GetSphereModel(), nullptr);
  EXPECT_EQ(DebugView::GetSphereModel()->GetResource(), sphere);
  EXPECT_EQ(sphere->GetReferenceCount(), 1);
  ASSERT_NE(DebugView::GetSpheres(), nullptr);
  DebugView::Release();
  // The test still reads the resource here, so releasing the last reference must not delete it.
  EXPECT_EQ(sphere->GetReferenceCount(), 0);
  EXPECT_EQ(DebugView::GetFont(), nullptr);
  EXPECT_EQ(DebugView::GetRenderer(), nullptr);
}

}  // namespace
