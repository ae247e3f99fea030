// The fixture of the challenge page suites: the challenge fixture with the dashboard's pages and
// layouts registered, this game's application id, a recording challenge delegate, the game
// bundle's images (drawn stand-ins for the ones the tests read), a key window, and helpers that
// make challenges, script them as replies, push pages on a framed stack and capture the window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeListController.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/challenges/ZDChallengeDefinitionStats.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/support/RunLoopPump.h"

namespace challenge_test {

constexpr const char* kThisGame = "3";
// Contains the same challenge id, 77, that loadedDetail() opens and challengeXml() writes.
constexpr const char* kDataPath = "/challenges/77/data.blob";

inline ns::Ref<ZDUser> user(const std::string& id, const std::string& name) {
  auto made = ns::make<ZDUser>();
  made->setResourceId(id);
  made->setName(name);
  return made;
}

// The id is fixed at 5, the same as in challengeXml(), so objects and parsed replies describe the
// same definition. Pass another application id to get a challenge that belongs to a different
// game.
inline ns::Ref<ZDChallengeDefinition> definition(const std::string& title, bool multiAttempt,
                                                 const std::string& application = kThisGame) {
  auto made = ns::make<ZDChallengeDefinition>();
  made->setResourceId("5");
  made->setTitle(title);
  made->setMultiAttempt(multiAttempt);
  made->setClientApplicationId(application);
  return made;
}

// The defaults describe an open, unviewed, one-shot challenge sent to the local player, so a test
// names only the fields that differ. Nothing ties completed to result; set both for a finished
// challenge.
struct ChallengeSpec {
  std::string id = "1";
  ns::Ref<ZDUser> challenger = user("8", "Sender");
  ns::Ref<ZDUser> recipient = user(kLocalUserId, "Player");
  bool completed = false;
  int result = 0;
  bool viewed = false;
  bool multiAttempt = false;
  std::string application = kThisGame;
  std::optional<std::string> message = std::nullopt;
};

// Builds two linked objects: the inner challenge holds the definition, the challenger and the
// texts, while the outer one holds the recipient and that recipient's result.
inline ns::Ref<ZDChallengeToUser> challengeToUser(const ChallengeSpec& spec) {
  auto sent = ns::make<ZDChallenge>();
  // The prefix keeps the two ids apart: spec id 1 gives "c1" for the inner challenge and "1" for
  // the outer one, so a mix-up shows in a test.
  sent->setResourceId("c" + spec.id);
  sent->setChallengeDefinition(definition("Curler", spec.multiAttempt, spec.application));
  sent->setChallenger(spec.challenger);
  sent->setChallengeDescription("Beat my curler");
  sent->setUserMessage(spec.message);
  auto made = ns::make<ZDChallengeToUser>();
  made->setResourceId(spec.id);
  made->setChallenge(sent);
  made->setRecipient(spec.recipient);
  made->setIsCompleted(spec.completed);
  made->setResult(spec.result);
  made->setHasBeenViewed(spec.viewed ? "1" : "0");
  // The placeholder is left unfilled, just as challengeXml() sends it in result_text, so pages get
  // the same input from both sources.
  made->setResultDescription("%@ scored");
  return made;
}

// With nullopt the compared wins are never set. That differs from passing "0", since an entry
// parsed with the text "0" does count as a comparison.
inline ns::Ref<ZDChallengeDefinitionStats> stats(const std::string& wins, const std::string& losses,
                                                 const std::optional<std::string>& comparedWins) {
  auto made = ns::make<ZDChallengeDefinitionStats>();
  made->setResourceId("5");
  made->setChallengeDefinition(definition("Curler", true));
  made->setLocalUsersWins(wins);
  made->setLocalUsersLosses(losses);
  made->setLocalUsersTies("2");
  if (comparedWins) made->setComparedUsersWins(*comparedWins);
  return made;
}

// A challenge as the server sends it: challenge 77 of type 5 "Curler".
struct ChallengeXml {
  // The id of the player's entry, not of the challenge inside it, which is always 77. Give each
  // entry its own id when a reply lists several.
  std::string id = "1";
  std::string challengerId = "8";
  std::string recipientId = kLocalUserId;
  std::string recipientName = "Player";
  std::string result = "";  // the wire word; "" while open
  bool multiAttempt = false;
  std::string application = kThisGame;
  std::string message = "Hi";
  // True by default, unlike in ChallengeSpec, where a challenge starts out unviewed.
  bool viewed = true;
};

// Values are joined into the markup without escaping, so a message with an ampersand or angle
// bracket has to be passed already escaped.
inline std::string challengeXml(const ChallengeXml& c) {
  // Hides the namespace's user() inside this function: this one returns markup, the other a model
  // object.
  const auto user = [](const std::string& userId, const std::string& name) {
    return "<user><id>" + userId + "</id><name>" + name + "</name></user>";
  };
  // The challenger's name follows from the id: 42 gives "Player", any other id gives "Sender".
  const std::string challengerName = c.challengerId == kLocalUserId ? "Player" : "Sender";
  // The completion time depends on the result: a non-empty result word brings a time with it, and
  // an empty one leaves both elements empty, which is an open challenge.
  return "<challenges_user><id>" + c.id + "</id><result_text>%@ scored</result_text><result>" + c.result +
         "</result><completed_at>" + (c.result.empty() ? "" : "2026-12-01T10:00:00Z") +
         "</completed_at><viewed>" + (c.viewed ? "true" : "") +
         "</viewed><attempts>2</attempts><challenge><id>77</id>"
         "<description>Beat my curler</description><user_message>" +
         c.message +
         "</user_message><user_data_url>/empty.blob</user_data_url><challenge_definition><id>5</id>"
         "<name>Curler</name><client_application_id>" +
         c.application + "</client_application_id><multi_attempt>" + (c.multiAttempt ? "1" : "0") +
         "</multi_attempt></challenge_definition>" + user(c.challengerId, challengerName) + "</challenge>" +
         user(c.recipientId, c.recipientName) + "</challenges_user>";
}

// An empty vector gives a resources element with nothing in it, which serves as an empty page of
// results.
inline std::string resourcesXml(const std::vector<ChallengeXml>& challenges) {
  std::string body = "<resources>";
  for (const ChallengeXml& c : challenges) body += challengeXml(c);
  return body + "</resources>";
}

// Drops the folders, so a test can compare plain names wherever the bundle lies. A null image
// gives an empty string.
inline std::string fileName(const ns::Ref<ui::Image>& image) {
  return image ? std::filesystem::path(image->name()).filename().string() : "";
}

class ChallengePages : public ChallengeFixture {
 protected:
  void SetUp() override {
    ChallengeFixture::SetUp();
    ZDChallengeDefinitionService::initializeService();
    ZDRegisterDashboardPages();
    ZuraDuzav::setClientApplicationId(std::string(kThisGame));
    game_ = ns::make<RecordingGame>();
    // The fixture keeps its own reference to the game object, so tests can read the recorded calls
    // after the container has been handed over.
    ZuraDuzav::setDelegates(ZDDelegatesContainer::containerWithZuraDuzavDelegate(nullptr, game_, nullptr));
    // The count is shared state, so it is set to zero here and a number seen in a test does not
    // come from an earlier one.
    ZuraDuzav::setUnviewedChallengesCount(0);
    // The game bundle's images, so that the pages show what a player sees; drawn stand-ins for the
    // ones the tests read when the bundle has not been built.
    const std::filesystem::path built = std::filesystem::path(TEST_BINARY_DIR) / "game" / "bundle";
    // The built bundle is optional. Its images are copied first, and the loop after this one draws
    // only the names still missing.
    if (std::filesystem::exists(built)) {
      for (const auto& entry : std::filesystem::directory_iterator(built)) {
        if (entry.path().extension() == ".png")
          std::filesystem::copy_file(entry.path(), folder_ / "bundle" / entry.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
      }
    }
    for (const char* name : {"ZDChallengeIconWon.png", "ZDChallengeIconLost.png", "ZDChallengeIconTied.png",
                             "ZDChallengeIconNew.png", "ZDChallengeWinnerIcon.png", "ZDSelectInviteTypeLeaf.png",
                             "ZDSelectInviteTypePhone.png", "ZDDefaultInviteIcon.png",
                             "ZDSelectInviteContactPhoneSmall.png", "ZDSelectInviteContactMailSmall.png"}) {
      const std::filesystem::path path = folder_ / "bundle" / name;
      // An image that is already there wins, so the drawn squares never replace the real artwork.
      if (std::filesystem::exists(path)) continue;
      const std::optional<ns::Data> png = ui::encodePng(ui_test::paintedPixels(14, 14, [](int, int) {
        return std::array<std::uint8_t, 4>{200, 40, 40, 255};
      }));
      // A fatal failure here leaves SetUp before the window exists. The test body is then skipped
      // but TearDown still runs, so it has to cope with members that are still null.
      ASSERT_TRUE(png);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    }
    window_ = ns::make<ui::Window>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
    window_->makeKeyAndVisible();
  }

  void TearDown() override {
    // Alerts are listed for the whole process, so one left open would show up in the next test's
    // visibleAlert(). They are closed without animation, which leaves nothing running.
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    // No stack exists unless push() was called. Its view is taken out of the window before both
    // references are dropped.
    if (stack_) stack_->view().removeFromSuperview();
    stack_ = nullptr;
    window_ = nullptr;
    // Skipped when the test has already shut the facade down, as there is then no shared instance
    // left.
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    // The facade lets go of the delegates before the fixture drops its own reference to the game.
    ZuraDuzav::setDelegates(nullptr);
    game_ = nullptr;
    ZDChallengeDefinitionService::shutdownService();
    ChallengeFixture::TearDown();
  }

  // Loads a page by its controller name and casts it to the wanted class. The result is null when
  // nothing was loaded or the page is of another class.
  template <typename Page>
  static ns::Ref<Page> load(const char* name) {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(name);
    return ns::Ref<Page>(dynamic_cast<Page*>(loaded.get()));
  }

  // The page pushed on a framed stack in the window, compared with the user (none for null).
  void push(const ns::Ref<ui::ViewController>& page, const ns::Ref<ZDUser>& compared = nullptr) {
    // A second push() in one test starts again with a new stack, so the old view must leave the
    // window first or it would stay there beside the new one.
    if (stack_) stack_->view().removeFromSuperview();
    // The root is an empty controller, so the page under test is the second on the stack and has
    // something to go back to.
    stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
    stack_->view().setFrame(ui::Rect::make(0, 0, 320, 480));
    window_->addSubview(ns::Ref<ui::View>(&stack_->view()));
    if (compared) {
      stack_->pushViewControllerInContextOfLocalUserComparedTo(page, false, compared);
    } else {
      stack_->pushViewController(page, false);
    }
    // Called for its effect only: the view is asked for before the two appearance calls, which are
    // made by hand in the order of a normal showing.
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
  }

  // A list of the type on a stack, with its rows shown.
  ns::Ref<ZDChallengeListController> shownList(int type, ZDPaginatedSeries::Objects rows,
                                               const ns::Ref<ZDUser>& compared = nullptr) {
    auto list = load<ZDChallengeListController>("ChallengeList");
    // The type is set before the push, because push() already runs the page's appearance calls.
    list->setListType(type);
    push(list, compared);
    // Hands the rows over as if a download had just finished, so the test needs no scripted reply
    // for them.
    list->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray(std::move(rows)), false);
    // The stack is laid out first because the table's size depends on it; the table then lays out
    // its rows, so cells can be inspected without running the run loop.
    stack_->view().layoutIfNeeded();
    list->tableView().layoutIfNeeded();
    return list;
  }

