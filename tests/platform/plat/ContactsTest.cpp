// The address book's file: people with names, images and values read in order; bad people and bad
// values left out; a missing or damaged file gives no one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/plat/system/Contacts.h"
#include "tests/support/TestFolder.h"

namespace {

// Writes small JSON address books into a folder of the test's own, points the static file setting
// of plat::Contacts at them and compares the records that come back. write() both creates the file
// and selects it, so the queries after it see that text.
class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs this fixture's tests side by side.
    folder_ = test_support::testFolder("contacts test");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "ann.png", std::ios::binary) << "PNG bytes";
  }
  // The setting is static and outlives the fixture; without this reset the next test in the same
  // process would start with this test's file.
  void TearDown() override { plat::Contacts::setFile(std::nullopt); }
  void write(const std::string& json) {
    std::ofstream(folder_ / "people.json") << json;
    plat::Contacts::setFile(folder_ / "people.json");
  }
  std::filesystem::path folder_;
};

TEST_F(ContactsTest, PeopleComeInFileOrderWithTheirValues) {
  // Three of the seven entries survive: the second 7 repeats an id already taken, one has no id,
  // 1.5 is no whole number and the last is a string.
  write(R"([
    {"id": 7, "firstName": "Ann", "lastName": "Lee", "image": "../elsewhere/ann.png",
     "emails": [{"id": 0, "label": "home", "value": "ann@example.org"}, {"id": 3, "value": "lee@example.org"}],
     "phones": [{"id": 1, "label": "mobile", "value": "+44 20 7946 0000"}]},
    {"id": 8, "phones": [{"id": 0, "value": "555-0100"}, {"label": "no id", "value": "x"}, {"id": 2}]},
    {"id": 7, "firstName": "Again"},
    {"firstName": "No id"},
    {"id": 1.5},
    {"id": 9, "firstName": "Bo", "image": "missing.png"},
    "not a person"
  ])");
  const std::vector<plat::ContactRecord> people = plat::Contacts::allPeople();
  ASSERT_EQ(people.size(), 3u);
  EXPECT_EQ(people[0].recordId, 7);
  EXPECT_EQ(people[0].firstName, "Ann");
  EXPECT_EQ(people[0].lastName, "Lee");
  EXPECT_EQ(people[0].imageData, "PNG bytes") << "the file beside the address book, whatever the path says";
  EXPECT_EQ(people[0].emails, (std::vector<plat::ContactValue>{{0, "home", "ann@example.org"}, {3, "", "lee@example.org"}}));
  EXPECT_EQ(people[0].phones, (std::vector<plat::ContactValue>{{1, "mobile", "+44 20 7946 0000"}}));
  EXPECT_EQ(people[1].recordId, 8);
  // Only the first of the three phones has both an id and a value; its absent label reads as an
  // empty string.
  EXPECT_EQ(people[1].phones, (std::vector<plat::ContactValue>{{0, "", "555-0100"}}));
  EXPECT_EQ(people[2].recordId, 9);
  // A picture that cannot be found costs the person the image, not the record.
  EXPECT_EQ(people[2].imageData, std::nullopt);
  EXPECT_EQ(plat::Contacts::personWithRecordId(8)->phones.size(), 1u);
  EXPECT_EQ(plat::Contacts::personWithRecordId(70), std::nullopt);
}

TEST_F(ContactsTest, AMissingOrDamagedFileGivesNoOne) {
  EXPECT_TRUE(plat::Contacts::allPeople().empty()) << "no file named";
  plat::Contacts::setFile(folder_ / "absent.json");
  EXPECT_TRUE(plat::Contacts::allPeople().empty());
  // In turn: an object where an array belongs, an array cut short, no text at all, and bytes that
  // are not UTF-8.
  for (const char* text : {"{\"id\": 1}", "[{\"id\": 1}", "", "\xff\xfe"}) {
    write(text);
    EXPECT_TRUE(plat::Contacts::allPeople().empty()) << text;
  }
}

}  // namespace
