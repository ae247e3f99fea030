// The fixture of the forum and announcement page suites: a player signed in and online with the
// dashboard open on its game tab, the built images, and helpers that push a page on the tab, read
// the stand-in's records, script replies, find alerts and capture the window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/forums/ZDForumTopic.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace forum_test {

// The running game's client application id.
constexpr const char* kLocalGame = "3";

using session_test::resources;

// The header of a reply that is the only page, of that many items.
inline std::string onePage(int items) {
  return "<pagination_header><current_page>1</current_page><total_pages>1</total_pages><per_page>25</"
         "per_page>"
         "<total_entries>" +
         std::to_string(items) + "</total_entries></pagination_header>";
}

inline std::string postXml(const std::string& id, const std::string& body, const std::string& author,
                           const std::string& game = "") {
  return "<post><id>" + id + "</id><body>" + body + "</body><user><id>9" + id + "</id><name>" + author +
         "</name><last_played_game_name>" + game + "</last_played_game_name></user></post>";
}

inline ns::Ref<ZDForumTopic> topic(const std::string& id, const std::string& title) {
  auto made = ns::make<ZDForumTopic>();
  made->setResourceId(id);
  made->setTitle(title);
  return made;
}

template <typename Thread = ZDForumThread>
ns::Ref<Thread> thread(const std::string& id, const std::string& title, bool locked = false,
                       bool subscribed = false) {
  auto made = ns::make<Thread>();
  made->setResourceId(id);
  made->setTitle(title);
  made->setLocked(locked);
  made->setSubscribed(subscribed);
  return made;
}

class ForumPages : public session_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    ZDForumService::initializeService();
    ZDAnnouncementService::initializeService();
    useGameArt();
    auto local = ns::make<ZDGameProfilePageInfo>();
    local->setResourceId(std::string(kLocalGame));
    ZuraDuzav::setLocalGameProfileInfo(local);
    ZuraDuzav::launchDashboard();
    advance(0.5);
    tab_ = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
    ASSERT_NE(tab_, nullptr);
  }

  void TearDown() override {
    dismissAlerts();
    tab_ = nullptr;
    window_->setRootViewController(nullptr);
    SessionFixture::TearDown();
    ZDAnnouncementService::shutdownService();
    ZDForumService::shutdownService();
  }

  // The page pushed on the tab; a table page's first request answered and its rows laid out.
  void push(const ns::Ref<ui::ViewController>& page) {
    ASSERT_TRUE(page);
    tab_->pushViewController(page, false);
    advance(0.5);
    if (auto* table = dynamic_cast<ZDTableControllerHelper*>(page.get())) {
      ASSERT_TRUE(
          waitFor([&] { return table->sections().has_value() || table->emptyDataPage() != nullptr; }));
      pumpFor(0.2);
      table->tableView().layoutIfNeeded();
    }
  }

  // The tab's game context becomes the game of that id.
  void inGame(const std::string& id) {
    auto game = ns::make<ZDGameProfilePageInfo>();
    game->setResourceId(id);
    tab_->changeGameContext(game);
  }

  void script(const std::string& method, const std::string& path, int status, const std::string& body) {
    standin::ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.status = status;
    reply.body = body;
    server_.scriptReply(reply);
  }

  // The item shown at the row of the first section's data.
  template <typename T>
  static T* item(ZDTableSequenceControllerHelper& page, int row) {
    return dynamic_cast<T*>(page.getCellAtIndexPath(ui::IndexPath{0, row}).get());
  }

  template <typename Cell>
  static ns::Ref<Cell> cellFor(const char* name, ns::Object& resource) {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name);
    auto cell = ns::Ref<Cell>(dynamic_cast<Cell*>(loaded.get()));
    if (cell) cell->changeResource(ns::Ref<ns::Object>(&resource));
    return cell;
  }

  // The visible alert's title, message and button, "" for none.
  static std::vector<std::string> lastAlert() {
    const auto alerts = ui::AlertView::visibleAlerts();
    if (alerts.empty()) return {};
    const ns::Ref<ui::AlertView>& alert = alerts.back();
    return {alert->title(), alert->message(), alert->buttonTitleAtIndex(0)};
  }

  // Draws the window once it has settled and writes it to the build folder.
  void capture(const std::string& name) {
    advance(1);
    pumpFor(0.2);
    window_->layoutIfNeeded();
    EXPECT_FALSE(composeForLook(*window_, name)->isEmpty());
  }

  ZDFramedNavigationController* tab_ = nullptr;
};

}  // namespace forum_test
