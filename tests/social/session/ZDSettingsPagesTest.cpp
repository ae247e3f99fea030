// The settings and newsletter pages over the stand-in: the settings rows as the server sends them, a
// switch saved at once and reverted on a refusal, the device side of each setting key, the rows that
// open a page, logout and its sheet; the newsletter switch as the server reports it, the credential
// it needs, subscribing after the credential is added, unsubscribing, the game it is for; and
// captures of both pages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/plat/input/LocationSource.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/hooks/ZDPageSelectors.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/account/ZDHttpCredentialsCreateController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"
#include "social/pages/mypage/ZDNewsLetterController.h"
#include "social/pages/mypage/ZDUserSettingActionCell.h"
#include "social/pages/mypage/ZDUserSettingCell.h"
#include "social/pages/mypage/ZDUserSettingController.h"
#include "social/pages/mypage/ZDUserSettingDelegate.h"
#include "social/services/mypage/ZDUserSetting.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace {

using forum_test::resources;

// Reading the list and saving one row share this path, so the tests tell them apart by method: GET
// for the rows, POST for a save.
constexpr const char* kSettingsPath = "/users/@me/settings.xml";
// Game 3 is the running game here: the case without a game on the stack builds this same path from
// "3".
constexpr const char* kLocalNewsLetterPath = "/client_applications/3/news_letter_subscription.xml";
// Not the distance units the settings write (0 and 1).
constexpr int kSharingConfirmed = 2;

// The arguments go into the XML unescaped, so text with an ampersand or an angle bracket would
// break the document. The id comes back as user_setting[id] when the row is saved.
std::string settingXml(const std::string& id, const std::string& key, const std::string& name,
                       const std::string& type, const std::string& value) {
  return "<user_setting><id>" + id + "</id><key>" + key + "</key><name>" + name + "</name><value_type>" + type +
         "</value_type><value>" + value + "</value></user_setting>";
}

// The page is named without the loader's prefix and suffix: "Recording" finds what is registered
// as "ZDRecordingController". Without a selector the element is still written, but empty.
std::string actionXml(const std::string& id, const std::string& page, const std::string& title,
                      const std::string& selector = "") {
  return "<user_setting_push_controller><id>" + id + "</id><controller_name>" + page +
         "</controller_name><setting_title>" + title + "</setting_title><selector_to_call>" + selector +
         "</selector_to_call></user_setting_push_controller>";
}

// A page a settings row may open, which lets the server run one method.
class RecordingPage final : public ui::ViewController, public ZDPageSelectors {
 public:
  // The keys are what a row's selector is matched against, so a name left out, such as "dealloc",
  // must not run. The entry captures this, so the map must not outlive the page.
  std::map<std::string, Method> allowedSelectors() override {
    return {{"markOpened", [this] { calls.push_back("markOpened"); }}};
  }
  std::vector<std::string> calls;
};

// Shared by the settings and the newsletter cases. Credential flags, sheets, presence and location
// belong to the process and not to the case, so SetUp and TearDown put them back around each one.
class SettingsPages : public forum_test::ForumPages {
 protected:
  void SetUp() override {
    ForumPages::SetUp();
    // No credential is held at the start; a case that needs one turns it on itself, before it
    // shows the page that looks at it.
    ZuraDuzav::setLoggedInUserHasHttpBasicCredential(false);
    ZuraDuzav::setLoggedInUserHasFbconnectCredential(false);
    ZuraDuzav::setLoggedInUserHasTwitterCredential(false);
  }

