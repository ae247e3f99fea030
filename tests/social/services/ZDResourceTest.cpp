// The reply reader: series, headers, metadata, sections, field maps and name maps.
#include "social/services/resources/ZDResource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/resources/ZDResourceClassRegistry.h"
#include "social/services/resources/ZDResourceControllerMap.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

using test_resources::TestGroup;
using test_resources::TestScore;
using test_resources::TestUser;

// Parses the text and reads it with the given map in one step. The local document handle is
// dropped on return, and callers often pass a map made in the same expression, so the tests look
// at what the series itself carries.
ns::Ref<ZDPaginatedSeries> Read(const std::string& xml, const ZDResourceNameMap& map) {
  auto document = ZDXmlDocument::xmlDocumentWithString(xml);
  return ZDResource::resourcesFromXml(*document, map);
}

// Gives a borrowed pointer, or null when the reference is empty or the object is of another type.
// It holds no reference of its own, so the series or page that the object came from has to outlive
// it.
template <typename T>
T* As(const ns::Ref<ns::Object>& object) {
  return dynamic_cast<T*>(object.get());
}

// A user whose field map takes a while to build, counting the builds.
class SlowlyMappedUser : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  void setName(const std::string& value) { name = value; }
  std::string name;
  // Atomic because the map may be built on either of two threads: with a plain int two
  // simultaneous builds could count as one and hide the very thing the test looks for.
  static inline std::atomic<int> mapBuilds = 0;
};

// The definition is a function-local static, so the language makes it once even when two threads
// call this together. The building of the field map is a separate step with its own counter.
const ZDResourceClass& SlowlyMappedUser::Class() {
  static const ZDResourceClassDefinition<SlowlyMappedUser> instance(
      "SlowlyMappedUser", "slow_user", std::nullopt, nullptr, [](ZDResourceDataMap& map) {
        // Counted before the sleep, so a second thread that enters during the first build shows up
        // as a second build.
        ++mapBuilds;
        // Holds the build open long enough for the other thread to arrive in the middle of it; an
        // instant build would mostly be over before the two could meet.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        map.addField("name", &SlowlyMappedUser::setName);
      });
  return instance;
}

// Keeps two failures apart in the test output: a resource without an id gives "<nil>", while an
// empty reference or an object of another kind gives "<not a resource>".
std::string IdOf(const ns::Ref<ns::Object>& object) {
  auto* resource = As<ZDResource>(object);
  return resource != nullptr ? resource->resourceId().value_or("<nil>") : "<not a resource>";
}

TEST(ZDResource, PagedReplyGivesHeaderMetadataAndOnlyTheOtherElementsInOrder) {
  auto series = Read(test_replies::ReadReplyFixture("paged.xml"), *test_resources::MakeNameMap());

  ASSERT_EQ(series->count(), 3u);  // the unknown element is dropped, its siblings read
  EXPECT_EQ(IdOf(series->objectAtIndex(0)), "11");
  EXPECT_EQ(IdOf(series->objectAtIndex(1)), "12");
  EXPECT_EQ(IdOf(series->objectAtIndex(2)), "15");
  ASSERT_NE(series->header(), nullptr);
  // The header's numbers agree with each other: 25 objects per page and an offset of 25 put this
  // reply on page 2, and 61 objects fill pages of 25, 25 and 11, so there are 3 pages and the last
  // is still to come.
  EXPECT_EQ(series->header()->currentOffset(), 25u);
  EXPECT_EQ(series->header()->currentPage(), 2u);
  EXPECT_EQ(series->header()->totalPages(), 3u);
  EXPECT_EQ(series->header()->perPage(), 25u);
  EXPECT_EQ(series->header()->totalObjects(), 61u);
  EXPECT_FALSE(series->header()->isLastPageLoaded());
  // The metadata object is kept beside the series and is not among the three objects counted
  // above.
  ASSERT_TRUE(series->tableMetaDataObjects().has_value());
  ASSERT_EQ(series->tableMetaDataObjects()->size(), 1u);
  EXPECT_EQ(series->tableMetaDataObjects()->front()->resourceId(), "900");
  // The series was read straight from a string, with no HTTP exchange to give it a status, so it
  // still has -1.
  EXPECT_EQ(series->httpResponseStatusCode(), -1);

  auto* ann = As<TestUser>(series->objectAtIndex(0));
  EXPECT_EQ(ann->motto(), "Fish & chips <always>");
  auto* score = As<TestScore>(series->objectAtIndex(1));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->value(), "4200");
  ASSERT_NE(score->user(), nullptr);
  EXPECT_EQ(score->user()->name(), "Ann");
  ASSERT_EQ(score->friends().size(), 2u);  // the unknown child of the list is left out
  EXPECT_EQ(score->friends()[0]->resourceId(), "13");
  EXPECT_EQ(score->friends()[1]->resourceId(), "14");
}

