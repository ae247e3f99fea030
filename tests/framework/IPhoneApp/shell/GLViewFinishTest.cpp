// The GL view's headless frames: each one is finished before it is presented (a pbuffer's swap
// waits for nothing, so the driver would otherwise queue frames in memory), and a capture finishes
// the frame before reading it. The program's own glFinish counts the calls and forwards them to
// the driver's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/IPhoneApp/shell/EAGLView.h"
#include "platform/gfx/Surface.h"

namespace {

int finishes = 0;

}  // namespace

extern "C" void glFinish() {
  ++finishes;
  static const auto forward = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
  if (forward != nullptr) forward();
}

namespace {

TEST(GLViewFinish, EveryHeadlessFrameIsFinishedAndACaptureFinishesItFirst) {
  plat::SurfaceOptions options;
  options.headless = true;
  std::unique_ptr<EAGLView> view = EAGLView::initWithFrame({0, 0, 32, 48, 1}, options);
  ASSERT_NE(view, nullptr);
  const int finishes_before_frames = finishes;
  for (int frame = 0; frame < 3; ++frame) {
    view->BeginDrawing();
    view->EndDrawing();
  }
  EXPECT_EQ(finishes - finishes_before_frames, 3);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("glviewfinish-" + std::to_string(getpid()) + ".png");
  const int finishes_before_capture = finishes;
  int finishes_at_capture = -1;
  view->setCaptureHook([&] {
    EXPECT_TRUE(view->context().capturePng(file));
    finishes_at_capture = finishes - finishes_before_capture;
  });
  view->BeginDrawing();
  view->EndDrawing();
  EXPECT_EQ(finishes_at_capture, 1);
  EXPECT_EQ(finishes - finishes_before_capture, 2);
  EXPECT_TRUE(std::filesystem::remove(file));
}

}  // namespace
