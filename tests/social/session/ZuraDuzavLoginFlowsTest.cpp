// The flows the request road and the services hand to the facade, against the stand-in: a 430
// reply's extended-credential pages (Twitter first, then Facebook, each form signed, the held request
// sent again once), what they show of the notice, how they fail, and the permission page for a
// social post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/TextField.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/account/ZDFacebookExtendedCredentialController.h"
#include "social/pages/account/ZDTwitterExtendedCredentialController.h"
#include "social/pages/common/ZDSocialNotificationController.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDUsersCredential.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

constexpr const char* kEmptyResources = "<?xml version=\"1.0\"?><resources/>";
constexpr const char* kCredentialsPath = "/extended_credentials.xml";
constexpr const char* kBothCredentials =
    "<errors><TwitterCredential>extended_credentials</TwitterCredential>"
    "<FbconnectCredential>extended_credentials</FbconnectCredential></errors>";
constexpr uint64_t kFacebookUid = 12345678901234ULL;

class LoginFlows : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    setReachable(true);
  }
  void TearDown() override {
    dismissAlerts();
    if (facebook_) facebook_->logout();
    facebook_ = nullptr;
    SessionFixture::TearDown();
  }

  static ns::Ref<ZDXmlDocument> reply(const std::string& errors) {
    return ZDXmlDocument::xmlDocumentWithString("<errors>" + errors + "</errors>");
  }

  template <typename Page>
  static Page* shownPage() {
    return root() != nullptr ? dynamic_cast<Page*>(root()->contentController()) : nullptr;
  }

  // Waits until the page of the class is the root's content, then lets its transition end.
  template <typename Page>
  Page* waitForPage() {
    if (!waitFor([this] {
          advance(0.1);
          return shownPage<Page>() != nullptr;
        }))
      return nullptr;
    advance(0.6);
    return shownPage<Page>();
  }

  // A Facebook session that has logged in, as the login dialog leaves it.
  FBSession& facebookSession() {
    facebook_ = FBSession::sessionForApplicationWithProxy("fb-key", "http://127.0.0.1:1/get_session", nullptr);
    facebook_->begin(kFacebookUid, "fb-session-key", "fb-session-secret", std::nullopt);
    return *facebook_;
  }

  // Sends a POST "tickers.xml" whose notice carries the user data.
  void sendTickersRequest(ns::Ref<ns::Object> noticeUserData) {
    ns::Ref<ZDNotificationData> notice = ZDNotificationData::dataWithText("Posting", 1);
    notice->setNotificationUserData(std::move(noticeUserData));
    ASSERT_TRUE(service_->_performAction("tickers.xml", {}, "POST", recorder_->success(), recorder_->failure(), 0,
                                         notice));
  }

  ns::Ref<FBSession> facebook_;
};

