// The account set-up pages against the stand-in: e-mail sign-in (unsigned session, local
// credentials dropped, bootstrap, signed-in page), adding a credential (signed, completion pages,
// popping back past the set-up pages), the completion delegate winning over any page, the network
// chooser's buttons, the settings row's allowed method, a failed account creation, and a picture of
// the e-mail page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat/system/ExternalBrowser.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/Compositor.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/account/ZDHttpCredentialsCreateController.h"
#include "social/pages/account/ZDUsersCredentialCell.h"
#include "social/pages/firstrun/ZDFacebookAccountLoginController.h"
#include "social/pages/firstrun/ZDSelectAccountTypeController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/firstrun/ZDUIInvisibleKeyboardTrap.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/mypage/ZDUserSettingPushController.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// A well-formed reply that holds no resources. It is enough for a form to count as accepted, and
// it carries no data, so whatever a page shows afterwards has to come from elsewhere.
constexpr const char* kEmptyReply = "<?xml version=\"1.0\"?><resources/>";

// A page outside the account flow, such as a settings page.
class PlainPage final : public ui::ViewController {};

// Counts the runs of a delegate.
class Runs final : public ns::Object, public ZDCallbackable {
 public:
  // Answers true at any time, so a run is not missed on account of this object's own state.
  bool canReceiveCallbacksNow() override { return true; }
  // Both arguments are ignored, since the tests ask whether and how often the delegate ran, not
  // what it was given.
  void ran(const ns::Value&, const ns::Value&) { ++count; }
  ZDDelegate delegate() { return ZDDelegate(this, &Runs::ran); }
  int count = 0;
};

class AccountSetupPages : public SessionFixture {
 protected:
  // Alerts are dismissed and the window and the fixture let go of the stack first, so that the
  // pages are not left on show while the base class takes down what it set up.
  void TearDown() override {
    dismissAlerts();
    window_->setRootViewController(nullptr);
    stack_ = nullptr;
    SessionFixture::TearDown();
  }

  // A stack in the window: the root page, then the pages given, each pushed without animation.
  void showStack(const std::vector<ns::Ref<ui::ViewController>>& pages) {
    // The root is a page of the fixture's own, so a stack always has one page more than the caller
    // passed. The page counts in the tests include it: one form on its own gives two.
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::make<PlainPage>());
    window_->setRootViewController(stack_);
    for (const ns::Ref<ui::ViewController>& page : pages) stack_->pushViewController(page, false);
    // The top page must have appeared before a test goes on, because some behaviour starts at that
    // point, such as the Facebook page opening its login.
    ASSERT_EQ(stack_->topViewController()->appearanceState(), ui::AppearanceState::Appeared);
  }

  template <typename Page>
  static ns::Ref<Page> load(const std::string& name) {
    // The first reference keeps the page alive during the cast. A page of another type gives an
    // empty reference, which callers can test for.
    ns::Ref<ui::ViewController> page = ZDControllerLoader::load(name);
    return ns::Ref<Page>(dynamic_cast<Page*>(page.get()));
  }

  // Tags are counted per page, so a number has no meaning without its page: tag 2 is the password
  // on the e-mail sign-in page but the e-mail address on the page that adds an e-mail credential.
  static ui::TextField& fieldTagged(ui::ViewController& page, int tag) {
    auto* field = dynamic_cast<ui::TextField*>(page.view().viewWithTag(tag));
    EXPECT_NE(field, nullptr) << "tag " << tag;
    return *field;
  }

  // The top page once it is a message page and its push has finished.
  ZDShowMessageAndReturnController* waitForMessagePage() {
    ZDShowMessageAndReturnController* page = nullptr;
    waitFor([&] {
      // Animations follow the test clock, so each poll has to move it on, or the push would not
      // end and the wait would run out. The pointer is set anew in each poll and is null if
      // another page is on top at the last one.
      advance(0.05);
      page = dynamic_cast<ZDShowMessageAndReturnController*>(stack_->topViewController());
      return page != nullptr && !stack_->isTransitioning();
    });
    return page;
  }

  // Lets the stack's animated push or pop end.
  bool settled() {
    // One step of a full second, meant to outlast a push or pop; the result is false if the stack
    // is still moving after it.
    advance(1.0);
    return !stack_->isTransitioning();
  }

  // The fixture's own reference to the stack on show. It is replaced by each showStack and emptied
  // in TearDown.
  ns::Ref<ui::NavigationController> stack_;
};

