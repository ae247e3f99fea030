// The interface's key window over the running game, on the game's test context: the framework makes
// the window and hides the status bar, a panel is drawn over the game's frame (both in the capture),
// an unchanged overlay is not uploaded again, only rows the window covers in part are blended, and
// touches go to the panel's controls or on to the game. The program runs once with GL ES 1.1 and once with 2.0 (GAME_TEST_GL_VERSION=2).
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/system/Device.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/context/GoldenImage.h"
#include "tests/game/frontend/overlay/OverlayGlVersion.h"

namespace {

// A screen that clears the frame to green (or the colour a test gives it), counting its draws.
int greenDraws = 0;
float greenRed = 0.0f;
class GreenPhase : public PhaseBase {
 public:
  int Tick(float) override { return 0; }
  void Draw(float, float) override {
    ++greenDraws;
    glClearColor(greenRed, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
};

class WindowOverlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { overlay_test::ConfigureGame(); }

  void SetUp() override {
    context_ = &GameTestContext::Get();
    ASSERT_TRUE(context_->started());
    context_->SwitchScreen(99, [](int) { return std::make_unique<GreenPhase>(); });
    context_->RunFrames(2);
    window_ = ui::Window::keyWindow();
    ASSERT_NE(window_, nullptr);
    panel_ = ns::make<ui::View>(ui::Rect::make(20, 40, 200, 100));
    panel_->setBackgroundColour(ui::Colour{1, 0, 0, 1});
    window_->addSubview(panel_);
  }

  void TearDown() override {
    if (panel_) panel_->removeFromSuperview();
    context_->RunFrames(1);
  }

  const UIWindowOverlay& Overlay() { return *context_->controller().windowOverlay(); }

  GameTestContext* context_ = nullptr;
  ui::Window* window_ = nullptr;
  ns::Ref<ui::View> panel_;
};

TEST_F(WindowOverlay, TheFrameworkMakesTheKeyWindowAndHidesTheStatusBar) {
  EXPECT_EQ(IPhoneApplication::GetOpenGLVersion(), overlay_test::RequestedGlVersion());
  EXPECT_EQ(window_->frame(), ui::Screen::mainScreen().bounds());
  EXPECT_TRUE(ui::StatusBar::shared().isHidden());
  EXPECT_EQ(ui::StatusBar::shared().frame(), ui::Rect{}) << "pages read no status-bar offset over the game";
}

TEST_F(WindowOverlay, APanelIsDrawnOverTheGameAndBothAreCaptured) {
  auto half = ns::make<ui::View>(ui::Rect::make(20, 200, 100, 50));
  half->setBackgroundColour(ui::Colour{0, 0, 1, 0.5});
  window_->addSubview(half);
  const std::vector<uint8_t> frame = context_->CaptureNextFrame();
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(golden_image::PixelAt(frame, 100, 90), (std::array<int, 4>{255, 0, 0, 255})) << "the panel";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 300)[1], 255) << "the game around it";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 300)[0], 0);
  const std::array<int, 4> mixed = golden_image::PixelAt(frame, 60, 225);
  EXPECT_NEAR(mixed[1], 128, 3) << "half the game's green under a half-transparent panel";
  EXPECT_NEAR(mixed[2], 128, 3);
  half->removeFromSuperview();
}

TEST_F(WindowOverlay, AnUnchangedOverlayIsNotUploadedAgain) {
  context_->RunFrames(1);
  EXPECT_GT(Overlay().lastUploadedRows(), 0);
  context_->RunFrames(1);
  EXPECT_EQ(Overlay().lastUploadedRows(), 0);
  EXPECT_TRUE(Overlay().drewLastFrame()) << "still drawn from the texture";
  auto label = ns::make<ui::Label>(ui::Rect::make(30, 50, 100, 20));
  label->setText("7");
  panel_->addSubview(label);
  context_->RunFrames(1);
  const int pixelRows = static_cast<int>(IPhoneApplication::GetFramebufferSize().y);
  EXPECT_GT(Overlay().lastUploadedRows(), 0);
  EXPECT_LE(Overlay().lastUploadedRows(), 20 * pixelRows / 480) << "only the label's rows";
  panel_->removeFromSuperview();
  panel_ = nullptr;
  context_->RunFrames(1);
  EXPECT_FALSE(Overlay().drewLastFrame()) << "an empty window costs nothing";
  EXPECT_EQ(Overlay().lastUploadedRows(), 0);
  // The next picture replaces the whole texture: nothing of the old panel shows through.
  auto small = ns::make<ui::View>(ui::Rect::make(20, 300, 50, 20));
  small->setBackgroundColour(ui::Colour{0, 0, 1, 1});
  window_->addSubview(small);
  const std::vector<uint8_t> frame = context_->CaptureNextFrame();
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(golden_image::PixelAt(frame, 100, 90)[0], 0) << "the removed panel is gone";
  EXPECT_EQ(golden_image::PixelAt(frame, 30, 305)[2], 255);
  small->removeFromSuperview();
}