  void TearDown() override {
    // A sheet left up would be found by a later case that expects exactly one visible sheet. The
    // cancel index closes it without running its action.
    for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets())
      sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) {
      presence->disconnect();
      // Disconnecting does not mean that the thread has already ended, so the loop is pumped until
      // it has, before the base class takes the client down.
      waitFor([&] { return !presence->hasPresenceThread(); });
    }
    // The empty answer replaces the fixed position one case sets. The position already taken from
    // it is held by the client, so that is cleared separately.
    plat::LocationSource::setAnswer({});
    ZuraDuzav::setUserLocation(nullptr);
    ForumPages::TearDown();
  }

  // The settings page shown with the rows given, which every later reading gets too (the list comes
  // unpaged).
  ns::Ref<ZDUserSettingController> showSettings(const std::string& rows) {
    standin::ScriptedReply reply;
    reply.method = "GET";
    // The reply is limited to GET because a save posts to this same path, and a case such as the
    // refused save scripts that answer itself.
    reply.path = kSettingsPath;
    reply.body = resources(rows);
    reply.repeat = true;
    // Scripted before the push, because showing the page is what sends the reading.
    server_.scriptReply(reply);
    // The loader's temporary reference lives to the end of this statement, by which time page
    // holds its own. A page of another type gives a null reference.
    auto page = ns::Ref<ZDUserSettingController>(
        dynamic_cast<ZDUserSettingController*>(ZDControllerLoader::load("UserSetting").get()));
    push(page);
    return page;
  }

  // Each row as shown: "<name> on|off[ disabled]" for a switch, "> <title>" for an action row.
  static std::vector<std::string> shownRows(ZDUserSettingController& page) {
    std::vector<std::string> rows;
    for (int row = 0; row < page.tableView().numberOfRowsInSection(0); ++row) {
      ui::TableViewCell* cell = page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, row});
      // A missing cell casts to null in both branches and comes out as "?", so an unexpected row
      // fails the comparison with a readable text instead of crashing.
      if (auto* setting = dynamic_cast<ZDUserSettingCell*>(cell)) {
        // A string setting "Mood" with the value 1 reads "Mood off disabled": the text gives what
        // the switch shows, not what the server stored.
        rows.push_back(setting->name()->text() + (setting->booleanSwitch()->isOn() ? " on" : " off") +
                       (setting->booleanSwitch()->isEnabled() ? "" : " disabled"));
      } else if (auto* action = dynamic_cast<ZDUserSettingActionCell*>(cell)) {
        auto* title = dynamic_cast<ui::Label*>(action->viewWithTag(ZDUserSettingActionCell::kTitleTag));
        rows.push_back("> " + (title != nullptr ? title->text() : std::string("?")));
      } else {
        rows.push_back("?");
      }
    }
    return rows;
  }

  // Null when the row has no cell or holds an action row, so callers check it before use.
  static ZDUserSettingCell* switchRow(ZDUserSettingController& page, int row) {
    return dynamic_cast<ZDUserSettingCell*>(page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }

  // The player flips the row's switch.
  static void flip(ZDUserSettingCell& cell) {
    // The switch moves first and the event follows, as with a tap, so a handler that reads the
    // switch sees the new position.
    cell.booleanSwitch()->setOn(!cell.booleanSwitch()->isOn());
    cell.booleanSwitch()->sendActionsForControlEvents(ui::kControlEventValueChanged);
  }

  // Presence pointed at a closed local port, so that connecting starts and fails here.
  static void presenceOnThisMachine() {
    // Has to run before anything connects. The service is used without a null check, so it must
    // already be running.
    ZDSettings::Instance()->setSetting("127.0.0.1", "presence-host");
    ZDSettings::Instance()->setSetting(1, "presence-port");
    ZDPresenceService::sharedInstance()->setPresenceQueue("/queue/u42");
  }

  // The page comes back unshown and has sent nothing yet, which lets a case set the switch before
  // the push starts the reading.
  static ns::Ref<ZDNewsLetterController> loadNewsLetter() {
    return ns::Ref<ZDNewsLetterController>(
        dynamic_cast<ZDNewsLetterController*>(ZDControllerLoader::load("NewsLetter").get()));
  }

  ns::Ref<ZDNewsLetterController> showNewsLetter() {
    auto page = loadNewsLetter();
    push(page);
    return page;
  }

  // Waits until the number of requests with the method to the path reaches the count.
  bool waitForRequests(const std::string& method, const std::string& path, size_t count) {
    // At least the count, not exactly, so a further request cannot make the wait miss its moment.
    // The count runs from the start of the case or the last clearRequests().
    return waitFor([&] { return requestsTo(method, path).size() >= count; });
  }

  // The top page once the stack has settled.
  ui::ViewController* settledTop() {
    // Transitions run on the manual clock, which stands still while real time passes. Each poll
    // therefore moves it by 0.1 s, or the wait would never see the transition end.
    waitFor([&] {
      advance(0.1);
      return !tab_->isTransitioning();
    });
    return tab_->topViewController();
  }
};

