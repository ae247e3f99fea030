// The pack's data streams read through the engine and the framework: the string tables, loaded as
// the framework's string-table resources, answer every demonstration token (a nested token,
// escapes, UTF-8, the platform key and the default one); the gesture templates hold four 16-point
// paths and the recogniser tells each sample stroke's own template; and the credits name fonts the
// pack has and tokens the tables know.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/language/QexLanguage.h"
#include "framework/IPhoneApp/language/QexStringTableResource.h"
#include "tests/apps/bundle/BundleTestSupport.h"
#include "tests/engine/VyrXDS/XdsTestSupport.h"

namespace {

using bundle_test::kAssets;

// Takes the one node a loader reads and hands its records to `take` while the data is alive.
class NodeCollector : public VyrXDSNodeHandler {
 public:
  // The lambdas given here capture test locals by reference, and the collector keeps them for its
  // whole life. Declare those locals before the collector, so that none is gone while a node can
  // still arrive.
  NodeCollector(uint16_t wanted, std::function<void(void*, int)> take)
      : wanted_(wanted), take_(std::move(take)) {}
  // Nodes with another id are passed over without failing. The byte count goes to the callback
  // untouched, so dividing it by the record size is the callback's job.
  void ProcessXDSNode(unsigned short id, void* data, int size) override {
    if (id == wanted_) {
      ++seen;
      take_(data, size);
    }
  }
  // Counts matching nodes, not records: the credits test expects 1 here although that node carries
  // seven entries.
  int seen = 0;

 private:
  uint16_t wanted_;
  std::function<void(void*, int)> take_;
};

// The language as start-up sets it: the system language's tables of the pack as string-table
// resources under "ID", and the "PLT" translator.
class StringTablesTest : public bundle_test::MountedPack {
 protected:
  // The order matters. The pack must be mounted before a "zqcmn:" path can be read, and the
  // language must be set before its core file name is built into the table paths.
  void SetUp() override {
    MountedPack::SetUp();
    QexLanguage::SetCurrentLanguage(QexLanguage::GetSystemLanguageID());
    QexLanguage::InitialiseLanguage(0);
    // With a core file name of "english" the two paths are zqcmn:language/qex_english.xds and
    // zqcmn:language/proj_english.xds.
    for (const char* table : {"qex", "proj"}) {
      const VyrString file(0, "zqcmn:language/%s_%s.xds", table,
                           QexLanguage::GetCurrentLanguageCoreFileName().c_str());
      tables_.push_back(std::make_unique<QexStringTableResource>(-1, "ID", file, table, false));
      // The table is stored and referenced before the assertion. TearDown also runs after a fatal
      // failure in SetUp, so each table it walks has a reference to give back.
      tables_.back()->AddRef(false);
      ASSERT_TRUE(tables_.back()->IsRegistered()) << file.c_str();
    }
  }
  // Undoes SetUp in reverse: table references, then the language, then the mount. The table
  // objects belong to the unique_ptrs and are destroyed later, with the fixture.
  void TearDown() override {
    for (const auto& table : tables_) table->RemoveRef();
    QexLanguage::ReleaseCurrentLanguage();
    MountedPack::TearDown();
  }

  // Returns a std::string of its own, so a result can be kept and compared whatever the translator
  // does next.
  std::string Expand(const std::string& text) { return std::string(manager_.Translate(text.c_str(), 0)); }