TEST(ZDResource, FirstIdChildNeverReachesASetterAndARepeatedFieldCallsItTwice) {
  auto series = Read(test_replies::ReadReplyFixture("paged.xml"), *test_resources::MakeNameMap());
  auto* user = As<TestUser>(series->objectAtIndex(2));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->resourceId(), "15");
  // The first "id" became the resource id; the second one is an ordinary field of this map.
  EXPECT_EQ(user->setterCalls(), (std::vector<std::string>{"name=First", "name=Second", "id=not the id"}));
  // Fields are applied in document order, so the later of the two names is the one that stays.
  EXPECT_EQ(user->name(), "Second");
}

TEST(ZDResource, SectionedReplyGivesSectionsEachWithItsOwnPage) {
  auto series = Read(test_replies::ReadReplyFixture("sectioned.xml"), *test_resources::MakeNameMap());
  // The sections are themselves the objects of the outer series; the users and scores are reached
  // through each section's page.
  ASSERT_EQ(series->count(), 2u);
  ASSERT_TRUE(series->tableMetaDataObjects().has_value());
  EXPECT_EQ(series->tableMetaDataObjects()->front()->resourceId(), "900");

  auto* friends = As<ZDTableSectionDescription>(series->objectAtIndex(0));
  auto* games = As<ZDTableSectionDescription>(series->objectAtIndex(1));
  ASSERT_NE(friends, nullptr);
  ASSERT_NE(games, nullptr);
  EXPECT_EQ(friends->title(), "Friends");
  EXPECT_EQ(friends->identifier(), "friends");
  ASSERT_EQ(friends->page()->count(), 2u);
  EXPECT_EQ(IdOf(friends->page()->objectAtIndex(1)), "2");
  // The total comes from the section's header and not from counting elements: this page holds 2
  // objects of 97.
  EXPECT_EQ(friends->page()->header()->totalObjects(), 97u);
  EXPECT_EQ(games->identifier(), "games");
  ASSERT_EQ(games->page()->count(), 1u);
  EXPECT_NE(As<TestScore>(games->page()->objectAtIndex(0)), nullptr);
  EXPECT_TRUE(games->page()->header()->isLastPageLoaded());
}

TEST(ZDResource, SectionWithoutNameOrIdentifierHasNilTitleAndIdentifier) {
  auto series = Read("<resource_sections><resource_section><resources><user><id>1</id></user></resources>"
                     "</resource_section></resource_sections>",
                     *test_resources::MakeNameMap());
  ASSERT_EQ(series->count(), 1u);
  auto* section = As<ZDTableSectionDescription>(series->objectAtIndex(0));
  EXPECT_FALSE(section->title().has_value());
  EXPECT_FALSE(section->identifier().has_value());
  EXPECT_EQ(section->page()->count(), 1u);
  // Without metadata in the reply the optional is unset, which differs from a list that is present
  // and empty.
  EXPECT_FALSE(series->tableMetaDataObjects().has_value());
}

TEST(ZDResource, NestedArraysThreeDeep) {
  auto series = Read(test_replies::ReadReplyFixture("nested_arrays.xml"), *test_resources::MakeNameMap());
  // The fixture nests a league holding a division and user 10, the division holding a team, and
  // the team holding two members. Each level is checked before the next is entered, because the
  // casts below would otherwise be followed through null.
  ASSERT_EQ(series->count(), 1u);
  auto* league = As<TestGroup>(series->objectAtIndex(0));
  ASSERT_NE(league, nullptr);
  ASSERT_EQ(league->members().size(), 2u);
  auto* division = dynamic_cast<TestGroup*>(league->members()[0].get());
  ASSERT_NE(division, nullptr);
  EXPECT_EQ(league->members()[1]->resourceId(), "10");
  ASSERT_EQ(division->members().size(), 1u);
  auto* team = dynamic_cast<TestGroup*>(division->members()[0].get());
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->title(), "Team");
  ASSERT_EQ(team->members().size(), 2u);
  EXPECT_EQ(dynamic_cast<TestUser*>(team->members()[1].get())->name(), "Striker");
}