// ---- Settings ----

TEST_F(SettingsPages, TheRowsComeFromTheServerAndOnlyABoolSettingHasAUsableSwitch) {
  // Two rows store 1 and still show off: "Mood" because its type is string, which also disables
  // it, and "Newsletter" because no e-mail credential is held.
  const std::string rows = settingXml("1", "location", "Share location", "bool", "1") +
                           settingXml("2", "mood", "Mood", "string", "1") +
                           settingXml("3", "newsletter_open_rivez", "Newsletter", "bool", "1") +
                           settingXml("4", "presence", "Online status", "bool", "0") +
                           actionXml("5", "HttpCredentialsCreate", "Secure your account");
  auto page = showSettings(rows);
  ASSERT_EQ(requestsTo("GET", kSettingsPath).size(), 1u);
  EXPECT_TRUE(requestsTo("GET", kSettingsPath)[0].parameter("udid").has_value());
  EXPECT_EQ(shownRows(*page),
            (std::vector<std::string>{"Share location on", "Mood off disabled", "Newsletter off",
                                      "Online status off", "> Secure your account"}))
      << "the newsletter cannot reach a player without an e-mail address";

  // With the credential the stored newsletter setting shows as it is; each showing reads the list.
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  // Covering the page and uncovering it counts as a new showing and sends the second GET. Without
  // animation there is no transition to sit through.
  tab_->pushViewController(ns::make<ui::ViewController>(), false);
  tab_->popViewControllerAnimated(false);
  ASSERT_TRUE(waitForRequests("GET", kSettingsPath, 2));
  ASSERT_TRUE(waitFor([&] {
    pumpFor(0.05);
    page->tableView().layoutIfNeeded();
    return shownRows(*page).size() == 5 && shownRows(*page)[2] == "Newsletter on";
  })) << shownRows(*page)[2];
}

TEST_F(SettingsPages, AnEmptyListSaysSo) {
  // The reply is a well-formed document without elements, so this is a successful reading of
  // nothing and not a failed one.
  auto page = showSettings("");
  ASSERT_NE(page->emptyDataPage(), nullptr);
  EXPECT_EQ(page->getNoDataFoundMessage(), "There are no settings available right now");
}

TEST_F(SettingsPages, AToggleIsSavedAtOnceAndActsOnTheDeviceBeforeTheAnswer) {
  // Starts at 2, which no toggle writes, so the 0 read after the flip can only come from the
  // toggle.
  ZuraDuzav::setUserDistanceUnit(kSharingConfirmed);
  auto page = showSettings(settingXml("11", "location", "Share location", "bool", "0"));
  ZDUserSettingCell* cell = switchRow(*page, 0);
  ASSERT_NE(cell, nullptr);
  // The row's model holds the stored value, which may differ from what the switch shows while a
  // save is under way.
  auto* setting = dynamic_cast<ZDUserSetting*>(cell->resource());
  ASSERT_NE(setting, nullptr);

  flip(*cell);
  // The case has not pumped the loop since the flip, so this and the next check see the state
  // before any answer is handled.
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 0) << "the device side does not wait for the server";
  EXPECT_EQ(setting->value(), "0") << "the stored value changes once the server agreed";
  ASSERT_TRUE(waitForRequests("POST", kSettingsPath, 1));
  const standin::RecordedRequest sent = requestsTo("POST", kSettingsPath)[0];
  EXPECT_EQ(sent.parameter("user_setting[id]"), std::optional<std::string>("11"));
  // The new position, 1, is sent while the model still says 0; the model follows when the answer
  // arrives.
  EXPECT_EQ(sent.parameter("user_setting[value]"), std::optional<std::string>("1"));
  ASSERT_TRUE(waitFor([&] { return setting->value() == "1"; }));
  EXPECT_TRUE(cell->booleanSwitch()->isOn());
  EXPECT_TRUE(lastAlert().empty());
}