TEST_F(LoginFlows, AReplyAskingForBothNetworksAsksTwitterThenFacebookSignedAndSendsTheHeldRequestOnce) {
  ns::Ref<ZDSocialNotification> post = ZDSocialNotification::withText("I scored a bender!");
  post->setImageUrl(server_.baseUrl() + "/post.png");
  script("POST", "/tickers.xml", 430, kBothCredentials);
  sendTickersRequest(post);
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});

  ZDTwitterExtendedCredentialController* twitter = waitForPage<ZDTwitterExtendedCredentialController>();
  ASSERT_NE(twitter, nullptr);
  EXPECT_FALSE(twitter->notificationText()->isHidden());
  EXPECT_EQ(twitter->notificationText()->text(), "I scored a bender!");
  EXPECT_FALSE(twitter->notificationImage()->isHidden());
  EXPECT_EQ(twitter->notificationImage()->imageUrl(), post->imageUrl());
  auto* password = dynamic_cast<ui::TextField*>(twitter->view().viewWithTag(1));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->isSecureTextEntry());
  password->setText("tw-secret");
  script("POST", kCredentialsPath, 200, kEmptyResources);
  twitter->onSubmitForm(nullptr);
  EXPECT_FALSE(twitter->loadingView()->isHidden());

  ZDFacebookExtendedCredentialController* facebook = waitForPage<ZDFacebookExtendedCredentialController>();
  ASSERT_NE(facebook, nullptr);
  ASSERT_EQ(requestsTo(kCredentialsPath).size(), 1u);
  const standin::RecordedRequest twitterForm = requestsTo(kCredentialsPath).front();
  EXPECT_EQ(twitterForm.method, "POST");
  EXPECT_EQ(twitterForm.signatureOutcome, "ok");
  EXPECT_EQ(road_test::ownParameters(twitterForm),
            (standin::NameValueList{{"credential[password]", "tw-secret"}, {"credential_type", "twitter"}}));
  EXPECT_EQ(requestsTo("/tickers.xml").size(), 1u) << "the Twitter page held no request";
  EXPECT_EQ(facebook->notificationText()->text(), "I scored a bender!");

  // The page waits for the button; then the login, then the permission dialog.
  EXPECT_EQ(facebook->loginDialog(), nullptr);
  facebook->login();
  ASSERT_NE(facebook->loginDialog(), nullptr);
  facebook->sessionDidLogin(facebookSession(), kFacebookUid);
  EXPECT_EQ(facebook->loginDialog(), nullptr);
  ASSERT_NE(facebook->permissionDialog(), nullptr);
  EXPECT_EQ(facebook->permissionDialog()->permission(), "publish_stream");

  script("POST", kCredentialsPath, 200, kEmptyResources);
  script("POST", "/tickers.xml", 200, kEmptyResources);
  facebook->dialogDidSucceed(*facebook->permissionDialog());
  EXPECT_FALSE(facebook->customLoadingView()->isHidden());
  ASSERT_TRUE(waitForCaller(2));
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"failure", "success"}));
  ASSERT_EQ(requestsTo(kCredentialsPath).size(), 2u);
  const standin::RecordedRequest facebookForm = requestsTo(kCredentialsPath).back();
  EXPECT_EQ(facebookForm.signatureOutcome, "ok") << "granting a permission proves a signed-in player";
  EXPECT_EQ(road_test::ownParameters(facebookForm),
            (standin::NameValueList{{"udid", ZDDeviceIdentifier::uniqueIdentifier()},
                                    {"credential_type", "fbconnect"},
                                    {"credential[fbuid]", "12345678901234"},
                                    {"credential[session_key]", "fb-session-key"},
                                    {"credential[has_extended_credentials]", "true"}}));
  EXPECT_TRUE(facebook->customLoadingView()->isHidden());
  pumpFor(0.3);
  advance(1.0);
  EXPECT_EQ(requestsTo("/tickers.xml").size(), 2u) << "sent again exactly once";
}

TEST_F(LoginFlows, TheFacebookFormNeverGoesOutWithoutThePlayersToken) {
  ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(
      nullptr, *reply("<FbconnectCredential>extended_credentials</FbconnectCredential>"), nullptr);
  auto* facebook = waitForPage<ZDFacebookExtendedCredentialController>();
  ASSERT_NE(facebook, nullptr);
  facebook->login();
  facebook->sessionDidLogin(facebookSession(), kFacebookUid);
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  script("POST", kCredentialsPath, 200, kEmptyResources);
  facebook->dialogDidSucceed(*facebook->permissionDialog());
  pumpFor(0.5);
  for (const standin::RecordedRequest& sent : requestsTo(kCredentialsPath)) {
    EXPECT_TRUE(sent.parameter("oauth_token").has_value()) << "a permission is only granted to a signed-in player";
  }
}

TEST_F(LoginFlows, WithoutASocialNotificationNeitherPageShowsAPictureOrText) {
  for (const ns::Ref<ns::Object>& userData : {ns::Ref<ns::Object>(), ns::make<ns::Object>()}) {
    SCOPED_TRACE(userData ? "other user data" : "none");
    ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(nullptr, *ZDXmlDocument::xmlDocumentWithString(kBothCredentials),
                                                          userData);
    auto* twitter = waitForPage<ZDTwitterExtendedCredentialController>();
    ASSERT_NE(twitter, nullptr);
    EXPECT_TRUE(twitter->notificationImage()->isHidden());
    EXPECT_TRUE(twitter->notificationText()->isHidden());
    ns::Ref<ZDFacebookExtendedCredentialController> facebook = ZDFacebookExtendedCredentialController::page();
    facebook->setSocialNotification(userData);
    facebook->view();
    facebook->viewWillAppear(false);
    EXPECT_TRUE(facebook->notificationImage()->isHidden());
    EXPECT_TRUE(facebook->notificationText()->isHidden());
    ZuraDuzav::dismissDashboard();
    advance(1.0);
  }
}

