// The resume view: its background placed by the screen's orientation, and the action sent to a
// target while it lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"
#include "social/dashboard/controls/ZDResumeView.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// Counts how often the action reached it. The private destructor means it cannot be put on the
// stack or deleted directly, so it lives and ends by its references.
class ResumeTarget final : public ns::Object {
 public:
  int resumed = 0;

 private:
  ~ResumeTarget() override = default;
};

class ZDResumeViewTest : public ::testing::Test {
 protected:
  // Builds a small bundle on disk whose background is 80 by 30 pixels, the size the expected
  // frames rest on. The old folder is removed first, so files from an aborted run cannot leak in.
  void SetUp() override {
    folder_ = test_support::testFolder("resume_view_bundle");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    std::ofstream(folder_ / ZDResumeView::kBackgroundImage, std::ios::binary) << test_support::pngFile(80, 30);
    plat::Paths::setBundleRoot(folder_);
  }
  void TearDown() override {
    // The screen is shared by the whole process, so the phone's size is put back for later tests.
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    plat::Paths::setBundleRoot({});
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(ZDResumeViewTest, TheBackgroundSitsFivePointsInWithItsFootByTheOrientation) {
  // imageY is the height of the image's foot less its 30 points: 44 - 30 = 14 in portrait and 39 -
  // 30 = 9 in landscape.
  struct Case {
    const char* screen;
    ui::Size size;
    double imageY;
  };
  // Without a dashboard a phone is in portrait; a large screen is always in landscape.
  for (const Case& test : {Case{"phone", {320, 480}, 44 - 30}, Case{"large screen", {768, 1024}, 39 - 30}}) {
    ui::Screen::mainScreen().configure(test.size, 1.0, 20.0);
    auto view = ns::make<ZDResumeView>(ZDResumeView::Action(), nullptr);
    EXPECT_EQ(view->frame(), ui::Rect::make(0, 0, 80, 30)) << test.screen;
    EXPECT_EQ(view->backgroundView().frame(), ui::Rect::make(5, test.imageY, 80, 30)) << test.screen;
    EXPECT_EQ(view->autoresizingMask(), ui::kAutoresizingNone);
  }
}

TEST_F(ZDResumeViewTest, AnEndedTouchSendsTheActionToTheTargetWhileItLives) {
  auto target = ns::make<ResumeTarget>();
  auto view =
      ns::make<ZDResumeView>([](ns::Object& to) { ++dynamic_cast<ResumeTarget&>(to).resumed; }, target.get());
  view->touchesEnded({});
  EXPECT_EQ(target->resumed, 1);
  // The weak reference shows that the target is really gone once the test lets go of it. A view
  // that kept its target alive would fail the check below.
  const ns::Weak<ResumeTarget> gone(target.get());
  target = nullptr;
  ASSERT_FALSE(gone.lock());
  // With the target gone, this touch must end quietly without running the action.
  view->touchesEnded({});
}

}  // namespace
