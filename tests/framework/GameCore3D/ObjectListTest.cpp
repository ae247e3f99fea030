// ObjectList: loading through the engine file system, refusal of malformed files, and attribute
// lookups (sections, markers, the 200-word walk, int and float values, defaults).
#include "framework/GameCore3D/objects/ObjectList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "framework/GameCore3D/math/MathFuncs.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/framework/GameCore3D/ObjectListFiles.h"
#include "tests/support/VyrLogCapture.h"

namespace objlist_test {
namespace {

using test_support::VyrLogCapture;

// Builds object lists in memory with the writer and checks what the loader makes of the bytes. The
// tests on this fixture put the bytes behind a file system driver and go through ObjectList::load,
// so they also cover missing files, read errors and open handles. The others hand the bytes, at
// times patched or made of raw table words, straight to the in-memory loader under the name
// test.bin. A refused input gives a null list; an accepted one gives definitions that the static
// attribute lookups take by pointer, so the list is kept alive while they are used.
class ObjectListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    // The process id keeps test processes that run side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("objlist-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    std::filesystem::remove_all(folder_);
  }
  // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
  // the file closed before the path is returned. The prefix is the name SetUp registered the
  // driver under; without it the path would not select that driver.
  std::string Store(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    return "fs:" + (folder_ / file).string();
  }

  VyrLogCapture log_;
  std::filesystem::path folder_;
};

TEST_F(ObjectListFileTest, LoadsDefinitionsFieldByField) {
  ObjectListEntry wall = Entry(3, -0.6f, 0.0f, -9.15f, "blocker.pod", "wall1");
  wall.scale = 0.75f;
  wall.further = {0.5f, 1.5f, 2.5f};
  const std::string path = Store("level.bin", Write({Entry(0, 0, 0.11f, 0, "ball.pod", "ball"), wall}));

  const std::unique_ptr<ObjectList> list = ObjectList::load(path.c_str());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetNumDefinitions(), 2);
  const ObjectDef& second = list->GetDefinition(1);
  EXPECT_EQ(second.type, 3);
  EXPECT_EQ(second.flags, 0);
  // The entry was written without attributes, which the file records as -1 rather than as an index
  // into the attribute table.
  EXPECT_EQ(second.attribute_start, -1);
  EXPECT_FLOAT_EQ(second.scale, 0.75f);
  EXPECT_FLOAT_EQ(second.position.x, -0.6f);
  EXPECT_FLOAT_EQ(second.position.z, -9.15f);
  EXPECT_FLOAT_EQ(second.further.y, 1.5f);
  EXPECT_STREQ(second.model_name, "blocker.pod");
  EXPECT_STREQ(second.name, "wall1");
  EXPECT_EQ(second.list, list.get());
  EXPECT_EQ(list->GetTableOffset(0), ObjectList::kHeaderSize);
  // In a writer-made file the third offset equals the file size, as nothing follows the attribute
  // table.
  EXPECT_EQ(list->GetImage().size(), list->GetTableOffset(2));
}

// The two failures are told apart by their log text: a file that cannot be opened has no code,
// while an empty one opens and fails with code 1. The open-file count shows that the second path
// gives its handle back.
TEST_F(ObjectListFileTest, MissingAndEmptyFilesAreLoggedWithTheirPath) {
  const std::string missing = "fs:" + (folder_ / "none.bin").string();
  EXPECT_EQ(ObjectList::load(missing.c_str()), nullptr);
  EXPECT_TRUE(VyrLogCapture::Logged("load objectList: " + missing + " no such file"));

  const std::string empty = Store("empty.bin", {});
  EXPECT_EQ(ObjectList::load(empty.c_str()), nullptr);
  EXPECT_TRUE(VyrLogCapture::Logged("load objectList: " + empty + " failed (1)"));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
}

// A file that claims more bytes than a read delivers.
class ShortReadDriver : public file_test::MemoryFileDriver {
 public:
  uint32_t GetFileSize(void* handle) override { return MemoryFileDriver::GetFileSize(handle) + 8; }
};

TEST_F(ObjectListFileTest, AShortReadIsLoggedAndClosesTheFile) {
  auto driver = std::make_unique<ShortReadDriver>();
  const std::vector<uint8_t> bytes = Write({Entry(0, 0, 0, 0)});
  // The file is filled in before AddDriver, because the move there leaves this pointer null.
  driver->files["level.bin"].assign(bytes.begin(), bytes.end());
  ASSERT_TRUE(VyrFileSystem::AddDriver("short", std::move(driver)));
  EXPECT_EQ(ObjectList::load("short:level.bin"), nullptr);
  EXPECT_TRUE(VyrLogCapture::Logged("load objectList: short:level.bin failed (2)"));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
}

