// The game's stored values as runs of its test build meet them: a kill -9 once a game is over keeps
// that game's statistics and best; a count at the largest int stays there, with a valid check
// string; a damaged store is set aside with each warning said once, and the temporary file of a
// write cut short goes; a store that stops taking writes mid-run is said once on the console, and
// the run ends with status 3.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/social_fake/ScopedDocuments.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using game_process::Occurrences;
using game_process::WaitForFrame;

using game_process::FileText;

// The attract script has quit its classic game through the pause menu by then, and the menu shows.
constexpr int kBackAtTheMenu = 2040;
constexpr int kCaptureEvery = 120;

nlohmann::json Store(const std::filesystem::path& folder) {
  return nlohmann::json::parse(FileText(folder / "documents" / "UserDefaults.json"), nullptr, false);
}

// The check string the game stores beside the value's text under the key.
std::string CheckString(const char* key, const std::string& text) {
  ScopedDocuments documents;
  VyrZuraDuzav::SetSecuredValue(key, VyrString(text));
  return IPhoneApplication::GetStoredStringForKey(VyrString(key) + "_key").c_str();
}

// The stored integer under the key, when it is there with the check string of its text.
std::optional<long long> CheckedInteger(const nlohmann::json& store, const char* key) {
  const std::string check_key = std::string(key) + "_key";
  if (!store.contains(key) || !store[key].is_number_integer() || !store.contains(check_key))
    return std::nullopt;
  const long long value = store[key].get<long long>();
  if (store[check_key] != CheckString(key, std::to_string(value))) return std::nullopt;
  return value;
}

game_process::Options AttractRun(const std::string& name, int frames) {
  game_process::Options options;
  options.name = name;
  options.frames = frames;
  options.captureEvery = kCaptureEvery;
  options.seed = 20261213;
  return options;
}

TEST(StoredValuesRun, AKillOnceAGameIsOverKeepsItsStatisticsAndBest) {
  const game_process::Started started = game_process::Start(AttractRun("stored_kill_after_game", 1000000));
  ASSERT_GT(started.pid, 0);
  WaitForFrame(started, kBackAtTheMenu);
  kill(started.pid, SIGKILL);
  const game_process::Run killed = game_process::Finish(started);
  EXPECT_EQ(killed.status, -1) << "killed, not ended";
  const nlohmann::json store = Store(killed.folder);
  ASSERT_TRUE(store.is_object()) << "nothing was written before the kill";
  EXPECT_EQ(CheckedInteger(store, "rounds_played"), 1);
  EXPECT_EQ(CheckedInteger(store, "total_kicks"), 3);
  EXPECT_TRUE(CheckedInteger(store, "classic_high_score").has_value()) << store.dump(1);
}

TEST(StoredValuesRun, ACountAtTheLargestIntStaysThereWithAValidCheck) {
  const std::string almost = std::to_string(std::numeric_limits<int>::max() - 1);
  game_process::Options options = AttractRun("stored_largest_count", kBackAtTheMenu);
  options.storedValues = "{\"total_kicks\": " + almost + ", \"total_kicks_key\": " +
                         nlohmann::json(CheckString("total_kicks", almost)).dump() + "}";
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  EXPECT_EQ(CheckedInteger(Store(run.folder), "total_kicks"), std::numeric_limits<int>::max());
}

TEST(StoredValuesRun, ADamagedStoreIsSetAsideWithEachWarningOnceAndACutShortWriteGoes) {
  const std::string damaged = "{\"total_kicks\": 12, \"total_kicks_key\": ";
  game_process::Options options;
  options.name = "stored_damaged";
  options.frames = 5;
  options.storedValues = damaged;
  options.documentFiles = {{"UserDefaults.json.tmp-Ab12Cd", "{\"total_k"}};
  const game_process::Run run = game_process::Play(options);
  const std::string output = FileText(run.folder / "output.txt");
  ASSERT_TRUE(run.ok) << output;
  const std::filesystem::path documents = run.folder / "documents";
  EXPECT_EQ(FileText(documents / "UserDefaults.json.bad"), damaged);
  EXPECT_FALSE(std::filesystem::exists(documents / "UserDefaults.json.tmp-Ab12Cd"));
  EXPECT_TRUE(Store(run.folder).is_object()) << "a fresh store takes its place";
  EXPECT_EQ(Occurrences(output, "is not a stored-values file; it is kept as " +
                                    (documents / "UserDefaults.json.bad").string()),
            1)
      << output;
  EXPECT_EQ(Occurrences(output, "property list: not valid JSON"), 1) << output;
}

TEST(StoredValuesRun, AStoreThatStopsTakingWritesMidRunIsSaidOnceAndTheRunEndsWithStatusThree) {
  const game_process::Started started =
      game_process::Start(AttractRun("stored_refused_mid_run", kBackAtTheMenu));
  ASSERT_GT(started.pid, 0);
  WaitForFrame(started, 2 * kCaptureEvery);
  // The documents folder turns read-only before the game's end writes the store.
  test_support::ReadOnlyFolder read_only(started.folder / "documents");
  ASSERT_TRUE(read_only.applied());
  const game_process::Run run = game_process::Finish(started);
  const std::string output = FileText(run.folder / "output.txt");
  EXPECT_EQ(run.status, 3) << output;
  EXPECT_EQ(Occurrences(output, "user defaults: could not write"), 1) << output;
  EXPECT_NE(output.find("frames drawn"), std::string::npos) << "the run went on to its end\n" << output;
}

}  // namespace
