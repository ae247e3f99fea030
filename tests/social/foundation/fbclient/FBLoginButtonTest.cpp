// The Facebook login button: its image by connection, style and highlight, its accessibility text,
// following logins and logouts made elsewhere, and its tap.
#include <gtest/gtest.h>

#include "platform/ui/views/Window.h"
#include "social/foundation/fbclient/FBLoginButton.h"
#include "social/foundation/fbclient/FBLoginDialog.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"

namespace {

using fb_test::FBFixture;

class FBLoginButtonTest : public FBFixture {
 protected:
  void SetUp() override {
    FBFixture::SetUp();
    session_ =
        FBSession::sessionForApplicationWithProxy("api-key", "http://127.0.0.1:1/get_session", nullptr);
  }
  void TearDown() override {
    session_.reset();
    FBFixture::TearDown();
  }
  ns::Ref<FBSession> session_;
};

TEST_F(FBLoginButtonTest, ImageFollowsConnectionStyleAndHighlight) {
  struct Case {
    bool connected;
    int style;
    bool highlighted;
    std::optional<std::string> image;
  };
  const Case cases[] = {
      {false, 0, false, "login.png"},  {false, 0, true, "login_down.png"},
      {false, 1, false, "login2.png"}, {false, 1, true, "login2_down.png"},
      {true, 0, false, "logout.png"},  {true, 1, true, "logout_down.png"},
      {false, 2, false, std::nullopt},
  };
  auto button = ns::make<FBLoginButton>();
  ASSERT_EQ(button->session(), session_) << "the shared session";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image.value_or("none"));
    if (c.connected) {
      session_->begin(8, "key", "secret", std::nullopt);
    } else {
      session_->logout();
    }
    button->setStyle(c.style);
    button->setHighlighted(c.highlighted);
    const auto expected =
        c.image ? std::optional<std::string>("FBClient.bundle/images/" + *c.image) : std::nullopt;
    EXPECT_EQ(button->imageName(), expected);
    EXPECT_EQ(button->accessibilityLabel(), c.connected ? "Disconnect from Facebook" : "Connect to Facebook");
  }
}

TEST_F(FBLoginButtonTest, FollowsALogoutDoneElsewhereAndLogsOutWhenTapped) {
  auto button = ns::make<FBLoginButton>();
  session_->begin(8, "key", "secret", std::nullopt);
  session_->resume();
  EXPECT_EQ(button->imageName(), "FBClient.bundle/images/logout.png");
  session_->logout();
  EXPECT_EQ(button->imageName(), "FBClient.bundle/images/login.png");

  session_->begin(8, "key", "secret", std::nullopt);
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_FALSE(session_->isConnected());
  EXPECT_EQ(button->imageName(), "FBClient.bundle/images/login.png");

  // Another session: the old one's logins no longer reach the button.
  auto other = FBSession::sessionForApplication("k", "s", nullptr);
  button->setSession(other);
  EXPECT_TRUE(session_->delegates().empty());
  EXPECT_EQ(other->delegates().size(), 1u);
}

TEST_F(FBLoginButtonTest, TappedWhileNotConnectedItShowsTheLoginDialog) {
  auto window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  window->makeKeyAndVisible();
  auto button = ns::make<FBLoginButton>();
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_EQ(window->subviews().size(), 1u);
  auto* dialog = dynamic_cast<FBLoginDialog*>(window->subviews()[0].get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->session(), session_);
  dialog->dismissWithSuccess(false, false);
}

}  // namespace
