// Form pages against the loopback stand-in: what a submission sends, fields their rules keep back,
// focus on return, one request for quick submits, first action per tag, the errors alert and its
// fallback (a refusal by status told without its number), resubmitting after either outcome, the
// scroll area above the keyboard, and one golden picture of a refused form.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/plat/system/Log.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;

// Drives a small form through submission and reads both ends of it: the requests the loopback
// server recorded, and the hooks and alerts the form answered with. A test scripts its replies
// before submitting, shows the form in a window, submits, then pumps the main run loop until a
// hook has been noted or an alert is up. The form's overrides append to one list, which gives the
// order of events and also serves as the sign that a submission has finished. The fixture
// registers the layouts by name before a form is made and clears away alerts, keyboard and window
// after each test, since alerts and keyboard are shared by the whole process.
constexpr const char* kFormPath = "/users/test_form.xml";

// A switch of the form's own kind: never sent.
class FancySwitch final : public ui::Switch {};

// A form of a user's name and e-mail (tags 1 and 2, both required) and a switch (tag 3), with a fancy switch
// (tag 4) mapped too; or, in its short layout, a field followed by a button.
class TestForm final : public ZDFormControllerHelper {
 public:
  using ZDFormControllerHelper::ZDFormControllerHelper;

  // Read through shouldUseOAuth, so a test that wants no token must change it before submitting.
  bool useOAuth = true;
  // The hooks in the order they ran. Waits look at the last entry, so they first make sure the
  // list is not empty: back() on an empty vector is undefined.
  std::vector<std::string> calls;

  // Ties parameter names to view tags. A name comes out nested under singularResourceName, so tag
  // 1 is sent as user[name]. The tags need not all be present in a layout: the short one has no
  // view tagged 3, and tag 4 exists only where a test adds it.
  void populateViewDataMap(ZDViewDataMap& map) override {
    map.addFieldReference("name", 1, ZDFieldRule::name());
    map.addFieldReference("email", 2, ZDFieldRule::email());
    map.addFieldReference("remember", 3);
    map.addFieldReference("fancy", 4);
  }
  bool shouldUseOAuth() override { return useOAuth; }
  // Writes straight to the writer, outside the resource, so the parameter arrives as plain
  // "source" and not as user[source].
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override {
    std::string source = "dashboard";
    writer.io("source", source);
  }
  // Reached only when the fields pass their rules: a form kept back records "error dialog" with no
  // "before" ahead of it.
  void onBeforeFormSubmitted() override { calls.push_back("before"); }
  void onFormSubmitted() override { calls.push_back("submitted"); }
  // Recorded both for fields kept back by their rules and for reasons sent by the server.
  void onPresentingErrorDialog() override { calls.push_back("error dialog"); }
  std::string singularResourceName() override { return "user"; }
  std::string getFormSubmissionUrl() override { return "users/test_form.xml"; }
  // Registers two actions for the same tag on purpose; the one registered first is the one that
  // runs.
  void registerActionsNow() override {
    registerAction(ZDDelegate(this, &TestForm::firstAction), 3);
    registerAction(ZDDelegate(this, &TestForm::secondAction), 3);
  }
  void firstAction(const ns::Value&, const ns::Value&) { calls.push_back("first action"); }
  void secondAction(const ns::Value&, const ns::Value&) { calls.push_back("second action"); }
};

ns::Value rect(double x, double y, double width, double height) {
  return ns::Value(std::vector<ns::Value>{x, y, width, height});
}

// A field boxed as the dashboard's own forms box theirs (a rounded border).
ui::InterfaceObjectLayout field(int tag, double y, const std::string& text) {
  return {"", "UITextField", {{"frame", rect(20, y, 280, 31)}, {"tag", tag}, {"text", text}, {"borderStyle", 3}}, {}};
}