TEST_F(AccountSetupPages, EmailSignInSendsAnUnsignedSessionThenBootstrapsWithoutTheOldTokenAndSaysWhoIsIn) {
  withAccount();
  setReachable(true);
  server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
  script("POST", "/session.xml", 200, kEmptyReply);
  std::vector<std::string> logged;
  // The sink collects the log lines of the whole test, so the last check can look through them for
  // the password. It searches for "s3cret", the beginning of the typed "s3cret-pw", and so also
  // finds a line that was cut short.
  plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { logged.emplace_back(line); });
  auto page = load<ZDZuraDuzavAccountLoginController>("ZuraDuzavAccountLogin");
  ASSERT_TRUE(page);
  showStack({page});
  EXPECT_FALSE(fieldTagged(*page, 1).isSecureTextEntry());
  EXPECT_TRUE(fieldTagged(*page, 2).isSecureTextEntry());
  // "Log In" with nothing typed names the blank fields and sends nothing.
  fieldTagged(*page, 1).setText("");
  // Both fields are emptied explicitly, so the refusal does not depend on what the page may have
  // filled in by itself.
  fieldTagged(*page, 2).setText("");
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(waitFor([] { return !ui::AlertView::visibleAlerts().empty(); }));
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(),
            "- email: can't be blank\n- password: can't be blank\n");
  ui::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);
  // A request is sent through the run loop, so the loop gets a moment to run before the absence of
  // one is taken as proof.
  pumpFor(0.2);
  EXPECT_TRUE(requestsEndingWith("/session.xml").empty());
  fieldTagged(*page, 1).setText("kim@example.org");
  fieldTagged(*page, 2).setText("s3cret-pw");

  page->onSubmitForm(nullptr);
  ZDShowMessageAndReturnController* done = waitForMessagePage();
  ASSERT_NE(done, nullptr);

  ASSERT_EQ(requestsEndingWith("/session.xml").size(), 1u);
  const standin::RecordedRequest session = requestsEndingWith("/session.xml").front();
  EXPECT_EQ(session.method, "POST");
  // The list is compared in order: the form's own fields first, then the device id and the
  // credential type.
  EXPECT_EQ(road_test::ownParameters(session), (standin::NameValueList{{"credential[email]", "kim@example.org"},
                                                                        {"credential[password]", "s3cret-pw"},
                                                                        {"udid", ZDDeviceIdentifier::uniqueIdentifier()},
                                                                        {"credential_type", "http_basic"}}));
  EXPECT_EQ(session.signatureOutcome, "ok");
  ASSERT_EQ(requestsEndingWith("/bootstrap.xml").size(), 1u);
  // The device was given an account at the start of the test, so a token that had been kept would
  // show up in this request.
  EXPECT_EQ(requestsEndingWith("/bootstrap.xml").front().parameter("oauth_token"), std::nullopt)
      << "the local credentials are dropped before the bootstrap";
  // The name was not typed into the form and the session reply is empty, so it can only have come
  // with the bootstrap.
  EXPECT_EQ(done->messageLabel()->text(), "You are now logged into ZuraDuzav as:\n Kicker 1001");
  EXPECT_EQ(done->messageTitleLabel()->text(), "Switch Accounts");
  // With no back button the player leaves by Continue, which decides how far back the stack goes.
  EXPECT_TRUE(done->navigationItem().hidesBackButton());
  for (const std::string& line : logged) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

// One page adding a credential: how it is made ready, its fields, what it must send and the page
// that follows.
struct AddingCase {
  const char* pageName;
  // Run after loading and before the page is shown, so the page is already in its adding mode when
  // it appears.
  std::function<void(ui::ViewController&)> prepare;
  std::vector<std::pair<int, std::string>> fields;
  // The fields that must hide their text. A tag that is filled in but not listed here must show
  // it, so both kinds are checked.
  std::vector<int> secureTags;
  // The complete form in the order sent; one parameter too many fails the case just as a missing
  // one does.
  standin::NameValueList sent;
  // The title belongs to the message page as a controller, while the next member is the heading
  // drawn inside the page.
  const char* title;
  const char* titleLabel;
  const char* message;
  // A function and not a value, because the mark has to be read after the form was accepted, not
  // when the table is built.
  std::function<bool()> credentialMarked;
};

