// plat::Surface headless on llvmpipe, PNG captures (never written through a link), and
// plat::FrameDriver on a manual clock.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/FrameDriver.h"
#include "platform/gfx/HeadlessDisplayWarmUp.h"
#include "platform/gfx/PngImage.h"
#include "platform/gfx/Surface.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

std::filesystem::path TempPng(const char* name) {
  return std::filesystem::path(TEST_BINARY_DIR) / (std::string(name) + "." + std::to_string(getpid()) + ".png");
}

TEST(SurfaceTest, HeadlessSurfacesOfBothVersionsCaptureWhatWasDrawn) {
  for (int version : {1, 2}) {
    plat::SurfaceOptions options;
    options.widthPoints = 16;
    options.heightPoints = 8;
    options.scale = 2;
    options.glVersion = version;
    options.headless = true;
    std::unique_ptr<plat::Surface> surface = plat::Surface::create(options);
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->isWindowed());
    EXPECT_EQ(surface->glVersion(), version);
    EXPECT_TRUE(surface->isCurrent());
    EXPECT_EQ(surface->backingWidth(), 32);
    EXPECT_EQ(surface->backingHeight(), 16);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(depth, 16);

    // Bottom half red, top half blue: the capture's first row is the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 8);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 8, 32, 8);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::filesystem::path file = TempPng("surface");
    ASSERT_TRUE(surface->capturePng(file));
    EXPECT_TRUE(surface->present());
    const std::optional<plat::PngImage> image = plat::PngImage::read(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 16);
    EXPECT_EQ(image->pixel(0, 0)[2], 255);
    EXPECT_EQ(image->pixel(31, 15)[0], 255);
    surface->clearCurrent();
    EXPECT_FALSE(surface->isCurrent());
    EXPECT_FALSE(surface->capturePng(TempPng("not-current")));
  }
}

std::unique_ptr<plat::Surface> SmallHeadlessSurface() {
  plat::SurfaceOptions options;
  options.widthPoints = 4;
  options.heightPoints = 4;
  options.headless = true;
  return plat::Surface::create(options);
}