// The page's view holding one scroll view with the given subviews.
void registerForm(const std::string& name, std::vector<ui::InterfaceObjectLayout> subviews) {
  ui::InterfaceObjectLayout scroll{
      "", "UIScrollView", {{"frame", rect(0, 0, 320, 416)}}, std::move(subviews)};
  ui::InterfaceObjectLayout view{"view",
                                 "UIView",
                                 {{"frame", rect(0, 0, 320, 416)},
                                  {"backgroundColor", ns::Value(std::vector<ns::Value>{0.85, 0.88, 0.9, 1})}},
                                 {std::move(scroll)}};
  // The connection sets the owner's "view" outlet to the object called "view", which is how the
  // page gets its view. Registering a name again replaces its layout, and one test relies on that.
  ui::InterfaceFiles::registerLayout(name,
                                     ui::InterfaceLayout{{std::move(view)}, {{"owner", "view", "view"}}, {}});
}

class ZDFormPage : public RoadFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the server is there for as long as a
    // form may use it.
    RoadFixture::SetUp();
    // The switch starts on, which is why a submission carries user[remember] as 1.
    registerForm("TestForm",
                 {field(1, 20, "Kim"),
                  field(2, 70, "kim@example.org"),
                  {"", "UISwitch", {{"frame", rect(20, 120, 94, 27)}, {"tag", 3}, {"on", true}}, {}}});
    // Here tag 2 is a button, so the only text field is followed by a control that takes no
    // typing.
    registerForm("TestShortForm",
                 {field(1, 20, "Kim"), {"", "UIButton", {{"frame", rect(20, 70, 120, 37)}, {"tag", 2}}, {}}});
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    // Tests read the duration of the last animation block, so blocks left from earlier must not be
    // there.
    ui::Animations::shared().clear();
  }

  void TearDown() override {
    // Alerts outlive the form that raised them. One left up would satisfy the next test's
    // waitForAlert at once.
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    if (ui::View* responder = ui::Keyboard::shared().firstResponder()) {
      responder->resignFirstResponder();
      // Lets the keyboard finish sliding away, with a tenth of a second to spare, before the
      // window goes.
      pumpFor(ui::Keyboard::kAnimationSeconds + 0.1);
    }
    ui_test::settleKeyboard();
    // The page stack is let go before the window and before the layouts it was built from are
    // unregistered.
    window_->setRootViewController(nullptr);
    window_ = nullptr;
    ui::InterfaceFiles::unregisterLayout("TestForm");
    ui::InterfaceFiles::unregisterLayout("TestShortForm");
    RoadFixture::TearDown();
  }

  // A form shown as the root of a page stack in the window.
  ns::Ref<TestForm> show(const std::string& layout = "TestForm") {
    // The layout must be registered by now. Making the stack the window's root has to bring the
    // page to the appeared state at once, without the run loop turning. Calling this again in one
    // test replaces the stack shown before. The caller's reference keeps the page alive, even
    // after its stack has gone.
    auto page = ns::make<TestForm>(layout);
    window_->setRootViewController(ZDNavigationController::navigationControllerWithRoot(page));
    EXPECT_EQ(page->appearanceState(), ui::AppearanceState::Appeared);
    return page;
  }

  // Searches the whole view tree, so controls inside the scroll view are found by tag alone. The
  // tag must belong to a view of type T. The reference is good only as long as the page's view is.
  template <typename T>
  static T& viewTagged(TestForm& page, int tag) {
    auto* view = dynamic_cast<T*>(page.view().viewWithTag(tag));
    EXPECT_NE(view, nullptr) << "tag " << tag;
    return *view;
  }

  // Keeps only requests to the form's path, so anything else the client sends does not disturb the
  // counts. The result is a copy: a caller that waits for more has to ask again.
  std::vector<standin::RecordedRequest> formRequests() const {
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests())
      if (request.path == kFormPath) found.push_back(request);
    return found;
  }

  // Pumps the main run loop until an alert is up and returns the newest one, or null when the wait
  // runs out. An alert already showing ends the wait at once, so a test closes each alert before
  // it waits for the next.
  static ns::Ref<ui::AlertView> waitForAlert() {
    if (!test_support::pumpMainRunLoopUntil([] { return !ui::AlertView::visibleAlerts().empty(); }))
      return nullptr;
    return ui::AlertView::visibleAlerts().back();
  }

  // The loading cover fades out for half a second after the reply; pictures wait until it has left.
  bool waitForTheLoadingCoverToLeave() const {
    return test_support::pumpMainRunLoopUntil([&] { return !holdsLoadingCover(*window_); });
  }
  // Walks the tree depth first and stops at the first cover found at any depth. The view passed in
  // is not itself tested, only what lies below it.
  static bool holdsLoadingCover(const ui::View& view) {
    for (const ns::Ref<ui::View>& subview : view.subviews()) {
      if (dynamic_cast<const ZDLoadingView*>(subview.get()) != nullptr || holdsLoadingCover(*subview)) return true;
    }
    return false;
  }

  ns::Ref<ui::Window> window_;
};