TEST_F(SettingsPages, ARefusedSaveRevertsTheSwitchAndSaysSoButTheDeviceSideStays) {
  ZuraDuzav::setUserDistanceUnit(kSharingConfirmed);
  auto page = showSettings(settingXml("11", "location", "Share location", "bool", "1"));
  ZDUserSettingCell* cell = switchRow(*page, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->booleanSwitch()->isOn());
  // The refusal must be in place before the flip, which sends the save at once.
  script("POST", kSettingsPath, 500, resources(""));

  flip(*cell);
  // The alert shows that the refusal has been handled, so the checks below read the final state.
  ASSERT_TRUE(waitFor([&] { return !lastAlert().empty(); }));
  EXPECT_EQ(lastAlert(), (std::vector<std::string>{
                             "Oops! There was a problem",
                             "Something went wrong and we weren't able to save your change. Please try again later.",
                             "OK"}));
  EXPECT_TRUE(cell->booleanSwitch()->isOn()) << "back to the stored value";
  EXPECT_EQ(dynamic_cast<ZDUserSetting*>(cell->resource())->value(), "1");
  // The unit went from 2 to 1 when the switch was flipped off, and the revert moves the switch
  // without undoing that.
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 1) << "sharing stays off on the device";
}

// What switching a setting does on the device, by its key.
TEST_F(SettingsPages, EachKnownKeyActsOnTheDevice) {
  // An empty optional means that side is not checked for the case. credentialHeld sets all three
  // credential flags together, whichever one the key looks at.
  struct Case {
    const char* key;
    bool on;
    bool credentialHeld;
    std::optional<int> distanceUnit;
    std::optional<bool> hasLocation;
    std::optional<bool> presenceActive;
    const char* pushedPage;  // "" for none
    const char* alertTitle;  // "" for none
  };
  // Turning a stream or the newsletter on without its credential opens a setup page, and the
  // newsletter adds an alert. Location writes 0 for on and 1 for off. The presence and "mood"
  // cases expect the unit still at 2.
  const Case cases[] = {
      {"location", true, false, 0, true, std::nullopt, "", ""},
      {"location", false, false, 1, false, std::nullopt, "", ""},
      {"presence", true, false, kSharingConfirmed, std::nullopt, true, "", ""},
      {"presence", false, false, kSharingConfirmed, std::nullopt, false, "", ""},
      {"facebookstream", true, false, std::nullopt, std::nullopt, std::nullopt, "FacebookAccountLogin", ""},
      {"facebookstream", true, true, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"facebookstream", false, false, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"twitterstream", true, false, std::nullopt, std::nullopt, std::nullopt, "TwitterAccountLogin", ""},
      {"twitterstream", true, true, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"newsletter_open_rivez", true, false, std::nullopt, std::nullopt, std::nullopt, "HttpCredentialsCreate",
       "Enable Account Retrieval"},
      {"newsletter_open_rivez", true, true, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"newsletter_open_rivez", false, false, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"mood", true, false, kSharingConfirmed, std::nullopt, std::nullopt, "", ""},
  };
  presenceOnThisMachine();
  plat::LocationSource::setAnswer({plat::LocationSource::Outcome::Fix, plat::Location(51.5, -0.12)});
  // The page at the bottom of the tab; the name hides the fixture's root(). No settings page is
  // involved, as the toggles go straight to the delegate.
  ui::ViewController* root = tab_->topViewController();
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.key << (test.on ? " on" : " off")
                                    << (test.credentialHeld ? " with credential" : ""));
    // A player sharing a known position, online, with or without each credential.
    ZuraDuzav::setUserDistanceUnit(kSharingConfirmed);
    // Restored on each pass, because the location cases leave 0 or 1 behind, and the off case has
    // also dropped the position.
    ZuraDuzav::startLocationManagerIfAllowed();
    // Advancing by zero runs what is already due, which delivers the position without moving the
    // clock.
    advance(0);
    ASSERT_TRUE(ZuraDuzav::getUserLocation());
    ZDPresenceService* presence = ZDPresenceService::sharedInstance();
    // True just for the case that holds false, switching presence off, which needs a live
    // connection to end. The on case starts disconnected, so that being active proves the toggle
    // connected.
    if (test.presenceActive && !*test.presenceActive) {
      presence->connect();
      ASSERT_TRUE(presence->isActive());
    }
    ZuraDuzav::setLoggedInUserHasFbconnectCredential(test.credentialHeld);
    ZuraDuzav::setLoggedInUserHasTwitterCredential(test.credentialHeld);
    ZuraDuzav::setLoggedInUserHasHttpBasicCredential(test.credentialHeld);

    // Key and type are enough for the device side; no id, value or row is needed.
    auto setting = ns::make<ZDUserSetting>();
    setting->setKey(test.key);
    setting->setValueType("bool");
    ZDUserSettingDelegate::settingValueToggled(*setting, test.on);
    // What the toggle itself did, before the run loop moves on (a login page may go on by itself).
    ui::ViewController* top = tab_->topViewController();
    if (std::string(test.pushedPage).empty()) {
      EXPECT_EQ(top, root);
    } else {
      auto* setup = dynamic_cast<ZDAccountSetupBaseController*>(top);
      ASSERT_NE(setup, nullptr) << typeid(*top).name();
      // The same name is loaded again to learn which class to expect, so the table can hold plain
      // page names.
      const ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(test.pushedPage);
      ASSERT_TRUE(loaded);
      const ui::ViewController& expected = *loaded;
      // typeid on references to polymorphic objects gives their real classes, so the page must be
      // exactly the expected one and not merely share the setup base.
      EXPECT_EQ(typeid(*setup), typeid(expected));
      EXPECT_TRUE(setup->addingAdditionalCredential()) << "the signed-in account is kept";
    }
    const std::vector<std::string> alert = lastAlert();
    // No alert gives an empty list, which is compared as "" so that cases without an alert also
    // fail if one appears.
    EXPECT_EQ(alert.empty() ? "" : alert[0], test.alertTitle);
    if (!alert.empty()) {
      EXPECT_EQ(alert[1],
                "In order to subscribe, you must first enable account retrieval with an email address and password.");
    }
    if (test.distanceUnit) {
      EXPECT_EQ(ZuraDuzav::userDistanceUnit(), *test.distanceUnit);
    }
    // Presence here connects to a closed port: once the run loop moves on, the refusal may already
    // have switched it off to try again later.
    if (test.presenceActive) {
      EXPECT_EQ(presence->isActive(), *test.presenceActive);
    }
    // Due location work has to run before the position is read, whereas presence had to be read
    // before this.
    advance(0);
    if (test.hasLocation) {
      EXPECT_EQ(ZuraDuzav::getUserLocation().has_value(), *test.hasLocation);
    }

    // The next pass starts from the bare root page with no alert. Waiting for the thread to end
    // keeps a late disconnect out of the next presence case.
    dismissAlerts();
    tab_->popToRootViewControllerAnimated(false);
    presence->disconnect();
    ASSERT_TRUE(waitFor([&] { return !presence->hasPresenceThread(); }));
  }
}