// The current surface cleared to the colour, and its first pixel read back.
std::array<unsigned char, 4> ClearedPixel(float red, float green, float blue) {
  glClearColor(red, green, blue, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<unsigned char, 4> pixel{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

TEST(SurfaceTest, TwoSurfacesShareTheDisplaySafely) {
  auto first = SmallHeadlessSurface();
  ASSERT_NE(first, nullptr);
  {
    auto second = SmallHeadlessSurface();
    ASSERT_NE(second, nullptr);
  }
  EXPECT_TRUE(first->makeCurrent());
  EXPECT_EQ(ClearedPixel(0, 1, 0)[1], 255);
}

// The surface is created while (or after) the helper initialises the same display.
TEST(SurfaceTest, ASurfaceCreatedWhileTheDisplayWarmsUpDraws) {
  plat::HeadlessDisplayWarmUp warmUp;
  auto surface = SmallHeadlessSurface();
  ASSERT_NE(surface, nullptr);
  const std::array<unsigned char, 4> pixel = ClearedPixel(0, 0, 1);
  EXPECT_EQ(pixel[2], 255);
  EXPECT_EQ(pixel[0], 0);
}

int ThreadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The driver runs threads of its own while a surface (or a warm-up) holds the display; once the
// last hold is gone they have ended, so that none is left running when the process exits.
TEST(SurfaceTest, TheDriversThreadsEndWithTheLastHoldOnTheDisplay) {
  // Rasterizer threads of its own, whatever the test run asks of other tests (none, where it
  // rasterizes in the drawing thread): the display reads this as it initialises.
  const test_support::ScopedEnvironment rasterizerThreads("LP_NUM_THREADS", "2");
  const int before = ThreadCount();
  {
    std::optional<plat::HeadlessDisplayWarmUp> warmUp(std::in_place);
    auto surface = SmallHeadlessSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(ClearedPixel(1, 0, 0)[0], 255);
    EXPECT_GT(ThreadCount(), before + 1) << "the driver started no threads: nothing here shows their end";
    warmUp.reset();
    EXPECT_EQ(ClearedPixel(0, 1, 0)[1], 255) << "the warm-up took the surface's display with it";
  }
  // A joined thread leaves the task list a moment after the join returns.
  for (int wait = 0; wait < 100 && ThreadCount() > before; ++wait) usleep(10000);
  EXPECT_LE(ThreadCount(), before);
  // And a later surface initialises the display again.
  auto later = SmallHeadlessSurface();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(ClearedPixel(0, 0, 1)[2], 255);
}

TEST(PngImageTest, MissingOrBrokenFilesReadAsNothing) {
  EXPECT_FALSE(plat::PngImage::read("/nonexistent.png"));
  const std::filesystem::path file = TempPng("broken");
  { std::FILE* out = std::fopen(file.c_str(), "wb"); std::fputs("not a png", out); std::fclose(out); }
  EXPECT_FALSE(plat::PngImage::read(file));
  std::filesystem::remove(file);
  plat::PngImage empty;
  EXPECT_FALSE(empty.write(file));
}

TEST(PngImageTest, ACaptureReplacesAFrameOfItsOwnButNeverWritesThroughALinkOrIntoASecondName) {
  plat::PngImage image;
  image.width = 2;
  image.height = 1;
  image.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  const std::filesystem::path frame = TempPng("frame");
  const std::filesystem::path victim = TempPng("victim");
  {
    std::FILE* out = std::fopen(frame.c_str(), "wb");
    std::fputs("an earlier frame", out);
    std::fclose(out);
  }
  ASSERT_TRUE(image.write(frame));
  const std::optional<plat::PngImage> written = plat::PngImage::read(frame);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->pixels, image.pixels);
  std::filesystem::remove(frame);
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "second name" : "link");
    {
      std::FILE* out = std::fopen(victim.c_str(), "wb");
      std::fputs("someone else's", out);
      std::fclose(out);
    }
    if (hard)
      std::filesystem::create_hard_link(victim, frame);
    else
      std::filesystem::create_symlink(victim, frame);
    // A second name is given a file of its own; a link is refused.
    EXPECT_EQ(image.write(frame), hard);
    EXPECT_EQ(std::filesystem::file_size(victim), std::string("someone else's").size());
    if (hard) {
      EXPECT_TRUE(plat::PngImage::read(frame));
    }
    std::filesystem::remove(frame);
  }
  std::filesystem::remove(victim);
}

class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { ns::RunLoop::main().setClock(clock_); }
  void TearDown() override { ns::RunLoop::main().setClock(nullptr); }
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(10.0);
};

TEST_F(FrameDriverTest, DisplayLinkFiresEveryIntervalOfRefreshes) {
  int fired = 0;
  auto link = plat::FrameDriver::displayLink(1, [&] { ++fired; }, ns::RunLoop::main());
  EXPECT_TRUE(link->isDisplayLink());
  ns::RunLoop::main().advanceClock(10.0 / 60.0 + 1e-9);
  EXPECT_EQ(fired, 10);
  link->setFrameInterval(2);
  link->setFrameInterval(0);
  EXPECT_EQ(link->frameInterval(), 2);
  ns::RunLoop::main().advanceClock(10.0 / 60.0);
  EXPECT_EQ(fired, 15);
  link->invalidate();
  ns::RunLoop::main().advanceClock(1.0);
  EXPECT_EQ(fired, 15);
}

TEST_F(FrameDriverTest, ARepeatingTimersNextFiringMovesAndADriverMayEndItselfInItsCallback) {
  int fired = 0;
  std::unique_ptr<plat::FrameDriver> timer;
  timer = plat::FrameDriver::repeatingTimer(0.5, [&] {
    if (++fired == 2) timer.reset();
  }, ns::RunLoop::main());
  EXPECT_FALSE(timer->isDisplayLink());
  timer->setNextFireTime(clock_->now() + 0.1);
  ns::RunLoop::main().advanceClock(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(timer->nextFireTime(), 10.6);
  ns::RunLoop::main().advanceClock(0.5);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timer, nullptr);
  ns::RunLoop::main().advanceClock(2.0);
  EXPECT_EQ(fired, 2);
}

}  // namespace