TEST_F(ZDFormPage, FieldsGoNestedUnderTheResourceHiddenOnesAtTheTopAndNothingIsLogged) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  std::vector<std::string> logged;
  // Writes into the list above by reference. It is declared after the list, so it is taken down
  // before the list is destroyed.
  plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { logged.emplace_back(line); });
  auto page = show();
  auto fancy = ns::make<FancySwitch>();
  fancy->setTag(4);
  fancy->setOn(true);
  // Goes in beside the ordinary switch, so it can be found by its mapped tag. Its absence from the
  // request is therefore due to its class and not to its place.
  viewTagged<ui::Switch>(*page, 3).superview()->addSubview(fancy);
  // A marker that appears nowhere else, so finding it in a log line means a field's value was
  // logged.
  viewTagged<ui::TextField>(*page, 2).setText("s3cret-mail@example.org");

  page->onSubmitForm(nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return !page->calls.empty() && page->calls.back() == "submitted"; }));
  ASSERT_EQ(formRequests().size(), 1u);
  const standin::RecordedRequest request = formRequests().front();
  EXPECT_EQ(request.method, "POST");
  // The list has no fancy entry although that switch is on, and no OAuth parameters, because
  // ownParameters leaves those out; the token is looked up separately below.
  EXPECT_EQ(road_test::ownParameters(request),
            (standin::NameValueList{{"user[name]", "Kim"},
                                    {"user[email]", "s3cret-mail@example.org"},
                                    {"user[remember]", "1"},
                                    {"source", "dashboard"}}));
  EXPECT_EQ(request.signatureOutcome, "ok");
  EXPECT_EQ(request.parameter("oauth_token"), std::optional<std::string>(road_test::kAccessToken));
  EXPECT_EQ(page->calls, (std::vector<std::string>{"before", "submitted"}));
  EXPECT_FALSE(page->isSubmitting());
  for (const std::string& line : logged) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("oauth_signature"), std::string::npos) << line;
  }
}

TEST_F(ZDFormPage, FieldsTheirRulesKeepBackAreNamedInOneAlertAndNothingIsSentUntilMended) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();
  using namespace std::string_literals;
  const struct {
    std::string name;
    std::string email;
    const char* message;
  } cases[] = {
      {"", "", "- name: can't be blank\n- email: can't be blank\n"},
      {"Kim", " \t\u3000", "- email: can't be blank\n"},
      {"Kim\0Bo"s, std::string(255, 'k'),
       "- name: has a character that can't be shown\n- email: is too long (at most 254 characters)\n"},
  };
  // One page goes through the cases in turn, which also shows that a form kept back can be tried
  // again. The last e-mail has 255 characters, one past its bound of 254, while the last name
  // fails on its NUL.
  for (const auto& c : cases) {
    viewTagged<ui::TextField>(*page, 1).setText(c.name);
    viewTagged<ui::TextField>(*page, 2).setText(c.email);
    page->onSubmitForm(nullptr);
    ns::Ref<ui::AlertView> alert = waitForAlert();
    ASSERT_TRUE(alert) << c.message;
    EXPECT_EQ(alert->title(), "Oops! There was a problem:");
    EXPECT_EQ(alert->message(), c.message);
    // Being kept back must not leave the form marked as submitting, or the later submission would
    // be ignored.
    EXPECT_FALSE(page->isSubmitting());
    EXPECT_FALSE(holdsLoadingCover(*window_));
    // Closes the alert so that the next round waits for its own.
    EXPECT_TRUE(alert->pressButton(0));
  }
  // No "before" in the list: the rules are applied before the submission begins.
  EXPECT_EQ(page->calls, (std::vector<std::string>{"error dialog", "error dialog", "error dialog"}));
  EXPECT_TRUE(formRequests().empty());

  viewTagged<ui::TextField>(*page, 1).setText("Kim");
  viewTagged<ui::TextField>(*page, 2).setText("kim@example.org");
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !page->calls.empty() && page->calls.back() == "submitted"; }));
  ASSERT_EQ(formRequests().size(), 1u);
  EXPECT_EQ(formRequests().front().parameter("user[name]"), std::optional<std::string>("Kim"));
}