TEST_F(SettingsPages, AnActionRowOpensItsPageInAddingModeAndRunsOnlyAMethodThePageLists) {
  auto recording = ns::make<RecordingPage>();
  // The factory hands out the same object every time, so the case can compare pointers and read
  // the calls afterwards.
  ZDControllerLoader::registerController("ZDRecordingController", [recording] { return recording; });
  const std::string rows = actionXml("1", "TwitterAccountLogin", "Connect Twitter", "setupForConnectTwitter") +
                           actionXml("2", "HttpCredentialsCreate", "Secure your account") +
                           actionXml("3", "ZuraDuzavAccountLogin", "Switch account") +
                           actionXml("4", "Recording", "Listed", "markOpened") +
                           actionXml("5", "Recording", "Not listed", "dealloc") +
                           actionXml("6", "NoSuchPage", "Gone");
  auto page = showSettings(rows);
  ASSERT_EQ(page->tableView().numberOfRowsInSection(0), 6);
  ui::ViewController* root = tab_->topViewController();
  // Selects the row and returns the top page once the stack is at rest; a row that opens nothing
  // therefore returns root.
  auto open = [&](int row) {
    page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, row});
    return settledTop();
  };

  auto* twitter = dynamic_cast<ZDTwitterAccountLoginController*>(open(0));
  ASSERT_NE(twitter, nullptr);
  EXPECT_TRUE(twitter->addingAdditionalCredential());
  // Back to the settings page, so that the next row is opened from the same stack.
  tab_->popToViewController(root, false);

  auto* secure = dynamic_cast<ZDHttpCredentialsCreateController*>(open(1));
  ASSERT_NE(secure, nullptr);
  EXPECT_TRUE(secure->addingAdditionalCredential());
  tab_->popToViewController(root, false);

  auto* login = dynamic_cast<ZDZuraDuzavAccountLoginController*>(open(2));
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->addingAdditionalCredential()) << "signing in as another player";
  ASSERT_NE(login->introFlowSpacer(), nullptr);
  EXPECT_TRUE(login->introFlowSpacer()->isHidden());
  tab_->popToViewController(root, false);

  EXPECT_EQ(open(3), recording.get());
  // Exactly one entry: the listed method ran once for one opening.
  EXPECT_EQ(recording->calls, std::vector<std::string>{"markOpened"});
  tab_->popToViewController(root, false);
  // Row 4 opens the same object as row 3, so without this the earlier "markOpened" would fail the
  // empty check.
  recording->calls.clear();
  EXPECT_EQ(open(4), recording.get());
  EXPECT_TRUE(recording->calls.empty()) << "a method the page does not list is not run";
  tab_->popToViewController(root, false);

  EXPECT_EQ(open(5), root) << "a page that does not load opens nothing";
  // The loader would otherwise keep the factory, and with it the recording page, for later cases.
  ZDControllerLoader::unregisterController("ZDRecordingController");
}

