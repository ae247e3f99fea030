// The bundle as the build wrote it: every pack entry read through the engine's pack driver equals
// the file it was made from, the archive is plain (sorted names, fixed times, deflate, no data
// descriptors, comment or empty entries) and unzip accepts it, and the loose files stand beside it
// within the size budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ns/data/Bundle.h"
#include "platform/plat/files/Paths.h"
#include "tests/apps/bundle/BundleTestSupport.h"

namespace {

using bundle_test::kBundle;
using bundle_test::kStagedPack;

// Covers the whole bundle folder, pack and loose files together: 2,097,152 bytes.
constexpr std::uintmax_t kBundleBudget = 2 * 1024 * 1024;

// The fields of a zip directory record that the tests compare, at the widths the archive stores
// them.
struct CentralEntry {
  std::string name;
  uint16_t flags, method, time, date;
  uint32_t compressed, size, local_offset;
};

// The central directory, walked from the end record in the archive's last 22 bytes.
std::vector<CentralEntry> CentralDirectory(const std::string& pack) {
  std::vector<CentralEntry> entries;
  // The end record is 22 bytes long when no archive comment follows it. The pack must hold at
  // least that much, or the unsigned subtraction wraps round.
  const std::size_t end = pack.size() - 22;
  // Checks in this function are non-fatal because gtest's fatal ones only work in functions
  // returning void. After a bad signature the walk still goes on with whatever offsets it reads.
  EXPECT_EQ(bundle_test::LittleEndian(pack, end, 4), 0x06054b50u)
      << "the end record is not the last 22 bytes";
  EXPECT_EQ(bundle_test::LittleEndian(pack, end + 20, 2), 0u) << "archive comment";
  // The end record gives both the directory's offset and, six bytes before that field, the number
  // of entries that bounds the loop.
  std::size_t at = bundle_test::LittleEndian(pack, end + 16, 4);
  for (uint32_t i = 0; i < bundle_test::LittleEndian(pack, end + 10, 2); ++i) {
    EXPECT_EQ(bundle_test::LittleEndian(pack, at, 4), 0x02014b50u);
    const uint32_t name_length = bundle_test::LittleEndian(pack, at + 28, 2);
    entries.push_back(
        {pack.substr(at + 46, name_length), static_cast<uint16_t>(bundle_test::LittleEndian(pack, at + 8, 2)),
         static_cast<uint16_t>(bundle_test::LittleEndian(pack, at + 10, 2)),
         static_cast<uint16_t>(bundle_test::LittleEndian(pack, at + 12, 2)),
         static_cast<uint16_t>(bundle_test::LittleEndian(pack, at + 14, 2)),
         bundle_test::LittleEndian(pack, at + 20, 4), bundle_test::LittleEndian(pack, at + 24, 4),
         bundle_test::LittleEndian(pack, at + 42, 4)});
    // Each record is 46 fixed bytes followed by a name, an extra field and a comment of varying
    // length. For "sound/kick.wav", 14 characters with neither of the others, the next record
    // starts 60 bytes on.
    at += 46 + name_length + bundle_test::LittleEndian(pack, at + 30, 2) +
          bundle_test::LittleEndian(pack, at + 32, 2);
  }
  return entries;
}

class PackContentsTest : public bundle_test::MountedPack {};

TEST_F(PackContentsTest, EveryEntryReadsThroughTheEngineAsItsSource) {
  const std::vector<std::string> names = bundle_test::StagedNames();
  // Keeps the test from passing on an empty or nearly empty staging folder.
  ASSERT_GT(names.size(), 30u);
  for (const std::string& name : names) {
    std::string through_engine;
    ASSERT_TRUE(ReadEntry(name, through_engine)) << name;
    // Compared with == inside EXPECT_TRUE so that a mismatch prints the entry's name rather than
    // two binary files.
    EXPECT_TRUE(through_engine == bundle_test::ReadPlainFile(kStagedPack / name)) << name;
  }
  // And nothing else is in the pack.
  const std::vector<CentralEntry> entries =
      CentralDirectory(bundle_test::ReadPlainFile(kBundle / "zqcmn.pak"));
  // Fatal, because the next loop indexes both lists with the same `i`. That loop also needs the
  // staged names in the archive's order.
  ASSERT_EQ(entries.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(entries[i].name, names[i]);
}

TEST_F(PackContentsTest, TheArchiveIsPlainAndUnzipAcceptsIt) {
  const std::string pack = bundle_test::ReadPlainFile(kBundle / "zqcmn.pak");
  std::string previous;
  for (const CentralEntry& entry : CentralDirectory(pack)) {
    SCOPED_TRACE(entry.name);
    // `previous` starts empty, so the first name passes as long as it is not empty itself. The
    // strict comparison is what rules out repeats.
    EXPECT_LT(previous, entry.name);  // sorted, no repeats
    previous = entry.name;
    // The mask picks bit 0 (encryption) and bit 3 (data descriptor); other flags are left
    // unchecked.
    EXPECT_EQ(entry.flags & 0x0009, 0) << "data descriptor or encryption";
    // Method 8 is deflate, so an entry merely stored fails too, however small.
    EXPECT_EQ(entry.method, 8);
    EXPECT_EQ(entry.time, 0);
    // A zip date packs the years since 1980, the month and the day: 0, 1 and 1 give 33.
    EXPECT_EQ(entry.date, (0 << 9) | (1 << 5) | 1);  // 1980-01-01
    EXPECT_GT(entry.size, 0u);
    // A name ending in a slash would be a folder entry.
    EXPECT_NE(entry.name.back(), '/');
    // The local header agrees: no data descriptor, the same sizes.
    EXPECT_EQ(bundle_test::LittleEndian(pack, entry.local_offset, 4), 0x04034b50u);
    EXPECT_EQ(bundle_test::LittleEndian(pack, entry.local_offset + 6, 2) & 0x0008, 0u);
    // With a data descriptor the local header may leave the sizes at zero, so a reader going by
    // that header alone needs them filled in here.
    EXPECT_EQ(bundle_test::LittleEndian(pack, entry.local_offset + 18, 4), entry.compressed);
    EXPECT_EQ(bundle_test::LittleEndian(pack, entry.local_offset + 22, 4), entry.size);
  }
  // Starts at -1 so that a status never filled in cannot pass for success.
  int status = -1;
  // The -t option makes unzip test every entry against its checksum without writing files. Error
  // output is joined in so that the failure message shows it.
  const std::string output =
      bundle_test::RunCommand("unzip -tq '" + (kBundle / "zqcmn.pak").string() + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << output;
}

TEST_F(PackContentsTest, NamesTheApplicationAsksForArePresent) {
  for (const char* name :
       {"language/qex_english.xds", "language/proj_english.xds", "input/gesture_templates.xds",
        "ui/credits.xds", "fonts/small.xds", "fonts/large.xds", "ui/images/button_normal.png",
        "640x960px/ui/images/button_normal.png", "levels/objlists/demo_001_objs.bin",
        "levels/models/ball.pod", "levels/models/ball.png", "levels/Textures/marker.png", "sound/kick.wav"}) {
    EXPECT_TRUE(VyrFileSystem::FileExists(VyrFilePath((std::string("zqcmn:") + name).c_str()))) << name;
  }
}

TEST(BundleFilesTest, TheBundleIsTheDefaultRootAndItsInformationReads) {
  // Both paths are canonicalised first, so a symbolic link or a ".." in one spelling does not
  // count as a difference.
  EXPECT_EQ(std::filesystem::weakly_canonical(plat::Paths::defaultBundleRoot()),
            std::filesystem::weakly_canonical(kBundle));
  const ns::Bundle bundle(kBundle);
  const ns::Value version = bundle.objectForInfoDictionaryKey("CFBundleVersion");
  // Fatal, because the pointer is dereferenced next; it is null when the value is not a string.
  ASSERT_NE(version.string(), nullptr);
  EXPECT_EQ(*version.string(), BUNDLE_VERSION);
}

TEST(BundleFilesTest, LooseFilesStandBesideThePackWithinTheBudget) {
  // Malformed JSON, or a key missing in the at() calls below, throws, and gtest reports that as a
  // failure of this test.
  const nlohmann::json info = nlohmann::json::parse(bundle_test::ReadPlainFile(kBundle / "Info.json"));
  EXPECT_EQ(info.at("CFBundleVersion"), BUNDLE_VERSION);
  EXPECT_EQ(info.at("CFBundleIdentifier"), "com.example.bramblehoofball");
  EXPECT_TRUE(std::filesystem::is_regular_file(kBundle / "html/moregames.html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(kBundle / "menu_theme.ogg"));
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kBundle)) {
    // Folders are skipped because file_size is only meaningful for files. The walk is recursive,
    // so the files under html/ count too.
    if (entry.is_regular_file()) total += entry.file_size();
  }
  EXPECT_LT(total, kBundleBudget);
}

}  // namespace