TEST_F(ZDFormPage, AFormThatNeedsNoSignInIsSentWithoutAToken) {
  // The fixture's user is signed out, so a token in the request could only come from the form
  // asking for one.
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  setReachable(true);
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();
  page->useOAuth = false;
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !formRequests().empty(); }));
  EXPECT_EQ(formRequests().front().parameter("oauth_token"), std::nullopt);
  // The request is still signed, only without a user's token.
  EXPECT_EQ(formRequests().front().signatureOutcome, "ok");
}

TEST_F(ZDFormPage, ReturnMovesToTheNextFieldSubmitsAfterTheLastAndStopsBeforeAButton) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();
  auto& name = viewTagged<ui::TextField>(*page, 1);
  auto& email = viewTagged<ui::TextField>(*page, 2);
  EXPECT_EQ(name.returnKeyType(), ui::ReturnKeyType::Next);
  // The key follows the next tag, not the next text field: tag 3 exists, so the e-mail is not the
  // last control.
  EXPECT_EQ(email.returnKeyType(), ui::ReturnKeyType::Next) << "a switch follows it";
  ASSERT_TRUE(name.becomeFirstResponder());
  EXPECT_EQ(page->activeTextField(), &name);
  EXPECT_TRUE(ui::Keyboard::shared().pressReturn());
  EXPECT_TRUE(email.isFirstResponder());
  EXPECT_EQ(page->activeTextField(), &email);
  EXPECT_TRUE(formRequests().empty());
  // The next control is a switch, which takes no typing, so focus is dropped and nothing is
  // submitted.
  EXPECT_TRUE(ui::Keyboard::shared().pressReturn());
  EXPECT_FALSE(email.isFirstResponder());
  // Gives a request sent by mistake time to reach the server before the count is read.
  pumpFor(0.2);
  EXPECT_TRUE(formRequests().empty()) << "return before the switch only closes the keyboard";

  auto shortForm = show("TestShortForm");
  auto& only = viewTagged<ui::TextField>(*shortForm, 1);
  ASSERT_TRUE(only.becomeFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().pressReturn());
  EXPECT_FALSE(only.isFirstResponder());
  // Once focus is gone the form must no longer remember a field as the active one.
  EXPECT_EQ(shortForm->activeTextField(), nullptr);
  pumpFor(0.2);
  EXPECT_TRUE(formRequests().empty()) << "return before a button only closes the keyboard";
}

TEST_F(ZDFormPage, ReturnInTheLastFieldSubmits) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  // Replaces the layout from SetUp, so it has to come before show. Without a view tagged 3 the
  // e-mail is the last control, its key becomes Send, and return submits.
  registerForm("TestForm", {field(1, 20, "Kim"), field(2, 70, "kim@example.org")});
  auto page = show();
  auto& email = viewTagged<ui::TextField>(*page, 2);
  EXPECT_EQ(email.returnKeyType(), ui::ReturnKeyType::Send);
  ASSERT_TRUE(email.becomeFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().pressReturn());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return !page->calls.empty() && page->calls.back() == "submitted"; }));
  ASSERT_EQ(formRequests().size(), 1u);
  EXPECT_EQ(formRequests().front().parameter("user[email]"), std::optional<std::string>("kim@example.org"));
}

