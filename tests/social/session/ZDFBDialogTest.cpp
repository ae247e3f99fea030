// The Facebook login dialog's place on a large screen: narrower and shifted in landscape, moved once
// each way with the keyboard by the dashboard orientation; a phone keeps the dialog's own handling.
#include <gtest/gtest.h>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "social/dashboard/forms/ZDFBDialog.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Where the dialog is laid out, whatever its appearing transform.
ui::Rect placed(const ui::View& view) {
  // The size comes from the bounds and the position from the centre, so the rectangle is rebuilt
  // without reading the view's frame. A view of 320 by 480 centred on (384, 512) gives an origin
  // of (224, 272).
  const ui::Size size = view.bounds().size;
  return ui::Rect::make(view.center().x - size.width / 2, view.center().y - size.height / 2, size.width,
                        size.height);
}

class FacebookDialogPlacement : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    facebook_ =
        FBSession::sessionForApplicationWithProxy("fb-key", "http://127.0.0.1:1/get_session", nullptr);
  }
  // The dialogs go first because each was built on the raw pointer facebook_ holds. Screen size,
  // dashboard orientation and status bar are shared by the whole process, so they are put back for
  // whichever test runs next.
  void TearDown() override {
    for (const auto& dialog : dialogs_) dialog->dismissWithSuccess(false, false);
    dialogs_.clear();
    facebook_.reset();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    ZuraDuzav::setDashboardOrientation(1);
    ui::StatusBar::shared().setOrientation(1, false);
    SessionFixture::TearDown();
  }

  // Keeps a reference in dialogs_ so that TearDown can dismiss the dialog even when an assertion
  // ends the test early.
  ns::Ref<ZDFBDialog> show() {
    auto dialog = ns::make<ZDFBDialog>(facebook_.get());
    dialog->showInView(nullptr);
    dialogs_.push_back(dialog);
    return dialog;
  }
  static void post(const char* name) { ns::NotificationCenter::defaultCenter().postNotification(name); }

  ns::Ref<FBSession> facebook_;
  std::vector<ns::Ref<ZDFBDialog>> dialogs_;
};

TEST_F(FacebookDialogPlacement, OnALargeScreenInLandscapeTheDialogIsNarrowAndShiftedInOrientationThree) {
  ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0);
  for (int orientation : {3, 4}) {
    SCOPED_TRACE(orientation);
    ZuraDuzav::setDashboardOrientation(orientation);
    // A plain login dialog on the same screen and in the same orientation gives the baseline, so
    // the expectations are differences from it and not fixed coordinates.
    auto plain = ns::make<FBLoginDialog>(facebook_.get());
    plain->show();
    const ui::Rect base = placed(*plain);
    plain->dismissWithSuccess(false, false);
    const ui::Rect fitted = placed(*show());
    EXPECT_EQ(fitted.size.width, ZDFBDialog::kLandscapeWidth);
    EXPECT_EQ(fitted.size.height, base.size.height);
    EXPECT_EQ(fitted.origin.y, base.origin.y);
    EXPECT_EQ(fitted.origin.x, base.origin.x + (orientation == 3 ? 50 : 0));
  }
}

TEST_F(FacebookDialogPlacement, TheKeyboardMovesTheDialogOnceEachWayByTheOrientationTable) {
  ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0);
  struct Case {
    int orientation;
    double dx, dy;
  };
  for (const Case& c : {Case{1, 0, -150}, Case{2, 0, 150}, Case{3, 150, 0}, Case{4, -150, 0}}) {
    SCOPED_TRACE(c.orientation);
    ZuraDuzav::setDashboardOrientation(c.orientation);
    auto dialog = show();
    const ui::Rect start = placed(*dialog);
    post(ui::Keyboard::kWillShowNotification);
    // The second notification must add nothing: in orientation 1 the dialog ends 150 higher, not
    // 300.
    post(ui::Keyboard::kWillShowNotification);
    const ui::Rect up = placed(*dialog);
    EXPECT_TRUE(dialog->isSlidUp());
    EXPECT_EQ(up.origin.x, start.origin.x + c.dx);
    EXPECT_EQ(up.origin.y, start.origin.y + c.dy);
    EXPECT_EQ(up.size, start.size);
    // One hide undoes the slide although show was posted twice, so the move is a state and not a
    // count.
    post(ui::Keyboard::kWillHideNotification);
    EXPECT_EQ(placed(*dialog), start);
    EXPECT_FALSE(dialog->isSlidUp());
    dialog->dismissWithSuccess(false, false);
  }
}

TEST_F(FacebookDialogPlacement, APhoneKeepsTheDialogsOwnKeyboardHandling) {
  // The screen is not enlarged here, which makes this the phone case. The status bar is turned
  // along with the dashboard, unlike in the large-screen tests.
  ZuraDuzav::setDashboardOrientation(3);
  ui::StatusBar::shared().setOrientation(3, false);
  auto plain = ns::make<FBLoginDialog>(facebook_.get());
  plain->show();
  const ui::Rect base = placed(*plain);
  plain->dismissWithSuccess(false, false);
  auto dialog = show();
  EXPECT_EQ(placed(*dialog), base);
  // Taken before the keyboard shows, so the last check can prove that hiding it restores the whole
  // frame and not just the width.
  const ui::Rect web = dialog->webView().frame();
  post(ui::Keyboard::kWillShowNotification);
  EXPECT_EQ(placed(*dialog), base) << "not moved";
  EXPECT_FALSE(dialog->isSlidUp());
  EXPECT_EQ(dialog->webView().frame().size.width, web.size.width + 40) << "the web view grows instead";
  post(ui::Keyboard::kWillHideNotification);
  EXPECT_EQ(dialog->webView().frame(), web);
}

}  // namespace
