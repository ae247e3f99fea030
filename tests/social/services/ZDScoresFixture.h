// The fixture of the offline service, leaderboards and high scores: a started client pointed at the
// stand-in (the request road's fixture), the offline services over "rivez_offline" in the test's
// documents folder, a logged-in local user, helpers that define boards and aggregate links, and
// the sqlite3 command-line tool as the outside reader of the database.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/plat/time/ManualClock.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardAggregation.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace scores_test {

constexpr const char* kUserId = "42";

// One board's rules for defineBoard.
struct BoardRules {
  bool descending = true;
  bool allowLower = false;
  bool aggregate = false;
  bool active = true;
  bool visible = true;
  std::string startVersion = "0000.00.00";
  std::string endVersion = "9999.99.99";
};

class ScoresFixture : public road_test::RoadFixture {
 protected:
  using RoadFixture::RoadFixture;

  void SetUp() override {
    RoadFixture::SetUp();
    logIn(kUserId);
  }

  void TearDown() override {
    stopServices();
    ns::RunLoop::main().setClock(nullptr);
    RoadFixture::TearDown();
  }

  static void startServices() {
    ZDOfflineService::initializeService();
    ZDLeaderboardService::initializeService();
    ZDHighScoreService::initializeService();
    ZDUserService::initializeService();
  }

  // A start of the client over the tables as they are: its services, then its account step, which
  // labels the rows naming no server that it found and gives those a login proved to the account's
  // server (ZuraDuzav::keepAccountWithItsServer).
  static void startAsAClientStart() {
    startServices();
    ZuraDuzav::keepAccountWithItsServer();
  }

  static void stopServices() {
    ZDUserService::shutdownService();
    ZDHighScoreService::shutdownService();
    ZDLeaderboardService::shutdownService();
    ZDOfflineService::shutdownService();
  }

  static void logIn(const std::string& userId) {
    auto user = ns::make<ZDUser>();
    user->setResourceId(userId);
    user->setName("Kicker " + userId);
    ZuraDuzav::setLocalUser(user);
  }

  void goOnline() {
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
    server_.setHighScorePlayer(kUserId, "Kicker");
  }

  // Runs the main loop on a manual clock from here on.
  std::shared_ptr<plat::ManualClock> useManualClock() {
    auto clock = std::make_shared<plat::ManualClock>(1000.0);
    ns::RunLoop::main().setClock(clock);
    return clock;
  }

  std::filesystem::path databasePath() const { return folder_ / "documents" / "rivez_offline"; }

  // The stand-in as the offline tables name a signed-in user's server: its URL without the path.
  std::string recordServer() const {
    std::string url = server_.baseUrl();
    return url.substr(0, url.size() - 1);
  }

  // The rows the sqlite3 tool prints for the statement, one string per row, columns joined by "|".
  std::vector<std::string> sql(const std::string& statement) const {
    const std::string command =
        "sqlite3 -batch -noheader '" + databasePath().string() + "' \"" + statement + "\" 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> rows;
    char line[4096];
    while (pipe && fgets(line, sizeof line, pipe.get()) != nullptr) {
      std::string row(line);
      if (!row.empty() && row.back() == '\n') row.pop_back();
      rows.push_back(row);
    }
    return rows;
  }

  // The scores of the user on the board, ascending, each with "P" when pending and "S" when known.
  std::vector<std::string> scoreRows(const std::string& leaderboardId, const std::string& userId = kUserId) const {
    return sql("SELECT score || CASE WHEN server_sync_at IS NULL THEN 'P' ELSE 'S' END FROM high_scores WHERE "
               "leaderboard_id = " + leaderboardId + " AND user_id = " + userId + " ORDER BY score");
  }

  static ns::Ref<ZDLeaderboard_Sync> board(const std::string& id, const BoardRules& rules) {
    auto board = ns::make<ZDLeaderboard_Sync>();
    board->setResourceId(id);
    board->setName("Board " + id);
    board->setDescendingSortOrderText(rules.descending ? "1" : "0");
    board->setAllowPostingLowerScoresText(rules.allowLower ? "1" : "0");
    board->setIsAggregateText(rules.aggregate ? "1" : "0");
    board->setActiveText(rules.active ? "1" : "0");
    board->setVisibleText(rules.visible ? "1" : "0");
    board->setStartVersion(rules.startVersion);
    board->setEndVersion(rules.endVersion);
    return board;
  }

  // Stores definitions as the bundle's configuration does (no synchronisation time, no score).
  static void defineBoard(const std::string& id, const BoardRules& rules = BoardRules()) {
    ZDLeaderboardService::synchLeaderboardsList({board(id, rules)}, {}, std::nullopt, false);
  }

  static void linkAggregate(const std::string& parentId, const std::string& childId) {
    auto link = ns::make<ZDLeaderboardAggregation>();
    link->setAggregateLeaderboardId(parentId);
    link->setLeaderboardPushingChangesId(childId);
    ZDLeaderboardService::synchLeaderboardsList({}, {link}, std::nullopt, false);
  }

  // A local write of the kind a submission makes; the should-submit flag goes to submit.
  static bool post(const std::string& leaderboardId, long long score, bool* submit = nullptr,
                   std::optional<ns::Data> blob = std::nullopt, bool addToExisting = false) {
    ZDHighScoreService::LocalWrite write;
    write.score = score;
    write.leaderboardId = leaderboardId;
    write.userId = kUserId;
    write.blob = std::move(blob);
    write.addToExisting = addToExisting;
    return ZDHighScoreService::localSetHighScore(write, submit);
  }
};

}  // namespace scores_test