  // Returns null when the loaded cell is of another class, and then the resource is not applied. A
  // caller should check the result before using it.
  template <typename Cell>
  static ns::Ref<Cell> cellFor(const char* name, ns::Object& resource) {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name);
    auto cell = ns::Ref<Cell>(dynamic_cast<Cell*>(loaded.get()));
    if (cell) cell->changeResource(ns::Ref<ns::Object>(&resource));
    return cell;
  }

  static std::string tagText(ui::View& view, int tag) {
    auto* label = dynamic_cast<ui::Label*>(view.viewWithTag(tag));
    return label != nullptr ? label->text() : "<none>";
  }
  // A missing view counts as not shown. Only the view's own hidden flag is read, so a hidden
  // parent does not change the answer.
  static bool tagShown(ui::View& view, int tag) {
    ui::View* found = view.viewWithTag(tag);
    return found != nullptr && !found->isHidden();
  }
  static std::string tagImage(ui::View& view, int tag) {
    auto* image = dynamic_cast<ui::ImageView*>(view.viewWithTag(tag));
    return image != nullptr ? fileName(image->image()) : "<none>";
  }

  // Of the last request to the path, the named parameters' values ("-" for an absent one).
  std::vector<std::string> lastParameters(const std::string& path,
                                          const std::vector<std::string>& names) const {
    const std::vector<standin::RecordedRequest> found = requestsTo(path);
    std::vector<std::string> values;
    // Gives one value per name, in the order asked. If the path was never requested, every value
    // is "no request", which a test can tell from the "-" of a parameter that was left out.
    for (const std::string& name : names)
      values.push_back(found.empty() ? "no request" : found.back().parameter(name).value_or("-"));
    return values;
  }