TEST_F(AccountSetupPages, AddingACredentialSendsASignedFormMarksTheAccountAndItsPageReturnsPastTheSetUpPages) {
  const std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  const AddingCase cases[] = {
      {"HttpCredentialsCreate",
       [](ui::ViewController& page) { dynamic_cast<ZDAccountSetupBaseController&>(page).setAddingAdditionalCredential(true); },
       {{2, "kim@example.org"}, {3, "pw-one"}, {4, "pw-one"}},
       {3, 4},
       {{"credential[email]", "kim@example.org"},
        {"credential[password]", "pw-one"},
        {"credential[password_confirmation]", "pw-one"},
        {"udid", udid},
        {"credential_type", "http_basic"}},
       "Account Secured",
       "Secure Account",
       "Your account is secured! You may now login from any device.",
       [] { return ZuraDuzav::loggedInUserHasHttpBasicCredential(); }},
      {"TwitterAccountLogin",
       [](ui::ViewController& page) {
         // As a settings row asks for it: by name, through the page's allowed methods.
         dynamic_cast<ZDPageSelectors&>(page).allowedSelectors().at("setupForConnectTwitter")();
         // The view is asked for first, so that the switch exists when it is turned off. Off is
         // sent as "0"; the Facebook form in a later test leaves its switch alone and sends "1".
         page.view();
         dynamic_cast<ZDTwitterAccountLoginController&>(page).streamIntegrationSwitch()->setOn(false);
       },
       {{1, "kimkicks"}, {2, "tw-pass"}},
       {2},
       {{"credential[username]", "kimkicks"},
        {"credential[password]", "tw-pass"},
        {"udid", udid},
        {"credential_type", "twitter"},
        {"enable_stream_integration", "0"}},
       "Finding Friends",
       "Connected to Twitter",
       "Your ZuraDuzav and Twitter accounts are now connected! Everyone you're following who has an ZuraDuzav "
       "account will be added to your My Friends list.",
       [] { return ZuraDuzav::loggedInUserHasTwitterCredential(); }},
  };
  withAccount();
  setReachable(true);
  for (const AddingCase& test : cases) {
    SCOPED_TRACE(test.pageName);
    // The mark is cleared for each case; otherwise the first case would leave it set and the
    // second would pass its check without doing anything.
    ZuraDuzav::setLoggedInUserHasNonDeviceCredential(false);
    server_.clearRequests();
    script("POST", "/users_credentials.xml", 200, kEmptyReply);
    ns::Ref<ui::ViewController> page = ZDControllerLoader::load(test.pageName);
    ASSERT_TRUE(page);
    test.prepare(*page);
    auto profile = ns::make<PlainPage>();
    // A chooser between the profile page and the form: both are set-up pages, passed over on return.
    showStack({profile, ZDControllerLoader::load("SelectAccountType"), page});
    for (const auto& [tag, text] : test.fields) {
      fieldTagged(*page, tag).setText(text);
      // The expected value is worked out from the list: for the e-mail credential, tags 3 and 4
      // are found in it and must be secure, while tag 2 is not found and must be plain.
      EXPECT_EQ(fieldTagged(*page, tag).isSecureTextEntry(),
                std::find(test.secureTags.begin(), test.secureTags.end(), tag) != test.secureTags.end())
          << "tag " << tag;
    }

    dynamic_cast<ZDFormControllerHelper&>(*page).onSubmitForm(nullptr);
    ZDShowMessageAndReturnController* done = waitForMessagePage();
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(requestsEndingWith("/users_credentials.xml").size(), 1u);
    const standin::RecordedRequest request = requestsEndingWith("/users_credentials.xml").front();
    EXPECT_EQ(road_test::ownParameters(request), test.sent);
    EXPECT_EQ(request.signatureOutcome, "ok");
    // A credential is added to the account on the device, so the request goes out under that
    // account's token. The sign-in form, in contrast, sends none.
    EXPECT_EQ(request.parameter("oauth_token"), std::optional<std::string>(road_test::kAccessToken));
    EXPECT_TRUE(requestsEndingWith("/bootstrap.xml").empty()) << "adding never signs in again";
    EXPECT_TRUE(ZuraDuzav::loggedInUserHasNonDeviceCredential());
    EXPECT_TRUE(test.credentialMarked());
    EXPECT_EQ(done->title(), test.title);
    EXPECT_EQ(done->messageTitleLabel()->text(), test.titleLabel);
    EXPECT_EQ(done->messageLabel()->text(), test.message);
    EXPECT_TRUE(done->navigationItem().hidesBackButton());

    // The stack now holds root, profile, chooser, form and message. Continue takes off the last
    // three and stops at the profile page, the first one below that is not part of the set-up.
    done->clickedContinue();
    EXPECT_EQ(stack_->topViewController(), profile.get());
  }
}