// What came before the cut is no answer, and every reader drops it: it is not turned into resources.
TEST(ZDResource, TruncatedReplyIsNotReadIntoResources) {
  // The capture has to begin before the read, since the message is written while the document is
  // being read.
  testing::internal::CaptureStderr();
  auto series = Read(test_replies::ReadReplyFixture("truncated.xml"), *test_resources::MakeNameMap());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(series->count(), 0u);
  EXPECT_TRUE(series->isFromBrokenDocument());
  EXPECT_NE(log.find("a reply cut short or garbled is not read"), std::string::npos) << log;
}

// The reader alone records it: a broken document fails what reads it, an empty one is an answer with
// nothing in it (as a 204 is), and only a broken one is logged as not well-formed.
TEST(ZDResource, TheSeriesSaysWhatItsDocumentHeld) {
  using Contents = ZDXmlDocument::Contents;
  const std::string paged = "<resources><user><id>1</id></user></resources>";
  const std::string sectioned =
      "<resource_sections><resource_section><name>A</name><resources><user><id>1</id></user></resources>"
      "</resource_section></resource_sections>";
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  struct Case {
    std::string body;
    Contents contents;
  };
  // A body is empty when it has no element at all, even if it carries a byte order mark, a
  // declaration, comments, an instruction or a doctype. It is broken when it is cut inside markup,
  // has bare text for content, has a second root or closes a tag out of turn.
  std::vector<Case> cases = {
      {paged, Contents::Whole},
      {sectioned, Contents::Whole},
      {"<resources/>", Contents::Whole},
      {declaration + "\n<resources/>\n", Contents::Whole},
      {"", Contents::Empty},
      {" \n", Contents::Empty},
      {declaration, Contents::Empty},
      {"\xEF\xBB\xBF" + declaration + "\n<!-- nothing new -->\n<?note x?>\n<!DOCTYPE resources>\n",
       Contents::Empty},
      {"<?xml vers", Contents::Broken},
      {declaration + "<!-- nothing n", Contents::Broken},
      {"nothing new", Contents::Broken},
      {paged + "<resources/>", Contents::Broken},
      {"<resources><user><id>1</id></user><x></resources>", Contents::Broken}};
  // Both the plain and the sectioned shape are cut, since each goes through a different part of
  // the reader.
  for (const std::string& body : test_replies::CutShortForms(paged))
    cases.push_back({body, Contents::Broken});
  for (const std::string& body : test_replies::CutShortForms(sectioned))
    cases.push_back({body, Contents::Broken});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body));
    // Captured anew for each body, so the log checked below belongs to this case alone.
    testing::internal::CaptureStderr();
    auto series = Read(c.body, *test_resources::MakeNameMap());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(series->documentContents(), c.contents);
    EXPECT_EQ(series->isFromWholeDocument(), c.contents == Contents::Whole);
    // An empty body answers false to both questions, so "not broken" must not be taken to mean
    // "whole".
    EXPECT_EQ(series->isFromBrokenDocument(), c.contents == Contents::Broken);
    // Comparing the two truths checks both directions: a broken body must be logged, and a whole
    // or empty one must not be.
    EXPECT_EQ(log.find("not well-formed") != std::string::npos, c.contents == Contents::Broken) << log;
  }
  const ns::Ref<ZDPaginatedSeries> made = ZDPaginatedSeries::paginatedSeries();
  EXPECT_EQ(made->documentContents(), std::nullopt) << "made, not read";
  EXPECT_FALSE(made->isFromWholeDocument());
  EXPECT_FALSE(made->isFromBrokenDocument());
}

TEST(ZDResource, EmptyOrForeignRepliesGiveEmptySeries) {
  // The second body holds a user that the map knows, but under a root that the reader doesn't, so
  // nothing below that root is read.
  for (const char* body : {"", "<other><user><id>1</id></user></other>", "<resources/>"}) {
    testing::internal::CaptureStderr();
    auto series = Read(body, *test_resources::MakeNameMap());
    // The text is thrown away, but the call is still needed: it ends the capture, and only one can
    // run at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(series->count(), 0u) << body;
    EXPECT_EQ(series->header(), nullptr) << body;
  }
}

