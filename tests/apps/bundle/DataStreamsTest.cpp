// The pack's data streams read through the engine: the string tables answer every demonstration
// token (a nested token, escapes, UTF-8, the platform key and the default one), the gesture
// templates hold four 16-point paths, and the credits name fonts the pack has and tokens the
// tables know.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BundleTestSupport.h"
#include "VyrLocale/VyrGlobalTranslationManager.h"
#include "VyrLocale/VyrTranslatorBasic.h"
#include "VyrLocale/VyrTranslatorStringTable.h"
#include "VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/XdsTestSupport.h"

namespace {

using bundle_test::kAssets;

// Takes the one node a loader reads and hands its records to `take` while the data is alive.
class NodeCollector : public VyrXDSNodeHandler {
 public:
  NodeCollector(uint16_t wanted, std::function<void(void*, int)> take)
      : wanted_(wanted), take_(std::move(take)) {}
  void ProcessXDSNode(unsigned short id, void* data, int size) override {
    if (id == wanted_) {
      ++seen;
      take_(data, size);
    }
  }
  int seen = 0;

 private:
  uint16_t wanted_;
  std::function<void(void*, int)> take_;
};

// The framework's "GetString" as the language layer defines it: the platform key when the tables
// know it, else the default key.
bool GetString(const VyrVector<VyrString>& arguments, VyrString& result) {
  if (arguments.empty()) return false;
  result = "[ID_" + arguments[0] + "_IPHONE]";
  if (VyrGlobalTranslationManager::instance->Translate(result, 0) == result)
    result = "[ID_" + arguments[0] + "_DEFAULT]";
  return true;
}

class StringTablesTest : public bundle_test::MountedPack {
 protected:
  void SetUp() override {
    MountedPack::SetUp();
    for (const char* table : {"zqcmn:language/qex_english.xds", "zqcmn:language/proj_english.xds"}) {
      auto* translator = new VyrTranslatorStringTable();
      manager_.AddTranslator("ID", translator);  // the manager owns it
      ASSERT_TRUE(translator->LoadTable(-1, table)) << table;
    }
    auto* platform = new VyrTranslatorBasic();
    platform->AddFunction("GetString", GetString);
    platform->BuildIndex();
    manager_.AddTranslator("PLT", platform);
  }

  std::string Expand(const std::string& text) { return std::string(manager_.Translate(text.c_str(), 0)); }

  VyrGlobalTranslationManager manager_;
};

TEST_F(StringTablesTest, EveryDemonstrationTokenExpandsFully) {
  std::string tokens;
  std::string error;
  ASSERT_TRUE(AssetSource::ReadFile((kAssets / "language/demonstration_tokens.txt").string(), tokens, error));
  const std::vector<AssetSourceLine> lines = AssetSource::Split(tokens);
  ASSERT_GT(lines.size(), 30u);
  for (const AssetSourceLine& line : lines) {
    const std::string expanded = Expand(line.words[0]);
    EXPECT_FALSE(expanded.empty()) << line.words[0];
    EXPECT_EQ(expanded.find("[ID_"), std::string::npos) << line.words[0] << " -> " << expanded;
    EXPECT_EQ(expanded.find("[PLT_"), std::string::npos) << line.words[0] << " -> " << expanded;
  }
}

TEST_F(StringTablesTest, NestedTokensEscapesUtf8AndPlatformKeys) {
  const struct {
    const char* token;
    const char* expected;
  } cases[] = {
      {"[ID_WELCOME]", "Welcome to Bramble Hoof Ball!"},
      {"[ID_DEMO_NESTED]", "Welcome to Bramble Hoof Ball! Tap the screen to start."},
      {"[ID_DEMO_LABEL]", "First line\nSecond line\tafter a tab"},
      {"[ID_DEMO_ESCAPES]", "Hex ABC, a backslash \\ and [brackets]"},
      {"[ID_DEMO_UTF8]",
       "Caf\xC3\xA9, na\xC3\xAFve, Stra\xC3\x9F"
       "e, \xC2\xA1ol\xC3\xA9! 1 \xE2\x82\xAC \xC3\xA0 gogo"},
      {"[ID_DEMO_MARKUP]", "Goals & saves <1st half>"},
      {"[ID_RATE_MESSAGE]", "Would you take a moment to rate it?\nThank you!"},
      {"[PLT_GetString(TOUCH_HINT)]", "Tap the screen"},  // the platform key wins
      {"[PLT_GetString(SHARE)]", "Share with friends"},   // only a default key
      {"[ID_NO_SUCH_KEY]", "[ID_NO_SUCH_KEY]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.token), c.expected) << c.token;
}

TEST_F(StringTablesTest, GestureTemplatesHoldFourSixteenPointPaths) {
  std::vector<std::string> names;
  NodeCollector collector(VyrXDSDefinitions::kGestureTemplatesNode, [&](void* data, int size) {
    const auto* templates = static_cast<const xds_test::GestureTemplate*>(data);
    const auto count = static_cast<std::size_t>(size) / sizeof(xds_test::GestureTemplate);
    for (std::size_t i = 0; i < count; ++i) {
      names.emplace_back(templates[i].name);
      ASSERT_EQ(templates[i].num_points, 16) << templates[i].name;
      float length = 0.0f;
      for (int p = 1; p < 16; ++p) {
        const float step = std::hypot(templates[i].points[p].x - templates[i].points[p - 1].x,
                                      templates[i].points[p].y - templates[i].points[p - 1].y);
        EXPECT_GT(step, 0.0f) << templates[i].name << " repeats point " << p;
        length += step;
      }
      EXPECT_GT(length, 0.5f) << templates[i].name;
    }
  });
  ASSERT_EQ(
      VyrXDS::ProcessFile(-1, "zqcmn:input/gesture_templates.xds", VyrXDSDefinitions::GestureTemplates(),
                          &collector, VyrXDS::READ_MODE_AS_GIVEN),
      1);
  EXPECT_EQ(names, (std::vector<std::string>{"line", "v", "circle", "zigzag"}));
}

TEST_F(StringTablesTest, CreditsNamePackFontsAndKnownTokens) {
  int entries = 0;
  NodeCollector collector(VyrXDSDefinitions::kCreditsNode, [&](void* data, int size) {
    const auto* credits = static_cast<const xds_test::CreditEntry*>(data);
    for (std::size_t i = 0; i < static_cast<std::size_t>(size) / sizeof(xds_test::CreditEntry);
         ++i, ++entries) {
      const std::string font = credits[i].font_name;
      EXPECT_TRUE(VyrFileSystem::FileExists(("zqcmn:fonts/" + font + ".xds").c_str())) << font;
      EXPECT_EQ(Expand(credits[i].text_string).find("[ID_"), std::string::npos) << credits[i].text_string;
      EXPECT_GT(credits[i].text_scale, 0.0f);
    }
  });
  ASSERT_EQ(VyrXDS::ProcessFile(-1, "zqcmn:ui/credits.xds", VyrXDSDefinitions::Credits(), &collector,
                                VyrXDS::READ_MODE_AS_GIVEN),
            1);
  EXPECT_EQ(collector.seen, 1);
  EXPECT_EQ(entries, 7);
}

}  // namespace