TEST_F(AccountSetupPages, ACompletionDelegateAloneDecidesWhatFollowsASignIn) {
  approve();
  setReachable(true);
  script("POST", "/session.xml", 200, kEmptyReply);
  auto runs = ns::make<Runs>();
  auto page = load<ZDZuraDuzavAccountLoginController>("ZuraDuzavAccountLogin");
  // The delegate is set before the form is sent and takes the place of the message page that would
  // otherwise follow.
  page->setCompletionDelegate(runs->delegate());
  showStack({page});
  fieldTagged(*page, 1).setText("kim@example.org");
  fieldTagged(*page, 2).setText("goal1");
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(waitFor([&] { return runs->count > 0; }));
  ASSERT_EQ(requestsEndingWith("/session.xml").size(), 1u);
  EXPECT_EQ(requestsEndingWith("/session.xml").front().parameter("oauth_token"), std::nullopt)
      << "signing in needs no account on the device";
  // The wait above ends at the first run. This pause leaves room for a second run or a late push,
  // either of which the checks below would catch.
  pumpFor(0.2);
  EXPECT_EQ(runs->count, 1);
  EXPECT_EQ(stack_->topViewController(), page.get()) << "nothing pushed, nothing popped";
  // Two pages are the root and the form itself.
  EXPECT_EQ(stack_->viewControllers().size(), 2u);
}

TEST_F(AccountSetupPages, LeavingTheFlowPopsToTheFirstPageBelowTheSetUpPagesOrToTheRoot) {
  struct Case {
    bool withProfilePage;
    bool adding;
    size_t pagesLeft;
  };
  // In the first case the stack is root, profile, chooser and form, and leaving stops at the
  // profile: two pages. In the second no ordinary page lies between, so the root is left. In the
  // third a profile page is there, but a sign-in goes to the root all the same.
  for (const Case& test : {Case{true, true, 2}, Case{false, true, 1}, Case{true, false, 1}}) {
    SCOPED_TRACE(testing::Message() << "profile " << test.withProfilePage << " adding " << test.adding);
    auto twitter = load<ZDTwitterAccountLoginController>("TwitterAccountLogin");
    twitter->setAddingAdditionalCredential(test.adding);
    std::vector<ns::Ref<ui::ViewController>> pages;
    if (test.withProfilePage) pages.push_back(ns::make<PlainPage>());
    pages.push_back(ZDControllerLoader::load("SelectAccountType"));
    pages.push_back(twitter);
    showStack(pages);
    twitter->popOutOfAccountFlow();
    ASSERT_TRUE(settled());
    EXPECT_EQ(stack_->viewControllers().size(), test.pagesLeft);
    // Whichever case ran, the page left on top must not be one of the set-up pages.
    EXPECT_EQ(dynamic_cast<ZDAccountSetupBaseController*>(stack_->topViewController()), nullptr);
  }
}

