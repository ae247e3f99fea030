// The resource writer: its text form, escaping, and reading its output back.
#include "social/services/resources/ZDXmlResourceWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

using test_resources::TestGroup;
using test_resources::TestScore;
using test_resources::TestUser;

// Writes small test resources to XML and checks the exact text, the escaping and what a reader
// makes of it. The declaration below opens each expected document that is compared as a whole. The
// largest test sends nested users, scores and groups through the writer and back through the name
// map, and the last one lets xmllint judge whether the output is well formed.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A null argument skips the setter and leaves the field nil, whereas an empty string is set as a
// value. The tests rely on that difference.
ns::Ref<TestUser> User(const char* id, const char* name, const char* motto) {
  auto user = ns::make<TestUser>();
  if (id != nullptr) user->setResourceId(std::string(id));
  if (name != nullptr) user->setName(name);
  if (motto != nullptr) user->setMotto(motto);
  return user;
}

TEST(ZDXmlResourceWriter, EmptyArrayGivesDeclarationAndEmptyResources) {
  EXPECT_EQ(ZDXmlResourceWriter::xmlStringFromResources({}), std::string(kDeclaration) + "<resources></resources>");
}

TEST(ZDXmlResourceWriter, NilGetterWritesEmptyElementAndFieldWithoutGetterIsNotWritten) {
  auto user = User(nullptr, "Ann", nullptr);
  // The secret has a value but no getter in the field map, so it must not appear in the output
  // below.
  user->setSecret("hidden");
  EXPECT_EQ(user->toResourceArrayXml(), std::string(kDeclaration) +
                                            "<resources><user><id></id><name>Ann</name><motto></motto></user></resources>");
}

TEST(ZDXmlResourceWriter, EscapesTextSoThatMarkupInValuesReadsBack) {
  // The motto already contains "&amp;" as plain text. Its ampersand is escaped again to
  // "&amp;amp;", otherwise it would read back as a bare "&".
  auto user = User("1", "a & b", "<b>bold</b> > 3 &amp;");
  const std::string xml = user->toResourceArrayXml();
  EXPECT_NE(xml.find("<name>a &amp; b</name>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<motto>&lt;b&gt;bold&lt;/b&gt; &gt; 3 &amp;amp;</motto>"), std::string::npos) << xml;
}

TEST(ZDXmlResourceWriter, ReadBackWithTheSameMapGivesEqualResources) {
  // XML parsers turn a raw CR LF into LF, so this motto shows whether the carriage return survives
  // the trip.
  auto friendOne = User("13", "Bo & Co", "x<y\r\nz");
  auto score = ns::make<TestScore>();
  score->setResourceId(std::string("12"));
  score->setValue("4200 > 4100");
  score->setUser(User("11", "Ann", "<hi>"));
  score->setFriends({friendOne, User(nullptr, "", "  ")});
  auto team = ns::make<TestGroup>();
  team->setResourceId(std::string("3"));
  team->setTitle("Team & friends");
  team->setMembers({User("30", "Keeper", nullptr)});
  auto league = ns::make<TestGroup>();
  league->setResourceId(std::string("1"));
  // A group inside a group, with a user at the bottom, checks that nesting works over several
  // levels.
  league->setMembers({team});
  auto noUser = ns::make<TestScore>();  // a nil nested resource is left out and reads back nil

  const std::string xml = ZDResource::resourcesToXml({score, league, noUser});
  auto document = ZDXmlDocument::xmlDocumentWithString(xml);
  auto series = ZDResource::resourcesFromXml(*document, *test_resources::MakeNameMap());
  ASSERT_EQ(series->count(), 3u) << xml;

  auto* readScore = dynamic_cast<TestScore*>(series->objectAtIndex(0).get());
  ASSERT_NE(readScore, nullptr);
  EXPECT_EQ(readScore->resourceId(), "12");
  EXPECT_EQ(readScore->value(), "4200 > 4100");
  ASSERT_NE(readScore->user(), nullptr);
  EXPECT_EQ(readScore->user()->resourceId(), "11");
  EXPECT_EQ(readScore->user()->motto(), "<hi>");
  ASSERT_EQ(readScore->friends().size(), 2u);
  auto* readFriend = dynamic_cast<TestUser*>(readScore->friends()[0].get());
  EXPECT_EQ(readFriend->name(), "Bo & Co");
  EXPECT_EQ(readFriend->motto(), "x<y\r\nz");
  auto* readBlank = dynamic_cast<TestUser*>(readScore->friends()[1].get());
  EXPECT_EQ(readBlank->resourceId(), "");  // written as an empty id
  EXPECT_EQ(readBlank->name(), "");
  // Text made only of spaces is a value and must not be trimmed away as layout.
  EXPECT_EQ(readBlank->motto(), "  ");
  auto* readLeague = dynamic_cast<TestGroup*>(series->objectAtIndex(1).get());
  ASSERT_NE(readLeague, nullptr);
  ASSERT_EQ(readLeague->members().size(), 1u);
  auto* readTeam = dynamic_cast<TestGroup*>(readLeague->members()[0].get());
  EXPECT_EQ(readTeam->title(), "Team & friends");
  EXPECT_EQ(readTeam->members()[0]->resourceId(), "30");
  auto* readNoUser = dynamic_cast<TestScore*>(series->objectAtIndex(2).get());
  ASSERT_NE(readNoUser, nullptr);
  EXPECT_EQ(readNoUser->user(), nullptr);
}

TEST(ZDXmlResourceWriter, OutputIsWellFormedForXmllint) {
  auto score = ns::make<TestScore>();
  score->setValue("1 < 2 & 3 > 2");
  // The two escaped bytes are the UTF-8 form of one non-ASCII letter, so the encoding named in the
  // declaration is tested too.
  score->setUser(User("1", "\xC3\x85sa <&>", nullptr));
  const std::string path = std::string(TEST_BINARY_DIR) + "/ZDXmlResourceWriterTest_xmllint.xml";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream(path, std::ios::binary) << ZDResource::resourcesToXml({score, User("2", "&", ">")});
  // The tool has to be installed and on the path; if it cannot be run, the exit status is not zero
  // and the test fails.
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

}  // namespace