TEST_F(ZDFormPage, AFormTheClientRefusesToSendIsNotLeftWaitingAndGoesOnceAllowed) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();
  // The flag is static and outlives the page, so it is set back right after the call. The
  // submission therefore has to be refused inside onSubmitForm itself, and the form must be free
  // again without the run loop turning.
  ZuraDuzav::setDisabled(true);
  page->onSubmitForm(nullptr);
  ZuraDuzav::setDisabled(false);
  EXPECT_FALSE(page->isSubmitting());
  EXPECT_TRUE(formRequests().empty());
  // Goes through only if the refused attempt left no mark of a submission under way. The single
  // request counted below is this one.
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return !page->calls.empty() && page->calls.back() == "submitted"; }));
  EXPECT_EQ(formRequests().size(), 1u);
}

TEST_F(ZDFormPage, TwoQuickSubmitsSendOneRequestAndTheFirstActionOfATagStays) {
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();
  page->onSubmitForm(nullptr);
  // Comes before the run loop has turned, while the first submission is still waiting for its
  // reply, so it is ignored and "before" is recorded once.
  page->onSubmitForm(nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return !page->calls.empty() && page->calls.back() == "submitted"; }));
  // Waits a little past the first success, so that a second request would have arrived and been
  // counted.
  pumpFor(0.2);
  EXPECT_EQ(formRequests().size(), 1u);
  EXPECT_EQ(page->calls, (std::vector<std::string>{"before", "submitted"}));

  page->calls.clear();
  page->onTriggerAction(viewTagged<ui::Switch>(*page, 3));
  page->onTriggerAction(viewTagged<ui::TextField>(*page, 1));  // no action for tag 1
  EXPECT_EQ(page->calls, (std::vector<std::string>{"first action"}));
}

TEST_F(ZDFormPage, AFormKeepsItsActionsWhileShownAndIsFreedWhenItsStackGoes) {
  // The block below drops the test's own reference at its end, which leaves the stack in the
  // window as the page's expected owner.
  ns::Weak<TestForm> weak;
  {
    auto page = show();
    weak = page;
    auto* stack = dynamic_cast<ZDNavigationController*>(page->navigationController());
    ASSERT_NE(stack, nullptr);
    // Covers the form and uncovers it again, so it leaves the screen and comes back. Its actions
    // must survive that, and the tap below must run the first one exactly once.
    stack->pushViewController(ns::make<ZDViewController>(), false);
    stack->popViewControllerAnimated(false);
    ASSERT_EQ(page->appearanceState(), ui::AppearanceState::Appeared);
    page->onTriggerAction(viewTagged<ui::Switch>(*page, 3));
    EXPECT_EQ(page->calls, (std::vector<std::string>{"first action"}));
  }
  window_->setRootViewController(nullptr);
  // Lets queued work finish, as it may still hold references to the page.
  ns::RunLoop::main().runUntilIdle();
  // A form kept alive by its own registered actions, which point back at it, would still be found
  // here.
  EXPECT_FALSE(weak.lock());
}

