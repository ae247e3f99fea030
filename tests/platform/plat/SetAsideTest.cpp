// plat::SetFileAside: a damaged file moves to the first free kept name, its companions with it, and
// a file kept earlier is never overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/plat/files/SetAside.h"
#include "tests/support/TestFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlatSetAside, EachDamagedFileGetsTheNextFreeKeptNameWithItsCompanions) {
  const std::filesystem::path folder = test_support::testFolder("set_aside");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "values.json";
  for (const char* contents : {"first", "second", "third"}) {
    std::ofstream(file) << contents;
    std::ofstream(folder / "values.json-journal") << contents;
    ASSERT_TRUE(plat::SetFileAside(file, {"-journal", "-wal"}).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "values.json-journal"));
  }
  EXPECT_EQ(Read(folder / "values.json.bad"), "first");
  EXPECT_EQ(Read(folder / "values.json.bad-journal"), "first");
  EXPECT_EQ(Read(folder / "values.json.bad.1"), "second");
  EXPECT_EQ(Read(folder / "values.json.bad.2"), "third");
  EXPECT_EQ(Read(folder / "values.json.bad.2-journal"), "third");

  EXPECT_FALSE(plat::SetFileAside(folder / "missing.json").has_value());
}

}  // namespace