// The picture is drawn over every frame: rows with nothing in them are not drawn, and rows the
// window covers whole are drawn without blending; the frame shows the same.
TEST_F(WindowOverlay, OnlyRowsTheWindowCoversInPartAreBlended) {
  auto strip = ns::make<ui::View>(ui::Rect::make(0, 300, 320, 60));
  strip->setBackgroundColour(ui::Colour{0, 0, 1, 1});
  window_->addSubview(strip);
  const std::vector<uint8_t> frame = context_->CaptureNextFrame();
  ASSERT_FALSE(frame.empty());
  const int pixelRows = static_cast<int>(IPhoneApplication::GetFramebufferSize().y);
  EXPECT_EQ(Overlay().lastDrawnRows(), (100 + 60) * pixelRows / 480) << "the panel's rows and the strip's";
  EXPECT_EQ(Overlay().lastBlendedRows(), 100 * pixelRows / 480) << "the panel's rows only";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 330), (std::array<int, 4>{0, 0, 255, 255})) << "the strip";
  EXPECT_EQ(golden_image::PixelAt(frame, 100, 90), (std::array<int, 4>{255, 0, 0, 255})) << "the panel";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 90)[1], 255) << "the game beside the panel";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 200)[1], 255) << "the game between them";
  context_->RunFrames(1);
  EXPECT_EQ(Overlay().lastUploadedRows(), 0);
  EXPECT_EQ(Overlay().lastBlendedRows(), 100 * pixelRows / 480) << "an unchanged picture is drawn the same way";
  strip->removeFromSuperview();
}

// Rows a page covers whole are cut from the game's frame beneath it (its draw still runs); the rows
// above and below the cover are the game's, and a page over the whole view leaves no row to draw.
TEST_F(WindowOverlay, TheGameDrawsOnlyTheRowsThePageDoesNotCoverWhole) {
  const int pixelRows = static_cast<int>(IPhoneApplication::GetFramebufferSize().y);
  panel_->removeFromSuperview();
  auto top = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 120));
  top->setBackgroundColour(ui::Colour{0, 0, 1, 1});
  window_->addSubview(top);
  // Yellow from now on, so that a row left with an earlier frame's green shows.
  greenRed = 1.0f;
  std::vector<uint8_t> frame = context_->CaptureNextFrame();
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(Overlay().rowsShowingBeneath().first, 120 * pixelRows / 480);
  EXPECT_EQ(Overlay().rowsShowingBeneath().count, 360 * pixelRows / 480);
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 110), (std::array<int, 4>{0, 0, 255, 255})) << "the cover";
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 125), (std::array<int, 4>{255, 255, 0, 255})) << "the game below it";
  EXPECT_EQ(golden_image::PixelAt(frame, 10, 475), (std::array<int, 4>{255, 255, 0, 255})) << "the game at the foot";

  // A page over the whole view, first half-transparent (the game shows through), then opaque.
  auto page = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  page->setBackgroundColour(ui::Colour{1, 0, 0, 0.5});
  window_->addSubview(page);
  frame = context_->CaptureNextFrame();
  EXPECT_EQ(Overlay().rowsShowingBeneath().count, pixelRows - 120 * pixelRows / 480);
  EXPECT_NEAR(golden_image::PixelAt(frame, 300, 300)[1], 128, 3) << "the game through the page";
  page->setBackgroundColour(ui::Colour{1, 0, 0, 1});
  const int drawsBefore = greenDraws;
  frame = context_->CaptureNextFrame();
  EXPECT_EQ(Overlay().rowsShowingBeneath().count, 0);
  EXPECT_GT(greenDraws, drawsBefore) << "the game's draw still runs";
  for (int y : {0, 240, 479}) EXPECT_EQ(golden_image::PixelAt(frame, 160, y), (std::array<int, 4>{255, 0, 0, 255})) << y;

  // Gone again: the whole frame is the game's.
  page->removeFromSuperview();
  top->removeFromSuperview();
  greenRed = 0.0f;
  frame = context_->CaptureNextFrame();
  EXPECT_EQ(Overlay().rowsShowingBeneath().count, pixelRows);
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 60), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(golden_image::PixelAt(frame, 300, 300), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(WindowOverlay, TouchesOnControlsStayWithTheInterfaceTheRestReachTheGame) {
  int taps = 0;
  auto button = ns::make<ui::Button>("OK", ui::Rect::make(40, 60, 100, 40));
  button->setTouchUpInsideAction([&taps] { ++taps; });
  panel_->addSubview(button);
  QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  context_->Touch(plat::TouchListener::Phase::Began, 1, 100, 120);
  EXPECT_EQ(adapter->num_touches, 0) << "began on the button";
  context_->Touch(plat::TouchListener::Phase::Ended, 1, 100, 120);
  EXPECT_EQ(taps, 1);
  context_->Touch(plat::TouchListener::Phase::Began, 2, 160, 400);
  EXPECT_EQ(adapter->num_touches, 1) << "a tap on empty overlay reaches the game";
  context_->Touch(plat::TouchListener::Phase::Ended, 2, 160, 400);
  EXPECT_EQ(adapter->num_touches, 0);
}

TEST_F(WindowOverlay, TouchScriptLinesPostMemoryWarningsAndTurns) {
  std::vector<std::string> heard;
  const int observer = 0;
  for (const char* name : {ui::kApplicationDidReceiveMemoryWarningNotification, ui::kDeviceOrientationDidChangeNotification}) {
    ns::NotificationCenter::defaultCenter().addObserver(&observer, name, nullptr, [&heard](const ns::Notification& n) {
      heard.push_back(n.name);
    });
  }
  ASSERT_TRUE(context_->LoadTouchScript("0 memory\n1 orientation 3\n"));
  context_->RunFrames(2);
  ns::NotificationCenter::defaultCenter().removeObserver(&observer);
  EXPECT_EQ(heard, (std::vector<std::string>{ui::kApplicationDidReceiveMemoryWarningNotification,
                                             ui::kDeviceOrientationDidChangeNotification}));
  EXPECT_EQ(ui::Device::currentDevice().orientation(), 3);
  ui::Device::currentDevice().setOrientation(1);
}

}  // namespace