TEST_F(ZDFormPage, RefusalsShowTheServersReasonsOrTheRequestErrorAndTheFormCanBeSentAgain) {
  // The replies are used in the order they were scripted: a refusal with reasons, a refusal with
  // an empty body, then success. The reason is escaped twice: the XML parser turns &amp;lt; into
  // &lt;, and a second unescaping gives the < seen in the alert.
  script("POST", kFormPath, 406,
         "<?xml version=\"1.0\"?><errors>"
         "<error><field>base</field><reason>Name &amp;lt;b&amp;gt;taken&amp;lt;/b&amp;gt;</reason></error>"
         "<error><field>email</field><reason>is not valid</reason></error></errors>");
  script("POST", kFormPath, 406, "");
  script("POST", kFormPath, 200, "<?xml version=\"1.0\"?><resources/>");
  auto page = show();

  page->onSubmitForm(nullptr);
  ns::Ref<ui::AlertView> alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Oops! There was a problem:");
  // A reason on the field "base" belongs to the whole form and stands alone; one on a named field
  // gets a dash and the name before it.
  EXPECT_EQ(alert->message(), "Name <b>taken</b>\n- email: is not valid\n");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
  EXPECT_FALSE(page->isSubmitting());
  EXPECT_EQ(page->calls, (std::vector<std::string>{"before", "error dialog"}));
  // The picture takes in the whole window, so a cover still fading would make it differ from run
  // to run.
  ASSERT_TRUE(waitForTheLoadingCoverToLeave());
  ui_test::expectGolden(*window_, "zd_form_errors");
  EXPECT_TRUE(alert->pressButton(0));

  page->onSubmitForm(nullptr);
  alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Oops! There was a problem:");
  EXPECT_EQ(alert->message(), "The server refused this without giving a reason.");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  // The full stop in the caption tells the fallback alert from the one that lists reasons, whose
  // button says "Ok".
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok.");
  EXPECT_TRUE(alert->pressButton(0));

  page->onSubmitForm(nullptr);
  // The list already holds entries from the earlier attempts, so back() is allowed here without a
  // test for emptiness.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->calls.back() == "submitted"; }));
  // One request for each attempt: neither refusal left the form blocked or made it send again by
  // itself.
  EXPECT_EQ(formRequests().size(), 3u);
}

// The short form of the errors, the reason as the element's own text (as the stand-in and a sign-in
// refusal send it), shows that reason: never "- : " with the reason dropped. A field without a
// reason is named alone, and an error with neither adds no line.
TEST_F(ZDFormPage, AnErrorGivenAsItsOwnTextShowsThatText) {
  script("POST", kFormPath, 401,
         "<?xml version=\"1.0\"?><errors><error>The e-mail or password is wrong.</error>"
         "<error><field>email</field></error><error></error><error><reason>Try &amp;amp; see</reason></error>"
         "</errors>");
  auto page = show();
  page->onSubmitForm(nullptr);
  ns::Ref<ui::AlertView> alert = waitForAlert();
  ASSERT_TRUE(alert);
  // Four errors give three lines: the element's own text, the field alone, nothing for the empty
  // element, and a reason without a field. &amp;amp; becomes &amp; in the parser and & after the
  // second unescaping.
  EXPECT_EQ(alert->message(), "The e-mail or password is wrong.\n- email\nTry & see\n");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
  EXPECT_TRUE(alert->pressButton(0));
}

// A refusal by status alone is told by what it means to the player, never by its number: one the
// player cannot help (the form's address is unknown to the server) says that trying again will not
// help; a server's passing trouble, or a server that is busy, says to try later.
TEST_F(ZDFormPage, ARefusalByStatusAloneSaysWhatItMeansWithoutItsNumber) {
  // Each status comes with an empty body, so the wording rests on the number alone. 503 is told
  // apart from 500 and 502, shares its wording with 429, and 400 reads like the empty 406 above.
  const struct {
    int status;
    const char* message;
  } cases[] = {
      {404, "The server does not offer this, so trying again will not help."},
      {410, "The server does not offer this, so trying again will not help."},
      {403, "The server does not allow this."},
      {400, "The server refused this without giving a reason."},
      {500, "The server ran into a problem. Please try again later."},
      {502, "The server ran into a problem. Please try again later."},
      {503, "The server is busy. Please try again later."},
      {429, "The server is busy. Please try again later."},
      {408, "The server stopped waiting for the request. Please try again."},
  };
  auto page = show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Scripted just before its submission, so there is one reply waiting at a time and it belongs
    // to this case.
    script("POST", kFormPath, c.status, "");
    page->onSubmitForm(nullptr);
    ns::Ref<ui::AlertView> alert = waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Oops! There was a problem:");
    EXPECT_EQ(alert->message(), c.message);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok.");
    // Without closing it, the next round would be handed this alert and compare the wrong message.
    EXPECT_TRUE(alert->pressButton(0));
    EXPECT_FALSE(page->isSubmitting());
  }
  // One request per row: no status makes the form send again on its own.
  EXPECT_EQ(formRequests().size(), std::size(cases));
}