TEST_F(AccountSetupPages, TheFacebookFormSendsTheLoggedInIdAndSessionKeyOrZeroAndNothingWithoutASession) {
  struct Case {
    // Whether the page is handed a Facebook session before the form is sent. Without one the form
    // still goes out, with "0" as the user id and an empty session key.
    bool adding;
    bool loggedIn;
    const char* path;
    standin::NameValueList sent;
    const char* titleLabel;
  };
  const std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  const Case cases[] = {
      {false,
       false,
       "/session.xml",
       {{"udid", udid}, {"credential_type", "fbconnect"}, {"credential[fbuid]", "0"}, {"credential[session_key]", ""}},
       "Switch Accounts"},
      {true,
       true,
       "/users_credentials.xml",
       {{"udid", udid},
        {"credential_type", "fbconnect"},
        {"credential[fbuid]", "12345678901234"},
        {"credential[session_key]", "fb-session-key"},
        {"enable_stream_integration", "1"}},
       "Connected to Facebook"},
  };
  withAccount();
  setReachable(true);
  server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    server_.clearRequests();
    script("POST", test.path, 200, kEmptyReply);
    auto page = load<ZDFacebookAccountLoginController>("FacebookAccountLogin");
    ASSERT_TRUE(page);
    // Must be set before the page is shown, since appearing is what opens the login dialog. The
    // session is given to the page by hand below instead.
    page->setSkipLoginOnAppear(true);
    page->setAddingAdditionalCredential(test.adding);
    showStack({page});
    ASSERT_EQ(page->loginDialog(), nullptr);
    // The switch is offered when a credential is added and hidden at sign-in, which is why the
    // first case expects no enable_stream_integration among its parameters.
    EXPECT_EQ(page->streamIntegrationSwitch()->isHidden(), !test.adding);
    ns::Ref<FBSession> facebook;
    if (test.loggedIn) {
      facebook = FBSession::sessionForApplicationWithProxy("fb-key", "http://127.0.0.1:1/get_session", nullptr);
      // The session is started directly and the page is then told of the login, so no dialog and
      // no answer from the proxy address are needed. The id is larger than 4294967295, the most
      // that 32 bits can hold, so it shows that no digits are lost on the way to the form.
      facebook->begin(12345678901234ULL, "fb-session-key", "fb-session-secret", std::nullopt);
      page->sessionDidLogin(*facebook, 12345678901234ULL);
    }
    page->onSubmitForm(nullptr);
    ZDShowMessageAndReturnController* done = waitForMessagePage();
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(requestsEndingWith(test.path).size(), 1u);
    const standin::RecordedRequest request = requestsEndingWith(test.path).front();
    EXPECT_EQ(road_test::ownParameters(request), test.sent);
    EXPECT_EQ(request.signatureOutcome, "ok");
    // A sign-in has to fetch the account it leads to and so bootstraps once. Adding stays with the
    // present account and does not.
    EXPECT_EQ(requestsEndingWith("/bootstrap.xml").size(), test.adding ? 0u : 1u);
    EXPECT_EQ(done->messageTitleLabel()->text(), test.titleLabel);
    // After a sign-in the bootstrap's reply says which credentials the account has.
    if (test.adding) {
      EXPECT_TRUE(ZuraDuzav::loggedInUserHasFbconnectCredential());
      EXPECT_EQ(done->title(), "Finding Friends");
    }
    // Ends the session started above, so that a logged-in Facebook user is not carried over into
    // what runs next.
    if (facebook) facebook->logout();
  }
}

TEST_F(AccountSetupPages, TheFacebookPageOpensTheLoginFromTheSettingsAndLeavesOnADialogError) {
  // setSetting takes the value first and the key second.
  ZDSettings::Instance()->setSetting("fb-key-from-settings", "facebook-application-key");
  ZDSettings::Instance()->setSetting("http://127.0.0.1:1/", "facebook-callback-url");
  std::vector<std::string> opened;
  // The handler keeps a reference to the local list, so it has to be removed before the test
  // returns. Answering true reports the address as opened.
  plat::ExternalBrowser::setHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto page = load<ZDFacebookAccountLoginController>("FacebookAccountLogin");
  showStack({page});
  ASSERT_NE(page->loginDialog(), nullptr) << "appearing opens the login";
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  ASSERT_NE(page->fbSession(), nullptr);
  EXPECT_EQ(page->fbSession()->apiKey(), "fb-key-from-settings");
  // The path is added to the callback address from the settings, whose closing slash serves as the
  // separator.
  EXPECT_EQ(page->fbSession()->getSessionProxy(), std::optional<std::string>("http://127.0.0.1:1/fbconnect/get_session"));
  ZDFBDialog* dialog = page->loginDialog();
  // Asking again while a dialog is open has to leave that dialog in place, hence the comparison of
  // the pointers.
  page->promptToLogin();
  EXPECT_EQ(page->loginDialog(), dialog) << "one dialog at a time";

  // False tells the dialog not to open the address itself. The page asks the player with an alert,
  // and the alert's button does the opening.
  EXPECT_FALSE(page->dialogShouldOpenURLInExternalBrowser(*dialog, *ns::URL::URLWithString("http://127.0.0.1:9/help")));
  ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
  ns::Ref<ui::AlertView> alert = ui::AlertView::visibleAlerts().back();
  EXPECT_EQ(alert->title(), "Open Link In Safari");
  // The question names the host alone, without the port and the path, while the browser is given
  // the address in full.
  EXPECT_EQ(alert->message(), "Exit Free Kick and open 127.0.0.1 in Safari?");
  EXPECT_TRUE(alert->pressButtonWithTitle("Open Link"));
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:9/help"});

  // A dialog error does three things: the page lets go of the dialog, shows the error's own text
  // in an alert and takes itself off the stack.
  page->dialogDidFailWithError(*dialog, ns::Error{"facebook", 3, "The login page did not load."});
  EXPECT_EQ(page->loginDialog(), nullptr);
  ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
  alert = ui::AlertView::visibleAlerts().back();
  EXPECT_EQ(alert->title(), "Facebook Connect Error");
  EXPECT_EQ(alert->message(), "The login page did not load.");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
  ASSERT_TRUE(settled());
  EXPECT_EQ(stack_->viewControllers().size(), 1u) << "the page is popped";
  plat::ExternalBrowser::setHandler({});
}