TEST_F(SettingsPages, LogoutAsksThenLogsOutAndClosesTheDashboard) {
  auto page = showSettings(settingXml("1", "presence", "Online status", "bool", "1"));
  ui::BarButtonItem* button = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->title(), "Logout");

  // Cancelled: nothing happens.
  ASSERT_TRUE(button->sendAction());
  ASSERT_NE(page->logoutSheet(), nullptr);
  EXPECT_EQ(page->logoutSheet()->title(), "Logging out will disable all Rivez features.  Are you sure?");
  EXPECT_EQ(page->logoutSheet()->buttonTitleAtIndex(page->logoutSheet()->destructiveButtonIndex()), "Logout");
  EXPECT_EQ(page->logoutSheet()->buttonTitleAtIndex(page->logoutSheet()->cancelButtonIndex()), "Cancel");
  EXPECT_EQ(page->logoutSheet()->shownInView().get(), ZuraDuzav::getTopLevelView());
  capture("settings_logout_sheet");
  ASSERT_TRUE(page->logoutSheet()->pressButtonWithTitle("Cancel"));
  // The page lets go of its sheet after either button, so a null here means that the question is
  // closed.
  EXPECT_EQ(page->logoutSheet(), nullptr);
  EXPECT_TRUE(ZuraDuzav::hasUserSetRivezAccess());
  EXPECT_TRUE(ZuraDuzav::isDashboardHubOpen());

  // Confirmed: logged out and the dashboard goes.
  ASSERT_TRUE(button->sendAction());
  ASSERT_TRUE(page->logoutSheet()->pressButtonWithTitle("Logout"));
  EXPECT_EQ(page->logoutSheet(), nullptr);
  // Fails only if both remain: the access flag and the stored "YES". Losing either one counts as
  // logged out.
  EXPECT_FALSE(ZuraDuzav::hasUserSetRivezAccess() &&
               ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey) == "YES");
  // Searched for rather than compared with the whole list, since the delegate also records the
  // dashboard's own appearing and disappearing.
  EXPECT_NE(std::find(delegate_->calls.begin(), delegate_->calls.end(), "userLoggedOut " + std::string(scores_test::kUserId)),
            delegate_->calls.end());
  // Gives the closing dashboard a second of manual clock to finish before it is looked for.
  advance(1.0);
  EXPECT_FALSE(ZuraDuzav::isShowingFullScreen());
}

TEST_F(SettingsPages, TurningTheDashboardCancelsTheLogoutSheet) {
  auto page = showSettings(settingXml("1", "presence", "Online status", "bool", "1"));
  page->logout();
  // The case keeps its own reference, because the page drops its own on turning and the sheet must
  // still be there to ask.
  ns::Ref<ui::ActionSheet> sheet(page->logoutSheet());
  ASSERT_TRUE(sheet && sheet->isVisible());
  ZuraDuzav::postDashboardOrientationChangedTo(3, 1);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(page->logoutSheet(), nullptr);
  EXPECT_TRUE(ZuraDuzav::isDashboardHubOpen()) << "still signed in";

  // Not while the page is hidden.
  page->logout();
  sheet = ns::Ref<ui::ActionSheet>(page->logoutSheet());
  // With another page on top the settings page is hidden and ignores the turn. The sheet stays up
  // until TearDown dismisses it.
  tab_->pushViewController(ns::make<ui::ViewController>(), false);
  ZuraDuzav::postDashboardOrientationChangedTo(1, 3);
  EXPECT_TRUE(sheet->isVisible());
}