TEST_F(ZDFormPage, AFailedConnectionShowsTheErrorsDescriptionWithoutDomainOrCode) {
  standin::ScriptedReply dropped;
  dropped.method = "POST";
  dropped.path = kFormPath;
  // The server drops the connection instead of answering, so there is no status, and the message
  // has to come from the request's error.
  dropped.disconnect = true;
  server_.scriptReply(dropped);
  auto page = show();
  page->onSubmitForm(nullptr);
  ns::Ref<ui::AlertView> alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok.");
  EXPECT_EQ(alert->message(), "The network connection was lost.");
  EXPECT_FALSE(page->isSubmitting());
}

TEST_F(ZDFormPage, OnAPhoneTheScrollAreaEndsAboveTheKeyboardUntilItHides) {
  auto page = show();
  ui::ScrollView* scroll = page->scrollContainerView();
  ASSERT_NE(scroll, nullptr);
  // Taken before the keyboard comes up, to compare with once it has gone.
  const double height = scroll->frame().size.height;
  ASSERT_TRUE(viewTagged<ui::TextField>(*page, 2).becomeFirstResponder());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->isKeyboardShown(); }));
  // The scroll view's frame is relative to its parent, so its bounds are converted to the window's
  // coordinates, where they can be compared with the keyboard's frame.
  const ui::Rect onScreen = scroll->convertRectToView(scroll->bounds(), window_.get());
  EXPECT_DOUBLE_EQ(onScreen.origin.y + onScreen.size.height, ui::Keyboard::frame().origin.y);
  // Makes sure there is a block before back() is called on the list.
  ASSERT_FALSE(ui::Animations::shared().blocks().empty());
  EXPECT_DOUBLE_EQ(ui::Animations::shared().blocks().back().duration, 0.3);

  viewTagged<ui::TextField>(*page, 2).resignFirstResponder();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !page->isKeyboardShown(); }));
  // The full height must return, not merely some larger one; otherwise the area would shrink a
  // little with each use of the keyboard.
  EXPECT_DOUBLE_EQ(scroll->frame().size.height, height);
  EXPECT_DOUBLE_EQ(ui::Animations::shared().blocks().back().duration, 0.3);
}

TEST_F(ZDFormPage, OnALargeScreenTheScrollAreaStays) {
  // Changes the shared screen for this test only. The phone's bounds are saved by the member
  // initializer, which runs before the constructor's body changes them, and the destructor
  // restores the size even when an ASSERT leaves the test early.
  struct LargeScreen {
    ui::Rect phone = ui::Screen::mainScreen().bounds();
    LargeScreen() { ui::Screen::mainScreen().configure({768, 1024}, 1, 20); }
    ~LargeScreen() { ui::Screen::mainScreen().configure(phone.size, 1, 20); }
  } largeScreen;
  auto page = show();
  ui::ScrollView* scroll = page->scrollContainerView();
  ASSERT_NE(scroll, nullptr);
  const ui::Rect before = scroll->frame();
  ASSERT_TRUE(viewTagged<ui::TextField>(*page, 1).becomeFirstResponder());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->isKeyboardShown(); }));
  // The whole frame is compared, so neither moving nor shrinking would pass.
  EXPECT_EQ(scroll->frame(), before);
  viewTagged<ui::TextField>(*page, 1).resignFirstResponder();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !page->isKeyboardShown(); }));
  // Hiding the keyboard must not add back a height that was never taken off.
  EXPECT_EQ(scroll->frame(), before);
}

}  // namespace