TEST(ZDResource, ResourceWithoutIdHasNilIdAndRereadingClearsAnOldId) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<user><name>x</name></user>");
  auto user = ns::make<TestUser>();
  // Gives the object a stale id, so the check below shows that populating clears it and doesn't
  // merely leave an unset id unset.
  user->setResourceId("old");
  user->populateFromXml(*document->documentRoot(), *test_resources::MakeNameMap());
  EXPECT_FALSE(user->resourceId().has_value());
  EXPECT_EQ(user->name(), "x");
}

TEST(ZDResourceNameMap, NameMapsArePerService) {
  // "entry" stands for a user in one service and for a score in another.
  ZDPointer<ZDResourceNameMap> users(new ZDResourceNameMap());
  users->addResource("entry", TestUser::Class());
  ZDPointer<ZDResourceNameMap> scores(new ZDResourceNameMap());
  scores->addResource("entry", TestScore::Class());
  scores->addResource("entry", TestUser::Class());  // the first pair wins
  const std::string reply = "<resources><entry><id>1</id></entry></resources>";
  // The same reply is read through both maps: the element name alone decides nothing, and the
  // class comes from the map passed in.
  EXPECT_NE(As<TestUser>(Read(reply, *users)->objectAtIndex(0)), nullptr);
  EXPECT_NE(As<TestScore>(Read(reply, *scores)->objectAtIndex(0)), nullptr);
  // A map answers only for names added to it; holding the user class under "entry" doesn't make
  // "user" known.
  EXPECT_EQ(users->getTypeNamed("user"), nullptr);
}

class NotAResource final : public ns::Object {};

// Here the element name is found in the map, but the object made for it is no ZDResource. It is
// dropped like an unknown element, and the user after it is still read.
TEST(ZDResource, ClassThatMakesNoResourceIsSkipped) {
  static const ZDResourceClassOf<NotAResource> foreign("NotAResource");
  ZDPointer<ZDResourceNameMap> map = test_resources::MakeNameMap();
  map->addResource("thing", foreign);
  auto series = Read("<resources><thing/><user><id>2</id></user></resources>", *map);
  ASSERT_EQ(series->count(), 1u);
  EXPECT_EQ(IdOf(series->objectAtIndex(0)), "2");
}

TEST(ZDResourceClass, ForgottenOverridesReportAndAnswerDefaults) {
  std::vector<std::string> reports;
  // The handler refers to the local list of reports, so the previous one has to be put back before
  // this test ends.
  ZDAssertionHandler previous = ZDSetAssertionHandler([&](const std::string& text) { reports.push_back(text); });
  auto plain = ns::make<ZDResource>();
  const ZDResourceClass& base = plain->resourceClass();
  // Each of the four questions below adds one report and still returns a usable default: an empty
  // name, an empty map, null and an empty notification name. The order of the calls is the order
  // expected in the list.
  EXPECT_EQ(base.getResourceName(), "");
  EXPECT_TRUE(base.dataMap().fields().empty());
  EXPECT_EQ(base.getService(), nullptr);
  EXPECT_EQ(base.getResourceDiscoveredNotification(), "");
  ZDSetAssertionHandler(previous);
  EXPECT_EQ(reports, (std::vector<std::string>{"Controller 'ZDResource' forgot to override 'getResourceName'",
                                               "Controller 'ZDResource' forgot to override 'getDataMap'",
                                               "Controller 'ZDResource' forgot to override 'getService'",
                                               "Controller 'ZDResource' forgot to override "
                                               "'getResourceDiscoveredNotification'"}));
}

// The presence thread and the main thread may meet a class for the first time together.
TEST(ZDResourceClass, AFieldMapIsBuiltOnceWhenTwoThreadsFirstReadTheClassTogether) {
  // No other test here touches this class. An earlier read of it would have built the map already
  // and left the two threads nothing to meet over.
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  map->addResource("slow_user", SlowlyMappedUser::Class());
  // Each thread writes to its own string, so the results need no lock.
  std::string names[2];
  const auto read = [&](std::string& name) {
    auto document = ZDXmlDocument::xmlDocumentWithString("<slow_user><id>1</id><name>Ann</name></slow_user>");
    // The reference returned by the parser is a temporary that ends with this statement; wrapping
    // the cast pointer in a new reference keeps the user alive for the line below. A failed cast
    // leaves it empty, and the name then stays empty and fails the check.
    auto user = ns::Ref<SlowlyMappedUser>(
        dynamic_cast<SlowlyMappedUser*>(ZDResource::parseResource(*document->documentRoot(), *map).get()));
    if (user) name = user->name;
  };
  std::thread presence(read, std::ref(names[0]));
  read(names[1]);
  // The join comes before the checks, because only then is the other thread's name finished and
  // visible here.
  presence.join();
  EXPECT_EQ(SlowlyMappedUser::mapBuilds, 1);
  EXPECT_EQ(names[0], "Ann");
  EXPECT_EQ(names[1], "Ann");
}