// The Facebook login over the stand-in as a player meets it: the login page loads in the dialog and
// its success link goes to the session proxy. A reply that holds no usable session (a web page, here)
// is an error the page shows before it leaves; nobody is logged in and nothing is stored.
TEST_F(AccountSetupPages, TheFacebookPageShowsAnErrorForALoginReplyWithoutAUsableSession) {
  ZDSettings::Instance()->setSetting(server_.baseUrl(), "facebook-callback-url");
  ZDSettings::Instance()->setSetting(server_.baseUrl(), "facebook-web-url");
  // Both paths give the same web page. For the first it is what the dialog displays; for the
  // second it is a reply in which no session can be found.
  for (const char* path : {"/login.php", "/fbconnect/get_session"}) {
    standin::ScriptedReply page;
    page.path = path;
    page.requireSignature = false;
    page.headers = {{"Content-Type", "text/html"}};
    page.body = "<html><head><title>Log in</title></head><body><p>Welcome</p></body></html>";
    server_.scriptReply(page);
  }
  auto page = load<ZDFacebookAccountLoginController>("FacebookAccountLogin");
  showStack({page});
  // The test holds a reference of its own, because the page lets go of the dialog once the login
  // has ended.
  ns::Ref<ZDFBDialog> dialog(page->loginDialog());
  ASSERT_TRUE(dialog);
  // The title is taken from the loaded page, so waiting for it makes sure that the page is there
  // before a link in it is clicked.
  ASSERT_TRUE(waitFor([&] { return dialog->title() == "Log in"; }));
  EXPECT_TRUE(dialog->webView().clickLink("fbconnect://success?auth_token=T"));
  ASSERT_TRUE(waitFor([&] { return page->loginDialog() == nullptr; })) << "the reply went unanswered";
  ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->title(), "Facebook Connect Error");
  // One request means that the unusable reply was not followed by another try.
  EXPECT_EQ(requestsTo("/fbconnect/get_session").size(), 1u);
  ASSERT_NE(page->fbSession(), nullptr);
  EXPECT_FALSE(page->fbSession()->isConnected());
  // The user id is what a login leaves behind in the defaults, so its absence shows that nothing
  // was stored for later.
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(FBSession::kUserIdKey).isNull());
  ASSERT_TRUE(settled());
  EXPECT_EQ(stack_->viewControllers().size(), 1u) << "the page is popped";
}