// One way to damage a valid file: the patch edits the bytes in place, and the text names the case
// when an expectation fails.
struct Malformation {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> patch;
};

class ObjectListMalformedTest : public ::testing::TestWithParam<Malformation> {
 protected:
  VyrLogCapture log_;
};

TEST_P(ObjectListMalformedTest, IsRefusedWithALogLine) {
  ObjectListEntry entry = Entry(1, 0, 0, 0, "ball.pod", "ball");
  entry.attributes = {IntAttribute("spin", 3)};
  std::vector<uint8_t> bytes = Write({entry, Entry(2, 0, 0, 1, "net.pod", "net")});
  // The unpatched bytes must load, or the refusal below could come from something other than the
  // patch.
  ASSERT_NE(Load(bytes), nullptr);
  GetParam().patch(bytes);
  EXPECT_EQ(Load(bytes), nullptr);
  EXPECT_TRUE(VyrLogCapture::Logged("load objectList: test.bin malformed")) << GetParam().what;
}

// Patches at 0, 4 and 8 hit the count, the definitions offset and the attribute table offset; +4
// in a record is its 16-bit attribute start, where 0xFFFE reads as -2. The overflow case needs a
// wide product: with 64-byte records, 0x04000001 × 64 is 0x100000040, which 32 bits would cut to a
// harmless-looking 64. Cutting 8 bytes leaves the walk without an end word. The two fills cover a
// whole name field, 20 bytes at 36 and 8 bytes at 56, so no terminating zero remains.
INSTANTIATE_TEST_SUITE_P(
    Files, ObjectListMalformedTest,
    ::testing::Values(
        Malformation{"shorter than the header", [](auto& b) { b.resize(12); }},
        Malformation{"negative count", [](auto& b) { Put32(b, 0, 0x80000000u); }},
        Malformation{"count past the file", [](auto& b) { Put32(b, 0, 3); }},
        Malformation{"count whose size overflows 32 bits", [](auto& b) { Put32(b, 0, 0x04000001u); }},
        Malformation{"definitions offset past the file", [](auto& b) { Put32(b, 4, 0xFFFFFFF0u); }},
        Malformation{"attribute start past the table", [](auto& b) { Put16(b, DefinitionAt(1) + 4, 500); }},
        Malformation{"attribute start below -1", [](auto& b) { Put16(b, DefinitionAt(1) + 4, 0xFFFE); }},
        Malformation{"attribute table offset past the file", [](auto& b) { Put32(b, 8, 0x7FFFFFF0u); }},
        Malformation{"walk runs off the end", [](auto& b) { b.resize(b.size() - 8); }},
        Malformation{"key without its value at the end",
                     [](auto& b) {
                       b.resize(b.size() - 8);  // drops the section's 1 and the table's -1
                       b.resize(b.size() - 4);  // and the value: the key is the last word
                     }},
        Malformation{"unterminated model name",
                     [](auto& b) { std::fill_n(b.begin() + DefinitionAt(1) + 36, 20, 'm'); }},
        Malformation{"unterminated object name",
                     [](auto& b) { std::fill_n(b.begin() + DefinitionAt(0) + 56, 8, 'n'); }}));

// Unlike the first two offsets, these are not checked against the file: one past its end and one
// inside the header are both accepted and handed back as stored.
TEST(ObjectListTables, OddThirdAndFourthOffsetsStillLoad) {
  std::vector<uint8_t> bytes = Write({Entry(0, 0, 0, 0)});
  Put32(bytes, 12, 0xFFFFFFFFu);
  Put32(bytes, 16, 3);
  const std::unique_ptr<ObjectList> list = Load(bytes);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetTableOffset(2), 0xFFFFFFFFu);
  EXPECT_EQ(list->GetTableOffset(3), 3u);
}