// Registered at start-up on the main thread, then read from any thread: a registration from another
// thread, or of a new class once another thread has read it, would race with that reader.
TEST(ZDResourceClassRegistry, IsFilledOnTheMainThreadUntilAnotherThreadReadsIt) {
  ZDResourceClassRegistry registry;
  // Joins at once, so the steps of this test run strictly one after another. What matters is which
  // thread makes a call, not how calls overlap.
  const auto onAnotherThread = [](const std::function<void()>& task) { std::thread(task).join(); };
  testing::internal::CaptureStderr();
  EXPECT_TRUE(registry.registerClass(TestUser::Class()));
  // Starts as true, so that finding it false proves the refusal was really returned.
  bool registeredElsewhere = true;
  onAnotherThread([&] { registeredElsewhere = registry.registerClass(TestScore::Class()); });
  EXPECT_FALSE(registeredElsewhere);
  // This lookup runs on the main thread and finds nothing, and the registration that follows is
  // still accepted.
  EXPECT_EQ(registry.findClass("TestScore"), nullptr);
  EXPECT_TRUE(registry.registerClass(TestScore::Class())) << "reads on the main thread leave it open";

  const ZDResourceClass* readElsewhere = nullptr;
  // From this lookup on the registry is closed to new classes, even for the main thread.
  onAnotherThread([&] { readElsewhere = registry.findClass("TestUser"); });
  EXPECT_EQ(readElsewhere, &TestUser::Class());
  EXPECT_FALSE(registry.registerClass(TestGroup::Class()));
  EXPECT_EQ(registry.findClass("TestGroup"), nullptr);
  EXPECT_TRUE(registry.registerClass(TestUser::Class())) << "a class it holds changes nothing";
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(test_replies::Occurrences(
                log, "TestScore was not registered: classes are registered on the main thread"),
            1u)
      << log;
  EXPECT_EQ(test_replies::Occurrences(log, "TestGroup was not registered: another thread reads the registry"),
            1u)
      << log;
  // Two refusals in all, so registering the class already held logged nothing.
  EXPECT_EQ(test_replies::Occurrences(log, "was not registered"), 2u) << log;
}

// A registration meeting a first read from another thread: either it comes first and the reader sees
// the class, or the read comes first and the registration is refused; a class added under a reader
// that found nothing would change the registry behind its back (ThreadSanitizer sees the race).
TEST(ZDResourceClassRegistry, ARegistrationRacingAFirstReadIsSeenOrRefused) {
  testing::internal::CaptureStderr();
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    // A fresh registry for each round, since one that another thread has read stays closed and
    // would leave nothing to race.
    ZDResourceClassRegistry registry;
    const ZDResourceClass* seen = nullptr;
    std::thread reader([&] { seen = registry.findClass("TestUser"); });
    const bool registered = registry.registerClass(TestUser::Class());
    reader.join();
    // Only two outcomes are allowed: registered and seen by the reader, or refused and the reader
    // got null. The join above makes the reader's result safe to look at.
    ASSERT_EQ(registered, seen == &TestUser::Class()) << "round " << round;
    ASSERT_EQ(registry.findClass("TestUser"), registered ? &TestUser::Class() : nullptr) << "round " << round;
    refused += registered ? 0 : 1;
  }
  const std::string log = testing::internal::GetCapturedStderr();
  // The number of refusals depends on scheduling and may be zero, so the log is held to the count
  // from the loop: 7 refused rounds would need exactly 7 messages.
  EXPECT_EQ(test_replies::Occurrences(log, "TestUser was not registered: another thread reads the registry"),
            static_cast<size_t>(refused))
      << log;
}

TEST(ZDResourceControllerMap, MatchesTheVeryClassOnly) {
  ZDPointer<ZDResourceControllerMap> map(new ZDResourceControllerMap());
  map->addResource(TestUser::Class(), "User");
  map->addResource(TestUser::Class(), "Other");
  // The second name added for the same class didn't replace the first, and a class that was never
  // added gives no name.
  EXPECT_EQ(map->getControllerName(TestUser::Class()), "User");
  EXPECT_EQ(map->getControllerName(TestScore::Class()), std::nullopt);
}

}  // namespace