TEST_F(SettingsPages, LookAtTheSettingsPage) {
  // With the credential the stored newsletter value shows as on; without it the capture would show
  // that switch off.
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  showSettings(settingXml("1", "location", "Share location", "bool", "1") +
                   settingXml("2", "presence", "Online status", "bool", "0") +
                   settingXml("3", "newsletter_open_rivez", "Rivez newsletter", "bool", "1") +
                   settingXml("4", "mood", "Mood", "string", "1") +
                   actionXml("5", "TwitterAccountLogin", "Connect Twitter", "setupForConnectTwitter"));
  capture("settings_page");
}

// ---- Newsletter ----

TEST_F(SettingsPages, TheNewsLetterSwitchFollowsTheServerForTheStacksGameOrTheRunningOne) {
  struct Case {
    const char* game;  // "" for no game on the stack
    std::string reply;
    bool on;
  };
  // A subscription element in the answer means on and an empty document means off. The last case
  // checks that the game on the stack, 77, takes the place of the running one in the path.
  const Case cases[] = {
      {"", resources("<news_letter_subscription><id>1</id></news_letter_subscription>"), true},
      {"", resources(""), false},
      {"77", resources("<news_letter_subscription><id>1</id></news_letter_subscription>"), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.game);
    // The first two cases use the same path for game 3, so without this the second would count two
    // readings where one is expected.
    server_.clearRequests();
    const std::string game = *test.game != '\0' ? test.game : "3";
    if (*test.game != '\0') inGame(test.game);
    const std::string path = "/client_applications/" + game + "/news_letter_subscription.xml";
    script("GET", path, 200, test.reply);
    // The switch starts the other way, so that the answer must move it.
    auto page = loadNewsLetter();
    // Loads the view by hand, as the switch must exist before it can be set and the page has not
    // been pushed yet.
    page->view();
    page->subscriptionSwitch()->setOn(!test.on);
    tab_->pushViewController(page, false);
    ASSERT_TRUE(waitFor([&] { return page->subscriptionSwitch()->isOn() == test.on; }));
    // The switch has moved, so the answer is in, and it took a single reading.
    EXPECT_EQ(requestsTo("GET", path).size(), 1u);
    EXPECT_EQ(page->summaryLabel()->text(), "Subscribe to new updates!");
    EXPECT_EQ(page->descriptionLabel()->text(),
              "Subscribe to email updates from the developer of " + ZuraDuzav::applicationDisplayName() +
                  ".  Don't worry, your email address is stored securely and won't be shared with any third "
                  "parties.");
    tab_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(SettingsPages, SwitchingOnWithoutAnEmailSendsNothingAndCancellingLeavesItOff) {
  auto page = showNewsLetter();
  ASSERT_TRUE(waitForRequests("GET", kLocalNewsLetterPath, 1));
  // The wait above ends when the request arrives, not its answer. The pause lets the answer reach
  // the page first, or it could move the switch after the player has.
  pumpFor(0.2);
  page->subscriptionSwitch()->setOn(true);
  page->subscriptionSwitch()->sendActionsForControlEvents(ui::kControlEventValueChanged);
  // Nothing is pumped after the event, so the page itself has turned the switch back while
  // handling it.
  EXPECT_FALSE(page->subscriptionSwitch()->isOn()) << "snaps back";
  const auto sheets = ui::ActionSheet::visibleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0]->title(), "To subscribe you must first enable account retrieval with an e-mail and password.");
  EXPECT_EQ(sheets[0]->buttonTitleAtIndex(sheets[0]->destructiveButtonIndex()), "Enable Account Retrieval");
  EXPECT_EQ(sheets[0]->shownInView().get(), &page->view());
  capture("newsletter_secure_sheet");

  ASSERT_TRUE(sheets[0]->pressButtonWithTitle("Cancel"));
  // A request that must not happen cannot be waited for, so the pump gives a stray one time to
  // arrive before the two empty checks.
  pumpFor(0.3);
  EXPECT_EQ(settledTop(), page.get());
  EXPECT_FALSE(page->subscriptionSwitch()->isOn());
  EXPECT_TRUE(requestsTo("POST", kLocalNewsLetterPath).empty());
  EXPECT_TRUE(requestsTo("DELETE", kLocalNewsLetterPath).empty());
}