  VyrGlobalTranslationManager manager_;
  std::vector<std::unique_ptr<QexStringTableResource>> tables_;
};

// A token whose key is unknown comes back unchanged, as the [ID_NO_SUCH_KEY] case below shows.
// Searching the whole result for a token prefix therefore catches a failed lookup, including one
// nested inside a longer text.
TEST_F(StringTablesTest, EveryDemonstrationTokenExpandsFully) {
  std::string tokens;
  std::string error;
  ASSERT_TRUE(AssetSource::ReadFile((kAssets / "language/demonstration_tokens.txt").string(), tokens, error));
  const std::vector<AssetSourceLine> lines = AssetSource::Split(tokens);
  // Without a lower bound, an emptied token file would leave the loop with nothing to check and
  // the test would still pass.
  ASSERT_GT(lines.size(), 30u);
  for (const AssetSourceLine& line : lines) {
    const std::string expanded = Expand(line.words[0]);
    EXPECT_FALSE(expanded.empty()) << line.words[0];
    EXPECT_EQ(expanded.find("[ID_"), std::string::npos) << line.words[0] << " -> " << expanded;
    EXPECT_EQ(expanded.find("[PLT_"), std::string::npos) << line.words[0] << " -> " << expanded;
  }
}

TEST_F(StringTablesTest, NestedTokensEscapesUtf8AndPlatformKeys) {
  // The UTF-8 literal is split after \x9F because a hex escape takes in every hex digit that
  // follows it, and the next letter, e, is one.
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
  // A failed ASSERT in this lambda returns from the lambda only. ProcessFile and the checks after
  // it still run, but the failure is already recorded.
  NodeCollector collector(VyrXDSDefinitions::kGestureTemplatesNode, [&](void* data, int size) {
    const auto* templates = static_cast<const xds_test::GestureTemplate*>(data);
    // The node is a bare array with no count of its own, so the number of templates comes from its
    // size. The division rounds down, so a trailing partial record would not be visited.
    const auto count = static_cast<std::size_t>(size) / sizeof(xds_test::GestureTemplate);
    for (std::size_t i = 0; i < count; ++i) {
      names.emplace_back(templates[i].name);
      ASSERT_EQ(templates[i].num_points, 16) << templates[i].name;
      float length = 0.0f;
      // Starts at 1 because each step looks back one point: 16 points give 15 steps. A step of
      // zero means two neighbouring points coincide.
      for (int p = 1; p < 16; ++p) {
        const float step = std::hypot(templates[i].points[p].x - templates[i].points[p - 1].x,
                                      templates[i].points[p].y - templates[i].points[p - 1].y);
        EXPECT_GT(step, 0.0f) << templates[i].name << " repeats point " << p;
        length += step;
      }
      // Every step could be positive and the path still be a speck, so the summed length needs a
      // minimum too.
      EXPECT_GT(length, 0.5f) << templates[i].name;
    }
  });
  // The callback runs inside this call, so `names` is filled by the time it is compared below.
  ASSERT_EQ(
      VyrXDS::ProcessFile(-1, "zqcmn:input/gesture_templates.xds", VyrXDSDefinitions::GestureTemplates(),
                          &collector, VyrXDS::READ_MODE_AS_GIVEN),
      1);
  // Order counts as well as content. A missing node would leave `names` empty and fail here.
  EXPECT_EQ(names, (std::vector<std::string>{"line", "v", "circle", "zigzag"}));
}

// Each sample stroke, drawn as touches, is recognised as its own template; every template has one.
class GestureRecogniserTest : public bundle_test::MountedPack {};

TEST_F(GestureRecogniserTest, TemplatesRecogniseTheirOwnSampleStrokes) {
  QexGestureRecogniser recogniser(-1);
  ASSERT_TRUE(recogniser.LoadGestureTemplates("zqcmn:input/gesture_templates.xds"));
  std::vector<std::string> templates;
  // Names are kept in the order the recogniser holds them, to be compared with the order of the
  // samples at the end.
  for (int i = 0; i < recogniser.GetNumTemplates(); ++i)
    templates.emplace_back(recogniser.GetTemplate(i).GetName());

  std::string text;
  std::string error;
  ASSERT_TRUE(AssetSource::ReadFile((kAssets / "input/gesture_samples.txt").string(), text, error)) << error;
  std::vector<std::string> sampled;
  for (const AssetSourceLine& sample : AssetSource::Split(text)) {
    // The first word names the template the stroke should match; each later word is one "x,y"
    // point.
    const std::string& name = sample.words[0];
    sampled.push_back(name);
    // The number of the sample, cast to a pointer, gives each stroke its own touch: 1 for the
    // first, 2 for the second. It is never null, because the name is pushed first, and it points
    // at no object, so it can only serve as an identifier.
    const void* touch = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sampled.size()));
    for (std::size_t i = 1; i < sample.words.size(); ++i) {
      std::vector<float> point;
      ASSERT_TRUE(AssetSource::ParseFloats(sample.words[i], 2, point)) << name << ": " << sample.words[i];
      recogniser.BuildGesture(touch, VyrVector2(point[0], point[1]));
    }
    recogniser.EndGesture(touch);
    // Events pile up across strokes, so after the third sample there must be exactly three. A
    // stroke that is missed, or reported twice, stops the test at its own sample, and back() is
    // the newest event.
    ASSERT_EQ(recogniser.GetRecognisedEvents().size(), sampled.size()) << name << " was not recognised";
    EXPECT_EQ(std::string(recogniser.GetRecognisedEvents().back()->GetTemplate()->GetName()), name);
  }
  // Equal lists mean one sample per template in the same order, so adding a template without a
  // sample fails here.
  EXPECT_EQ(sampled, templates);
}

TEST_F(StringTablesTest, CreditsNamePackFontsAndKnownTokens) {
  int entries = 0;
  NodeCollector collector(VyrXDSDefinitions::kCreditsNode, [&](void* data, int size) {
    const auto* credits = static_cast<const xds_test::CreditEntry*>(data);
    // `entries` advances in the loop header next to `i` but is not reset, so it totals the records
    // over the whole file.
    for (std::size_t i = 0; i < static_cast<std::size_t>(size) / sizeof(xds_test::CreditEntry);
         ++i, ++entries) {
      const std::string font = credits[i].font_name;
      // A font named "small" is looked up as zqcmn:fonts/small.xds.
      EXPECT_TRUE(VyrFileSystem::FileExists(("zqcmn:fonts/" + font + ".xds").c_str())) << font;
      // Only a leftover "[ID_" fails, so a credit may also be plain text without a token.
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