TEST(ObjectListAttributes, IntAndFloatValuesAndDefaults) {
  ObjectListEntry entry = Entry(0, 0, 0, 0);
  entry.attributes = {IntAttribute("team", -7), FloatAttribute("jump", 0.35f)};
  const std::unique_ptr<ObjectList> list = Load(Write({entry, Entry(0, 1, 0, 0)}));
  ASSERT_NE(list, nullptr);
  const ObjectDef* with = &list->GetDefinition(0);
  const ObjectDef* without = &list->GetDefinition(1);

  int32_t team = 0;
  float jump = 0.0f;
  EXPECT_TRUE(ObjectList::getIntAttribute(with, MathFuncs::stringHash("team"), &team, 99));
  EXPECT_EQ(team, -7);
  EXPECT_TRUE(ObjectList::getFloatAttribute(with, MathFuncs::stringHash("jump"), &jump, 9.0f));
  EXPECT_FLOAT_EQ(jump, 0.35f);
  // A failed lookup still writes its output: team holds -7 from the lookup above and must become
  // the default 99.
  EXPECT_FALSE(ObjectList::getIntAttribute(with, MathFuncs::stringHash("spin"), &team, 99));
  EXPECT_EQ(team, 99);
  EXPECT_FALSE(ObjectList::getFloatAttribute(without, MathFuncs::stringHash("jump"), &jump, 9.0f));
  EXPECT_FLOAT_EQ(jump, 9.0f);
  // A null definition is allowed and behaves like one without the attribute.
  EXPECT_FALSE(ObjectList::getIntAttribute(nullptr, MathFuncs::stringHash("team"), &team, 5));
  EXPECT_EQ(team, 5);
}

TEST(ObjectListAttributes, SectionMarkersDecideWhatIsReadable) {
  const uint32_t key = MathFuncs::stringHash("points");
  const uint32_t other = MathFuncs::stringHash("radius");
  struct Case {
    const char* what;
    std::vector<uint32_t> words;
    bool found;
  };
  // The walk starts at word 0. A 0 opens a section, a 1 closes it and 0xFFFFFFFF ends the walk,
  // but a word in value position is not taken as a marker. In the first case the 1 is the value of
  // the other key, so the section stays open and 50 is found; in the second that 1 is followed by
  // a real closing 1, and the key after it is out of reach.
  const Case cases[] = {
      {"opened by 0", {0, other, 1, key, 50, 1, 0xFFFFFFFFu}, true},
      {"only after the 1", {0, other, 1, 1, key, 50, 0xFFFFFFFFu}, false},
      {"first word is a key", {key, 50, 1, 0xFFFFFFFFu}, false},
      {"reopened by a later 0", {1, 0, key, 50, 1, 0xFFFFFFFFu}, true},
      {"ended by -1 first", {0, 0xFFFFFFFFu, key, 50, 1}, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<ObjectList> list = Load(WithWords(c.words));
    ASSERT_NE(list, nullptr) << c.what;
    int32_t value = -1;
    EXPECT_EQ(ObjectList::getIntAttribute(&list->GetDefinition(0), key, &value, -1), c.found) << c.what;
    EXPECT_EQ(value, c.found ? 50 : -1) << c.what;
  }
}

TEST(ObjectListAttributes, WalksStopAt200Words) {
  // The wanted key at word 199 of the walk is read; one pair later it lies beyond the walk.
  for (const int fillers : {99, 100}) {
    // The opening 0 is word 0 and a filler takes two words, so the wanted key is at 1 + 2 ×
    // fillers: 199 for 99 fillers, 201 for 100. With 99 its value is word 200, which is still read
    // although the walk covers words 0 to 199.
    ObjectListEntry entry = Entry(0, 0, 0, 0);
    for (int i = 0; i < fillers; ++i) entry.attributes.push_back(IntAttribute("f" + std::to_string(i), i));
    entry.attributes.push_back(IntAttribute("last", 42));
    const std::unique_ptr<ObjectList> list = Load(Write({entry}));
    // A section longer than the walk is no reason to refuse the file; its tail is just not found.
    ASSERT_NE(list, nullptr);
    int32_t value = 0;
    EXPECT_EQ(ObjectList::getIntAttribute(&list->GetDefinition(0), MathFuncs::stringHash("last"), &value, 0),
              fillers == 99)
        << fillers;
  }
}

// The writer stores equal attribute sets once, so both definitions carry the same start. Code that
// changed the words of one section in place would change them for both walls.
TEST(ObjectListAttributes, SharedSectionsServeEveryDefinition) {
  ObjectListEntry a = Entry(3, 0, 0, 0, "blocker.pod", "wall1");
  a.attributes = {IntAttribute("team", 1)};
  ObjectListEntry b = a;
  b.name = "wall2";
  const std::unique_ptr<ObjectList> list = Load(Write({a, b}));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDefinition(0).attribute_start, list->GetDefinition(1).attribute_start);
  int32_t team = 0;
  EXPECT_TRUE(ObjectList::getIntAttribute(&list->GetDefinition(1), MathFuncs::stringHash("team"), &team, 0));
  EXPECT_EQ(team, 1);
}

}  // namespace
}  // namespace objlist_test