TEST_F(AccountSetupPages, TheChooserLoadsThePressedNetworksPageAndHandsOnItsDelegates) {
  auto runs = ns::make<Runs>();
  auto chooser = load<ZDSelectAccountTypeController>("SelectAccountType");
  ASSERT_TRUE(chooser);
  // The delegate is given to the chooser alone. That it runs when cancelSetup is called on the
  // Twitter page, and later on the Facebook page, shows that the chooser passes it on.
  chooser->setCancelDelegate(runs->delegate());
  showStack({chooser});
  ASSERT_NE(chooser->twitterButton(), nullptr);
  chooser->twitterButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(settled());
  auto* twitter = dynamic_cast<ZDTwitterAccountLoginController*>(stack_->topViewController());
  ASSERT_NE(twitter, nullptr);
  // The chooser was not set to adding, so the page it loads is in sign-in mode too; the label's
  // text and the hidden switch follow from that.
  EXPECT_FALSE(twitter->addingAdditionalCredential());
  EXPECT_EQ(twitter->integrationInfoLabel()->text(),
            "Enter the Twitter credentials you used to secure your ZuraDuzav account.");
  EXPECT_TRUE(twitter->streamIntegrationSwitch()->isHidden());
  twitter->cancelSetup();
  EXPECT_EQ(runs->count, 1);
  stack_->popViewControllerAnimated(false);
  // Coming back registers the buttons again; one press still pushes one page.
  chooser->twitterButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(settled());
  // Three pages are the root, the chooser and one Twitter page. A button registered twice would
  // have pushed a second one and made four.
  EXPECT_EQ(stack_->viewControllers().size(), 3u);
  stack_->popViewControllerAnimated(false);
  chooser->facebookButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // The new page is the stack's top as soon as it is pushed, so there is no wait for the animation
  // here.
  auto* facebook = dynamic_cast<ZDFacebookAccountLoginController*>(stack_->topViewController());
  ASSERT_NE(facebook, nullptr);
  facebook->cancelSetup();
  EXPECT_EQ(runs->count, 2);
}

TEST_F(AccountSetupPages, ASettingsRowRunsOnlyTheMethodTheTwitterPageAllows) {
  struct Case {
    const char* selector;
    bool adding;
  };
  // The second name is not a method that the Twitter page allows. The row still delivers the page,
  // but nothing is run on it and it stays in sign-in mode.
  for (const Case& test : {Case{"setupForConnectTwitter", true}, Case{"logoutFromFacebook", false}}) {
    auto row = ns::make<ZDUserSettingPushController>();
    row->setControllerName("TwitterAccountLogin");
    row->setSelectorToCall(test.selector);
    // The row loads the page by its name and runs the chosen method on it before handing it back,
    // so the effect can be read at once.
    ns::Ref<ui::ViewController> page = row->getController();
    auto* twitter = dynamic_cast<ZDTwitterAccountLoginController*>(page.get());
    ASSERT_NE(twitter, nullptr);
    EXPECT_EQ(twitter->addingAdditionalCredential(), test.adding) << test.selector;
  }
}

TEST_F(AccountSetupPages, AFailedNewAccountShowsTheErrorAndGivesTheBackButtonBack) {
  approve();
  setReachable(true);
  script("POST", "/bootstrap.xml", 500, "<errors/>");
  auto page = load<ZDZuraDuzavAccountLoginController>("ZuraDuzavAccountLogin");
  showStack({page});
  page->createNewAccount();
  // The button is hidden as soon as the request is started, before any reply, so that the player
  // does not leave while the account is being created. After the failure it has to come back, or
  // the player would be stuck on the page.
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  ASSERT_TRUE(waitFor([] { return !ui::AlertView::visibleAlerts().empty(); }));
  const ns::Ref<ui::AlertView> alert = ui::AlertView::visibleAlerts().back();
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(), "There was an error creating a new account. Please verify you are online and try again.");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
  EXPECT_FALSE(page->navigationItem().hidesBackButton());
  ASSERT_EQ(requestsEndingWith("/bootstrap.xml").size(), 1u);
  // This parameter is what asks for a new account in a request that otherwise goes to the same
  // path as a sign-in's bootstrap.
  EXPECT_EQ(requestsEndingWith("/bootstrap.xml").front().parameter("create_new_account"), std::optional<std::string>("1"));
}

