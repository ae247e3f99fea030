// The GL view hands each frame to the driver: a flush before every present (a pbuffer's swap does
// not), and a capture finishes the frame before reading it. The program's own glFlush and glFinish
// count the calls and forward them to the driver's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "IPhoneApp/EAGLView.h"
#include "gfx/Surface.h"

namespace {

int flushes = 0;
int finishes = 0;
int finishes_at_capture = -1;

template <typename Function>
Function Driver(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void glFlush() {
  ++flushes;
  static const auto forward = Driver<void (*)()>("glFlush");
  if (forward != nullptr) forward();
}

extern "C" void glFinish() {
  ++finishes;
  static const auto forward = Driver<void (*)()>("glFinish");
  if (forward != nullptr) forward();
}

namespace {

TEST(GLViewFlush, EveryFrameIsFlushedAndACaptureFinishesItFirst) {
  plat::SurfaceOptions options;
  options.headless = true;
  std::unique_ptr<EAGLView> view = EAGLView::initWithFrame({0, 0, 32, 48, 1}, options);
  ASSERT_NE(view, nullptr);
  const int flushes_before = flushes;
  for (int frame = 0; frame < 3; ++frame) {
    view->BeginDrawing();
    view->EndDrawing();
  }
  EXPECT_EQ(flushes - flushes_before, 3);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("glviewflush-" + std::to_string(getpid()) + ".png");
  const int finishes_before = finishes;
  view->setCaptureHook([&] {
    EXPECT_TRUE(view->context().capturePng(file));
    finishes_at_capture = finishes - finishes_before;
  });
  view->BeginDrawing();
  view->EndDrawing();
  EXPECT_EQ(finishes_at_capture, 1);
  EXPECT_TRUE(std::filesystem::remove(file));
}

}  // namespace