TEST_F(LoginFlows, AFailedStepLeavesThePageOpenForAnotherTry) {
  ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(
      nullptr, *reply("<FbconnectCredential>extended_credentials</FbconnectCredential>"), nullptr);
  auto* facebook = waitForPage<ZDFacebookExtendedCredentialController>();
  ASSERT_NE(facebook, nullptr);

  // A cancelled login and a failed one close the dialog and leave the page.
  facebook->login();
  facebook->dialogDidCancel(*facebook->loginDialog());
  EXPECT_EQ(facebook->loginDialog(), nullptr);
  facebook->login();
  facebook->dialogDidFailWithError(*facebook->loginDialog(), ns::Error{"facebook", 3, "No connection."});
  EXPECT_EQ(facebook->loginDialog(), nullptr);
  ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->title(), "Facebook Connect Error");
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), "No connection.");
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->buttonTitleAtIndex(0), "Ok");
  ui::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);

  // A cancelled permission dialog sends nothing.
  facebook->login();
  facebook->sessionDidLogin(facebookSession(), kFacebookUid);
  ASSERT_NE(facebook->permissionDialog(), nullptr);
  facebook->dialogDidCancel(*facebook->permissionDialog());
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo(kCredentialsPath).empty());

  // A refused form: an alert, and the page stays for another login.
  script("POST", kCredentialsPath, 422,
         "<?xml version=\"1.0\"?><errors><error><field>credential</field><reason>was refused</reason></error></errors>");
  dismissAlerts();
  facebook->dialogDidSucceed(*facebook->permissionDialog());
  // The form's own alert, not the offline permission page's.
  ASSERT_TRUE(waitFor([] {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) {
      if (alert->title() != "Facebook Connect Error") return true;
    }
    return false;
  }));
  EXPECT_EQ(requestsTo(kCredentialsPath).size(), 1u);
  advance(1.0);
  EXPECT_EQ(shownPage<ZDFacebookExtendedCredentialController>(), facebook) << "the page stays";
}

TEST_F(LoginFlows, ARefusedTwitterPasswordHidesTheLoadingViewAndKeepsThePage) {
  ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(
      nullptr, *reply("<TwitterCredential>extended_credentials</TwitterCredential>"), nullptr);
  auto* twitter = waitForPage<ZDTwitterExtendedCredentialController>();
  ASSERT_NE(twitter, nullptr);
  EXPECT_TRUE(twitter->loadingView()->isHidden());
  script("POST", kCredentialsPath, 422,
         "<?xml version=\"1.0\"?><errors><error><field>password</field><reason>is wrong</reason></error></errors>");
  dynamic_cast<ui::TextField&>(*twitter->view().viewWithTag(1)).setText("not-it");
  twitter->onSubmitForm(nullptr);
  EXPECT_FALSE(twitter->loadingView()->isHidden());
  ASSERT_TRUE(waitFor([] { return !ui::AlertView::visibleAlerts().empty(); }));
  EXPECT_TRUE(twitter->loadingView()->isHidden());
  EXPECT_EQ(shownPage<ZDTwitterExtendedCredentialController>(), twitter);
}

TEST_F(LoginFlows, ThePermissionPageShowsOneIconPerLinkedNetwork) {
  auto twitter = ns::make<ZDUsersCredential>();
  twitter->setCredentialType("twitter");
  auto facebook = ns::make<ZDUsersCredential>();
  facebook->setCredentialType("fbconnect");
  ZuraDuzav::launchRequestUserPermissionForSocialNotification(ZDSocialNotification::withText("Scored!"),
                                                              ns::Array{ns::Value(twitter), ns::Value(facebook)});
  ASSERT_NE(root(), nullptr);
  auto* page = dynamic_cast<ZDSocialNotificationController*>(root()->contentController());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->socialNotification(), nullptr);
  EXPECT_EQ(page->socialNotification()->text(), "Scored!");
  ASSERT_NE(page->networkIcon1(), nullptr);
  ASSERT_NE(page->networkIcon2(), nullptr);
  EXPECT_FALSE(page->networkIcon1()->isHidden());
  EXPECT_FALSE(page->networkIcon2()->isHidden());
}

}  // namespace