TEST_F(AccountSetupPages, TheKeyboardTrapPassesTouchesToItsFirstSubviewAndMovesBetweenFrontAndBack) {
  auto holder = ns::make<ui::View>(ui::Rect{{0, 0}, {320, 200}});
  auto trap = ns::make<ZDUIInvisibleKeyboardTrap>(ui::Rect{{0, 0}, {320, 200}});
  auto sibling = ns::make<ui::View>(ui::Rect{{0, 0}, {320, 200}});
  // The trap goes in first and so starts out below its sibling, which covers the same area; its
  // move to the front can then be seen in the order of the subviews.
  holder->addSubview(trap);
  holder->addSubview(sibling);
  auto field = ns::make<ui::TextField>(ui::Rect{{20, 40}, {280, 31}});
  auto inner = ns::make<ui::View>(ui::Rect{{0, 50}, {320, 100}});
  // The field is put into the inner view before that view joins the trap, so the whole tree is in
  // place when the trap reacts.
  inner->addSubview(field);
  trap->addSubview(inner);
  EXPECT_EQ(holder->subviews().back().get(), trap.get()) << "a subview brings the trap to the front";
  // The inner view starts at y 50, so the point lies at y 50 within it. The field covers y 40 to
  // 71 and x 20 to 300 there, and is hit.
  EXPECT_EQ(trap->hitTest({30, 100}), field.get());
  // At y 60 the point is 10 into the inner view and above the field, which still counts as inside
  // the trap. At y 10 it is above the inner view, and the touch is left to whatever lies beneath.
  EXPECT_TRUE(trap->pointInside({30, 60}));
  EXPECT_FALSE(trap->pointInside({30, 10})) << "above its first subview the trap takes nothing";
  EXPECT_EQ(trap->hitTest({30, 10}), nullptr);
  inner->removeFromSuperview();
  // Subviews are listed from back to front, so the first entry is the one at the back.
  EXPECT_EQ(holder->subviews().front().get(), trap.get()) << "losing a subview sends it to the back";
}

TEST_F(AccountSetupPages, ACredentialRowShowsItsKindsImageOrTextAndOnlyTheNetworkRowsNameAPage) {
  struct Case {
    const char* type;
    bool hasImage;
    std::optional<std::string> text;
    // Whether the loader gives a page for the name that the cell returns.
    bool namesAPage;
  };
  for (const Case& test : {Case{"twitter", true, std::nullopt, true}, Case{"fbconnect", true, std::nullopt, true},
                           Case{"http_basic", false, "Create New Password", false},
                           Case{"myspace", false, std::nullopt, false}}) {
    SCOPED_TRACE(test.type);
    EXPECT_EQ(ZDUsersCredentialCell::getCredentialImage(test.type).has_value(), test.hasImage);
    EXPECT_EQ(ZDUsersCredentialCell::getCredentialCellText(test.type), test.text);
    const std::optional<std::string> controller = ZDUsersCredentialCell::getCredentialControllerName(test.type);
    // Without a name the loader is not asked at all, and a name by itself does not suffice: the
    // load must also produce a page.
    EXPECT_EQ(controller && ZDControllerLoader::load(*controller), test.namesAPage);
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("UsersCredential");
    auto* cell = dynamic_cast<ZDUsersCredentialCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    auto credential = ns::make<ZDUsersCredential>();
    credential->setCredentialType(test.type);
    // The cell fills itself from the credential it is handed, so the label is looked at after this
    // call.
    cell->onResourceChanged(credential.get());
    auto* label = dynamic_cast<ui::Label*>(cell->viewWithTag(2));
    ASSERT_NE(label, nullptr);
    // The label is shown just when there is a text. A Twitter row has an image and hides it; a
    // "myspace" row has neither image nor text and hides it as well, with the text left empty.
    EXPECT_EQ(label->isHidden(), !test.text);
    EXPECT_EQ(label->text(), test.text.value_or(""));
  }
  EXPECT_EQ(ZDUsersCredentialCell::getCredentialControllerName("http_basic"), "ZDHttpCredentialCreate");
}

TEST_F(AccountSetupPages, EachPageLooksRight) {
  // Called before the pages are loaded, so that they are built with the game's pictures.
  useGameArt();
  struct Case {
    const char* pageName;
    const char* golden;
  };
  for (const Case& test : {Case{"ZuraDuzavAccountLogin", "zd_account_email_login"},
                           Case{"HttpCredentialsCreate", "zd_account_secure"},
                           Case{"TwitterAccountLogin", "zd_account_twitter_login"},
                           Case{"FacebookAccountLogin", "zd_account_facebook_login"},
                           Case{"SelectAccountType", "zd_account_type_chooser"}}) {
    SCOPED_TRACE(test.pageName);
    ns::Ref<ui::ViewController> page = ZDControllerLoader::load(test.pageName);
    // The Facebook page would open its login dialog on appearing and cover the page to be
    // compared, so this is turned off before it is shown.
    if (auto* facebook = dynamic_cast<ZDFacebookAccountController*>(page.get())) facebook->setSkipLoginOnAppear(true);
    showStack({page});
    // The stack has to be at rest before the window is compared, as a picture taken in
    // mid-animation would depend on the moment.
    ASSERT_TRUE(settled());
    ui_test::expectGolden(*window_, test.golden);
  }
}

}  // namespace
