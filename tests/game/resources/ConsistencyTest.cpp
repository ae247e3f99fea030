// The game's code against its bundle: every resource name the code fetches is registered after
// the preload, every bracketed string id it shows is in the string table, and every canned camera
// the glory camera can pick is in the cameras model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/GameCore3D/math/PVRTMat4.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "game/gameplay/world/GloryCam.h"
#include "tests/game/context/GameTestContext.h"

namespace {

// Every match of `pattern`'s first group in the game's sources (game/, the bridge's client glue
// included), with the file it was found in.
std::map<std::string, std::string> FindInGameSources(const std::regex& pattern) {
  std::map<std::string, std::string> found;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(TEST_SOURCE_DIR) / "game")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator match(source.begin(), source.end(), pattern), end; match != end; ++match) {
      found.emplace((*match)[1].str(), entry.path().filename().string());
    }
  }
  return found;
}

TEST(ConsistencyTest, EveryResourceNameTheCodeFetchesIsRegistered) {
  GameTestContext::Get();
  // Names handed to the resource set directly, and the sound names the code plays by.
  const std::map<std::string, std::string> fetched =
      FindInGameSources(std::regex(R"(FetchResource\(\s*\"([^\"]+)\")"));
  const std::map<std::string, std::string> sounds = FindInGameSources(std::regex(R"(\"(SOUND_[A-Z_]+)\")"));
  EXPECT_FALSE(sounds.empty()) << "the scan found none of the sound names the game plays by";
  for (const auto* names : {&fetched, &sounds}) {
    for (const auto& [name, file] : *names) {
      EXPECT_NE(VyrGlobalResourceSet::FetchResource(name.c_str()), nullptr) << name << " (" << file << ")";
    }
  }
}

// The numbers a formatted id is filled with where the game shows it.
const std::map<std::string, std::pair<int, int>> kFormattedIdRanges{
    {"ID_QUOTE_%d", {1, 34}},
    {"ID_MULTIPLAYER_RANK_%02d", {1, 12}},
    {"ID_HOW_TO_PLAY_BUBBLE%02d", {1, 6}},
    {"ID_RANDOM_BUBBLE%02d", {1, 9}},
    {"ID_BULLSEYE_BUBBLE%02d", {1, 3}},
    {"ID_PRACTICE_BUBBLE%02d", {1, 3}},
    {"ID_SENDASHOT_BUBBLE%02d", {1, 2}},
};

std::set<std::string> Expand(const std::string& id) {
  if (id.find('%') == std::string::npos) return {id};
  const auto range = kFormattedIdRanges.find(id);
  if (range == kFormattedIdRanges.end()) return {};
  std::set<std::string> ids;
  for (int n = range->second.first; n <= range->second.second; ++n) {
    char filled[96];
    std::snprintf(filled, sizeof filled, id.c_str(), n);
    ids.insert(filled);
  }
  return ids;
}

TEST(ConsistencyTest, EveryBracketedStringIdOfTheCodeIsInTheTable) {
  GameTestContext::Get();
  ASSERT_NE(VyrGlobalTranslationManager::instance, nullptr);
  const std::map<std::string, std::string> ids =
      FindInGameSources(std::regex(R"(\[(ID_[A-Z0-9_]+(?:%02d|%d)?)\])"));
  EXPECT_GE(ids.size(), 30u) << "the scan found too few ids (the statistics alone show 30)";
  for (const auto& [id, file] : ids) {
    const std::set<std::string> filled = Expand(id);
    EXPECT_FALSE(filled.empty()) << id << " (" << file << "): give its numbers in kFormattedIdRanges";
    for (const std::string& one : filled) {
      const std::string token = "[" + one + "]";
      const VyrString text = VyrGlobalTranslationManager::instance->Translate(token.c_str(), 0);
      EXPECT_EQ(text.find("[ID_"), VyrString::npos) << token << " (" << file << ") is not in the table";
      EXPECT_FALSE(text.empty()) << token;
    }
  }
}

TEST(ConsistencyTest, EveryCannedCameraIsInTheCamerasModel) {
  GameTestContext::Get();
  // Kicks are taken in front of the goal (z > 0), from anywhere across the pitch.
  std::set<std::string> names;
  for (int step = -89; step <= 89; ++step) {
    const float radians = static_cast<float>(step) * std::numbers::pi_v<float> / 180.0f;
    for (bool right : {false, true})
      names.insert(GloryCam::CannedCameraName(VyrVector3(std::sin(radians), 0.0f, std::cos(radians)),
                                              VyrVector3(right ? 1.0f : -1.0f, 0.0f, 0.0f))
                        .c_str());
  }
  EXPECT_EQ(names.size(), 6u);
  auto* cameras = VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource("goal_camera"));
  ASSERT_NE(cameras, nullptr);
  cameras->AddRef(false);
  ASSERT_TRUE(cameras->IsLoaded());
  EXPECT_EQ(cameras->GetNumFrames(), 91) << "animated over frames 0 to 90";
  const PVRTMat4 world;
  for (const std::string& name : names) {
    for (float frame : {0.0f, 45.0f, 90.0f})
      EXPECT_TRUE(cameras->BindCamera(world, frame, VyrString(name))) << name;
  }
  EXPECT_FALSE(cameras->BindCamera(world, 0.0f, VyrString("camera90l")));
  cameras->RemoveRef();
}

TEST(ConsistencyTest, TheBlockerModelHasItsFourMeshes) {
  GameTestContext::Get();
  auto* blocker = VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource("zub_blocker"));
  // The blocker is not preloaded: the level loads it by file.
  EXPECT_EQ(blocker, nullptr);
  QexPowerVRModelResource model(0, "blocker_check", "levels/models/zub_blocker.pod");
  model.AddRef(false);
  ASSERT_TRUE(model.IsLoaded());
  for (const char* mesh : {"Blocker_01", "Blocker_02", "Blocker_b_01", "Blocker_b_02"}) {
    EXPECT_GE(model.GetMeshIndex(mesh), 0) << mesh;
  }
  model.RemoveRef();
}

}  // namespace