  // A detail page pushed and loaded from the stand-in: challenge 77 for the local player, of the
  // one-shot type 6 of this game, with data.
  ns::Ref<ZDChallengeDetailController> loadedDetail() {
    auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
    detail->setChallengeId("77");
    push(detail);
    // EXPECT is used because ASSERT cannot return from a function that has a result. After a
    // timeout the page is still returned, with a null userChallenge().
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return detail->userChallenge() != nullptr; }));
    return detail;
  }

  // Call this before the page asks for the data. A delay gives the test time to look at the page
  // while the download is still running, and another status tests the failure path; the body is
  // the same in both cases.
  void scriptData(double delay, int status = 200) {
    standin::ScriptedReply data;
    data.path = kDataPath;
    data.body = "kick record";
    data.status = status;
    data.delaySeconds = delay;
    data.requireSignature = false;
    server_.scriptReply(data);
  }

  // Titles must match exactly, and the first match is returned. Null means that no such alert is
  // open, which tests can also use to check that one has closed.
  static ns::Ref<ui::AlertView> visibleAlert(const std::string& title) {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) {
      if (alert->title() == title) return alert;
    }
    return nullptr;
  }

  // Draws the window and writes it to the build folder.
  void capture(const std::string& name) {
    // The size matches the window and the scale is 1, so one point becomes one pixel in the
    // picture.
    ui::Compositor compositor(320, 480, 1.0);
    compositor.compose(window_.get());
    std::optional<ns::Data> png = compositor.pngScreenshot();
    // A failure here ends only this helper; the calling test carries on.
    ASSERT_TRUE(png);
    std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    // Checked after the file is written, so an empty picture is still there to look at when this
    // fails.
    EXPECT_FALSE(compositor.isEmpty());
  }

  ns::Ref<RecordingGame> game_;
  ns::Ref<ui::Window> window_;
  // Null until the first push(), and replaced by each later one.
  ns::Ref<ZDFramedNavigationController> stack_;
};

}  // namespace challenge_test