TEST_F(SettingsPages, AddingTheCredentialAndComingBackSubscribesWithoutASecondTap) {
  auto page = showNewsLetter();
  ASSERT_TRUE(waitForRequests("GET", kLocalNewsLetterPath, 1));
  pumpFor(0.2);
  page->subscriptionSwitch()->setOn(true);
  // Calls the handler directly instead of sending the control event; the switch has to be set
  // first, since the handler acts on its position.
  page->subscriptionChanged();
  ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
  ASSERT_TRUE(ui::ActionSheet::visibleSheets()[0]->pressButtonWithTitle("Enable Account Retrieval"));
  auto* secure = dynamic_cast<ZDHttpCredentialsCreateController*>(settledTop());
  ASSERT_NE(secure, nullptr);
  EXPECT_TRUE(secure->addingAdditionalCredential());

  script("POST", "/users_credentials.xml", 200, resources(""));
  // Tag 2 takes the e-mail address, tags 3 and 4 the password and its repetition, which match
  // here.
  dynamic_cast<ui::TextField*>(secure->view().viewWithTag(2))->setText("kim@example.org");
  dynamic_cast<ui::TextField*>(secure->view().viewWithTag(3))->setText("pw-one");
  dynamic_cast<ui::TextField*>(secure->view().viewWithTag(4))->setText("pw-one");
  secure->onSubmitForm(nullptr);
  ZDShowMessageAndReturnController* done = nullptr;
  // Each poll settles the stack as well, so the message page is recognised once its transition is
  // over.
  ASSERT_TRUE(waitFor([&] {
    done = dynamic_cast<ZDShowMessageAndReturnController*>(settledTop());
    return done != nullptr;
  }));
  EXPECT_TRUE(requestsTo("POST", kLocalNewsLetterPath).empty()) << "not before the page shows again";
  // Continuing goes back past the credential form to the newsletter page, whose showing triggers
  // the subscription.
  done->clickedContinue();
  EXPECT_EQ(settledTop(), page.get());
  ASSERT_TRUE(waitForRequests("POST", kLocalNewsLetterPath, 1));
  EXPECT_TRUE(page->subscriptionSwitch()->isOn());
  // The one GET is from the first showing; the second showing sent the POST in its place.
  EXPECT_EQ(requestsTo("GET", kLocalNewsLetterPath).size(), 1u) << "subscribes instead of reading";
}

TEST_F(SettingsPages, WithAnEmailTheSwitchSubscribesAndUnsubscribes) {
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  auto page = showNewsLetter();
  ASSERT_TRUE(waitForRequests("GET", kLocalNewsLetterPath, 1));
  pumpFor(0.2);
  page->subscriptionSwitch()->setOn(true);
  page->subscriptionChanged();
  // Each request is waited for before the switch moves again, so the POST and the DELETE cannot
  // overlap on their way out.
  ASSERT_TRUE(waitForRequests("POST", kLocalNewsLetterPath, 1));
  page->subscriptionSwitch()->setOn(false);
  page->subscriptionChanged();
  ASSERT_TRUE(waitForRequests("DELETE", kLocalNewsLetterPath, 1));
  EXPECT_FALSE(page->subscriptionSwitch()->isOn());
  EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

TEST_F(SettingsPages, LookAtTheNewsLetterPage) {
  script("GET", kLocalNewsLetterPath, 200, resources("<news_letter_subscription><id>1</id></news_letter_subscription>"));
  auto page = showNewsLetter();
  // Waits for the answer to turn the switch on, so the capture does not catch the page before its
  // reading.
  ASSERT_TRUE(waitFor([&] { return page->subscriptionSwitch()->isOn(); }));
  capture("newsletter_page");
}

}  // namespace
