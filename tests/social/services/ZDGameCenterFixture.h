// The fixture of the Game Center bridge: a started client with Game Center on, pointed at the
// stand-in, with the offline services' fixture and a "ZDGameCenter" mapping in the bundle (boards
// 1 and 2, achievement 7, and "gc.loaded" for loaded achievements). The gk records start empty.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "social/core/facade/ZuraDuzavGameCenter.h"
#include "social/services/scores/ZDGameCenterHighScore.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace gamecenter_test {

using scores_test::ScoresFixture;

inline constexpr const char* kMapping =
    R"({"Leaderboards": {"1": "gc.classic", "2": "gc.attack"}, "Achievements": {"7": "gc.first", "gc.loaded": "8"}})";
inline const ns::Error kReportError{"GKErrorDomain", 3, "Communications failure"};

inline void resetGameCenterRecords() {
  gk::AnswerQueue::shared().reset();
  gk::GameCenterRecords::shared().reset();
  gk::LocalPlayer::localPlayer().reset();
}

class GameCenterBridge : public ScoresFixture {
 protected:
  ns::Dictionary startUpSettings() const override {
    ns::Dictionary settings;
    settings.setObject(ns::Value(true), ZuraDuzavSettingGameCenterEnabled);
    return settings;
  }

  void SetUp() override {
    resetGameCenterRecords();
    ScoresFixture::SetUp();
    writeMapping(kMapping);
    ns::NotificationCenter::defaultCenter().addObserver(
        this, ZDNSNotificationGameCenterPlayerAuthenticated, nullptr,
        [this](const ns::Notification&) { ++authenticatedNotices_; });
  }

  void TearDown() override {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    ScoresFixture::TearDown();
    resetGameCenterRecords();
  }

  void writeMapping(const std::string& text) const { std::ofstream(folder_ / "bundle" / "ZDGameCenter.json") << text; }

  // Creates the Game Center object and lets its sign-in answer.
  static void startGameCenter() {
    ZuraDuzav::initializeGameCenter();
    ns::RunLoop::main().runUntilIdle();
  }

  static ZDHighScoreBatch entries(const std::vector<std::pair<std::string, long long>>& scores) {
    ZDHighScoreBatch batch;
    for (const auto& [board, score] : scores) {
      batch.emplace_back(new ZDHighScoreBatchEntry(board, score, std::nullopt, std::nullopt, std::nullopt));
    }
    return batch;
  }

  ns::Ref<ZDGameCenterHighScore> submitted(const ZDHighScoreBatch& batch) {
    ns::Ref<ZDGameCenterHighScore> bridge = ZDGameCenterHighScore::withSeries(batch);
    bridge->setSilently(true);
    bridge->submit(recorder_->success(), recorder_->failure(),
                   ZDDelegate(ZDHighScoreService::sharedInstance(), &ZDHighScoreService::_uploadBlobs));
    return bridge;
  }

  int authenticatedNotices_ = 0;
};

}  // namespace gamecenter_test
