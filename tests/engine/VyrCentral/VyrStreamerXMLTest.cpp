// The XML object streamer over the central start-up: exact written forms, round trips of objects
// with every value type, arrays, nested and pointed-to objects, property bags, named-value lists,
// value vectors and resource sets (each written file checked with Python's xml.etree), element
// positions, and reads that must fail without touching memory they do not own (unknown types,
// objects of the wrong type, overlong texts, positions outside a vector, deep nesting).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrDefaultInstancer.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/resources/VyrObjectResource.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/serialisation/VyrStreamerXML.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserSimpleVector.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/common/VyrCrypt.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/CentralTestSupport.h"
#include "tests/engine/VyrCentral/SerialiserTestSupport.h"
#include "tests/engine/VyrCentral/XMLOutline.h"

namespace central_test {
namespace {

using serialiser_test::StreamOf;
using serialiser_test::TextOf;
using xml_outline::Outline;

// A type with a member of every kind the name-keyed database resolves.
class Gizmo : public VyrObject {
  VYR_RUNTIME_TYPE(Gizmo, VyrObject)

 public:
  Gizmo() = default;
  // link and part are owned raw pointers, so a copied Gizmo would delete the same objects a second
  // time.
  Gizmo(const Gizmo&) = delete;
  Gizmo& operator=(const Gizmo&) = delete;
  // Deleting part runs this destructor again for the nested Gizmo, so a whole chain of parts goes
  // with its outermost object.
  ~Gizmo() override {
    delete link;
    delete part;
  }

  // Each entry ties an element name to a byte offset in Gizmo and to a type text that decides how
  // the bytes there are read and written. The text must therefore fit the member. The order of the
  // calls is also the order of the elements in the written document.
  static void Declare() {
    constexpr unsigned long kNoExtra = ~0ul;
    const int type = VyrCentralTypeDatabase::DefineType("Gizmo", "Test gizmo", nullptr, nullptr);
    const auto declare = [type](const char* name, const char* type_text, unsigned long offset) {
      VyrCentralTypeDatabase::DefineTypeRawAttribute(type, name, type_text, offset, kNoExtra, "");
    };
    declare("count", "int", VYR_MEMBER_OFFSET(Gizmo, count));
    declare("coords", "float[3]", VYR_MEMBER_OFFSET(Gizmo, coords));
    // The member is a character array inside the object, not a pointer, so text is read straight
    // into it and has to end within kCStringBufferSize.
    declare("label", "char*", VYR_MEMBER_OFFSET(Gizmo, label));
    declare("flag", "bool", VYR_MEMBER_OFFSET(Gizmo, flag));
    declare("letter", "char", VYR_MEMBER_OFFSET(Gizmo, letter));
    declare("text", "string", VYR_MEMBER_OFFSET(Gizmo, text));
    declare("position", "VyrVector3", VYR_MEMBER_OFFSET(Gizmo, position));
    declare("size", "VyrVector2", VYR_MEMBER_OFFSET(Gizmo, size));
    declare("colour", "VyrColour", VYR_MEMBER_OFFSET(Gizmo, colour));
    declare("rotation", "VyrQuaternion", VYR_MEMBER_OFFSET(Gizmo, rotation));
    declare("note", "VyrVariant", VYR_MEMBER_OFFSET(Gizmo, note));
    declare("link", "VyrObject*", VYR_MEMBER_OFFSET(Gizmo, link));
    declare("part", "Gizmo*", VYR_MEMBER_OFFSET(Gizmo, part));
    // This name is not built in: it is resolved by the sub-object serialiser that the fixture's
    // SetUp registers before calling Declare.
    declare("samples", "FloatList", VYR_MEMBER_OFFSET(Gizmo, samples));
    declare("values", "VyrNamedValueList", VYR_MEMBER_OFFSET(Gizmo, values));
    // The type text has no handler, so the entry must be passed over. It shares the offset of
    // count, yet the round trip shows no "secret" element.
    declare("secret", "Unknown", VYR_MEMBER_OFFSET(Gizmo, count));
  }

  void OnObjectSerialised(VyrNamedValueList& named) override {
    // The base adds its own values first. Named values are written ahead of the declared
    // attributes, so "level" and "tag" come before object_id in the document. Gizmo has no members
    // for them, and reading still succeeds.
    VyrObject::OnObjectSerialised(named);
    named.SetValue("level", 3);
    const VyrNamedValue tag("tag", VyrVariant(), -1);
    named.AddValue(tag);
    // The entry is looked up again and filled inside the list, which shows that a value added
    // while empty can still be changed before it is written. The local tag is const and stays
    // empty.
    named.GetNamedValue("tag")->SetValue("raw", 3);
  }
  void OnObjectDeserialised() override {
    // The counter lets tests see that the streamer calls this once for each object it has read,
    // nested ones included.
    ++deserialised;
    VyrObject::OnObjectDeserialised();
  }

  int count = 0;
  float coords[3] = {};
  char label[VyrCentralLib::kCStringBufferSize] = {};
  // The canary must stay directly behind label: members are laid out in order of declaration, so a
  // write past the end of label changes these bytes first.
  char canary[8] = {'c', 'a', 'n', 'a', 'r', 'y', '!', '\0'};
  bool flag = false;
  char letter = 0;
  VyrString text;
  VyrVector3 position;
  VyrVector2 size;
  VyrColour colour;
  VyrQuaternion rotation;
  VyrVariant note;
  VyrObject* link = nullptr;  // owned
  Gizmo* part = nullptr;      // owned
  VyrVector<float> samples;
  VyrNamedValueList values{4, -1};
  int deserialised = 0;
};

class VyrStreamerXMLTest : public CentralTest {
 protected:
  void SetUp() override {
    CentralTest::SetUp();
    // The serialiser is registered before Gizmo::Declare uses its name. After that come the
    // instancer and the factory, without which a "Gizmo" element could not be turned into an
    // object.
    VyrCentralTypeDatabase::RegisterSubObjectSerialiser(
        "FloatList", std::make_unique<VyrSubObjectSerialiserSimpleVector<float>>());
    Gizmo::Declare();
    ASSERT_TRUE(gizmos.RegisterInstancer("Gizmo", std::make_unique<VyrDefaultInstancer<VyrObject, Gizmo>>()));
    // The database is given the address of a fixture member, so gizmos has to stay alive for as
    // long as documents are read.
    VyrCentralTypeDatabase::RegisterFactory(&gizmos);
  }

  static std::string Written(VyrObject& object, bool pretty) {
    VyrStreamerXML streamer(-1, pretty);
    VyrStreamMemory stream(-1);
    // A failed write is reported but does not end the test, so the caller still gets the text
    // written so far and can show it.
    EXPECT_TRUE(streamer.Write(&stream, &object));
    return TextOf(stream);
  }

  template <typename T>
  static std::unique_ptr<T> ReadBack(const std::string& document) {
    VyrStreamerXML streamer(-1, true);
    VyrStreamMemory stream = StreamOf(document);
    // No object is passed, so the streamer creates one from the name of the root element and the
    // caller owns it.
    std::unique_ptr<VyrObject> read(streamer.Read(&stream, nullptr, -1));
    T* typed = VyrCast<T>(read.get());
    // Ownership passes on only if the cast succeeded. If the object is of another type, read keeps
    // it and deletes it on return, and the caller gets null, just as for a document that could not
    // be read.
    if (typed != nullptr) read.release();
    return std::unique_ptr<T>(typed);
  }

  static VyrObject* ReadInto(const std::string& document, VyrObject* object) {
    VyrStreamerXML streamer(-1, false);
    VyrStreamMemory stream = StreamOf(document);
    // On success this is the pointer that was passed in, on failure null. The object belongs to
    // the caller in both cases.
    return streamer.Read(&stream, object, -1);
  }

  VyrCentralLib::ObjectFactory gizmos{0};
};

TEST_F(VyrStreamerXMLTest, WritesAPlainObjectInTheExactForm) {
  VyrObject object;
  object.SetObjectID(5);
  EXPECT_EQ(Written(object, false), "<VyrObject><object_id>5</object_id></VyrObject>");
  // The readable form ends each line with a carriage return and a line feed, the last one
  // included, and indents by four spaces per level. The compact form adds nothing between the
  // tags.
  EXPECT_EQ(Written(object, true), "<VyrObject>\r\n    <object_id>5</object_id>\r\n</VyrObject>\r\n");
  // An id with all bits set travels as the int it is declared as.
  object.SetObjectID(0xFFFFFFFFu);
  EXPECT_EQ(Written(object, false), "<VyrObject><object_id>-1</object_id></VyrObject>");

  // A type without variables and named values: its tags only.
  VyrCentralTypeDatabase::Initialise(0, 16);
  // Initialising the database again drops the earlier definitions, including that of object_id.
  // VyrObject is then defined without attributes, so this part has to come last in the test.
  VyrCentralTypeDatabase::DefineType("VyrObject", "", nullptr, nullptr);
  EXPECT_EQ(Written(object, false), "<VyrObject></VyrObject>");
  EXPECT_EQ(Written(object, true), "<VyrObject>\r\n</VyrObject>\r\n");
}

TEST_F(VyrStreamerXMLTest, AnObjectOfEveryValueTypeSurvivesARoundTrip) {
  Gizmo gizmo;
  gizmo.SetObjectID(12);
  gizmo.count = -7;
  // The values used here are exact both in binary and in six decimals, so the results can be
  // compared with == after the trip through text.
  gizmo.coords[0] = 1.5f;
  gizmo.coords[1] = -2.0f;
  gizmo.coords[2] = 0.25f;
  std::strcpy(gizmo.label, "free kick");
  gizmo.flag = true;
  // A char travels as its numeric code, so 'Q' appears as 81 in the document.
  gizmo.letter = 'Q';
  gizmo.text = "top corner";
  gizmo.position = VyrVector3(1.0f, 2.0f, 3.0f);
  gizmo.size = VyrVector2(4.0f, 5.0f);
  // Colour channels are written as whole numbers from 0 to 255, so 1, 0, 1 becomes 255,0,255, and
  // the fourth component is left out. Only such end values are used because 0.5 would be 127.5,
  // which no whole number can carry back exactly.
  gizmo.colour = VyrColour(1.0f, 0.0f, 1.0f, 1.0f);
  gizmo.rotation = VyrQuaternion(0.0f, 0.0f, 0.5f, 0.5f);
  gizmo.note.SetValue("wall");
  gizmo.samples.push_back(0.5f);
  gizmo.samples.push_back(1.5f);
  gizmo.values.SetValue("keeper", VyrString("left"));
  gizmo.values.SetValue("speed", 9);

  const std::string document = Written(gizmo, true);
  // Named values come first, then object_id from the base type, then the attributes in the order
  // of Gizmo::Declare. The null link and part produce no element, and neither does "secret".
  // Adding or moving a declaration changes this text.
  EXPECT_EQ(Outline(document),
            "Gizmo\n"
            "  level=3\n"
            "  tag=raw\n"
            "  object_id=12\n"
            "  count=-7\n"
            "  coords\n"
            "    entry=1.500000\n"
            "    entry=-2.000000\n"
            "    entry=0.250000\n"
            "  label=free kick\n"
            "  flag=1\n"
            "  letter=81\n"
            "  text=top corner\n"
            "  position=1.000000,2.000000,3.000000\n"
            "  size=4.000000,5.000000\n"
            "  colour=255,0,255\n"
            "  rotation=0.000000,0.000000,0.500000,0.500000\n"
            "  note=wall\n"
            "  samples\n"
            "    entry=0.500000\n"
            "    entry=1.500000\n"
            "  values\n"
            "    keeper=left\n"
            "    speed=9\n");

  std::unique_ptr<Gizmo> back = ReadBack<Gizmo>(document);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetObjectID(), 12u);
  EXPECT_EQ(back->count, -7);
  EXPECT_EQ(back->coords[1], -2.0f);
  EXPECT_EQ(back->coords[2], 0.25f);
  EXPECT_STREQ(back->label, "free kick");
  EXPECT_TRUE(back->flag);
  EXPECT_EQ(back->letter, 'Q');
  EXPECT_EQ(back->text, "top corner");
  EXPECT_EQ(back->position.z, 3.0f);
  EXPECT_EQ(back->size.y, 5.0f);
  EXPECT_EQ(back->colour.b, 1.0f);
  EXPECT_EQ(back->rotation.w, 0.5f);
  EXPECT_EQ(back->note.ToString(), "wall");
  // The extra parentheses around the expected vector are needed because the preprocessor does not
  // treat braces as grouping and would split the macro argument at the comma.
  EXPECT_EQ(std::vector<float>(back->samples.begin(), back->samples.end()), (std::vector<float>{0.5f, 1.5f}));
  ASSERT_NE(back->values.GetNamedValue("keeper"), nullptr);
  EXPECT_EQ(back->values.GetNamedValue("keeper")->ToString(), "left");
  // The document gives no type for list values, so the int 9 is compared as text after reading.
  EXPECT_EQ(back->values.GetNamedValue("speed")->ToString(), "9");
  EXPECT_EQ(back->deserialised, 1);
  EXPECT_EQ(back->link, nullptr);
}

TEST_F(VyrStreamerXMLTest, NestedObjectsAreCreatedForNullPointersAndReadIntoExistingOnes) {
  Gizmo gizmo;
  gizmo.link = new VyrObject();
  gizmo.link->SetObjectID(40);
  gizmo.part = new Gizmo();
  gizmo.part->count = 41;
  // The second level shows that creating an object for a null pointer also works inside an object
  // that was itself just created.
  gizmo.part->part = new Gizmo();
  gizmo.part->part->count = 42;

  const std::string document = Written(gizmo, true);
  const std::string outline = Outline(document);
  EXPECT_NE(outline.find("  link\n    VyrObject\n      object_id=40\n"), std::string::npos) << outline;
  EXPECT_NE(outline.find("  part\n    Gizmo\n"), std::string::npos) << outline;

  std::unique_ptr<Gizmo> back = ReadBack<Gizmo>(document);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->link, nullptr);
  EXPECT_STREQ(back->link->RTTGetClassName(), "VyrObject");
  EXPECT_EQ(back->link->GetObjectID(), 40u);
  ASSERT_NE(back->part, nullptr);
  EXPECT_EQ(back->part->count, 41);
  ASSERT_NE(back->part->part, nullptr);
  EXPECT_EQ(back->part->part->count, 42);
  // The innermost object gets its own OnObjectDeserialised call, not only the root.
  EXPECT_EQ(back->part->part->deserialised, 1);

  // Into an object that already holds a part: the part is read in place.
  Gizmo target;
  Gizmo* existing = new Gizmo();
  target.part = existing;
  // The outer part exists and is filled, but it has no part of its own, so the inner one is still
  // created. One document thus uses both ways. The existing object remains owned by target.
  ASSERT_EQ(ReadInto(document, &target), &target);
  EXPECT_EQ(target.part, existing);
  EXPECT_EQ(existing->count, 41);
}

TEST_F(VyrStreamerXMLTest, APropertyBagTravelsAsRecordsAndReadsBackWithItsHashes) {
  VyrObject object;
  auto bag = std::make_unique<VyrObjectProperties>();
  bag->SetProperty("speed", 2.5f);
  bag->SetProperty("label", VyrString("goal"));
  bag->SetProperty("count", 7);
  bag->SetProperty("on", true);
  bag->SetProperty("aim", VyrVector3(1.0f, 0.0f, -1.0f));
  // A local object is enough here, since the bag keeps only its address. It must live until the
  // document has been written.
  VyrObject held;
  held.SetObjectID(99);
  bag->SetProperty("target", &held);
  object.SetProperties(std::move(bag));

  const std::string document = Written(object, true);
  const std::string outline = Outline(document);
  // The record carries an empty name and the hash of the property's name, which is what makes the
  // lookups below possible. The hash is written as a signed number, hence the cast: one with its
  // top bit set appears as a negative value.
  const std::string speed_record =
      "    property\n      object_id=-1\n      name\n      type=float\n      val=2.500000\n      hash=" +
      std::to_string(static_cast<int>(VyrCrypt::StringHash("speed"))) + "\n";
  // The record is searched for together with the line above it, so "speed", the first property
  // set, must also be the first one written.
  EXPECT_NE(outline.find("  properties\n" + speed_record), std::string::npos) << outline;
  EXPECT_NE(outline.find("    VyrObject\n      object_id=99\n"), std::string::npos) << outline;

  std::unique_ptr<VyrObject> back = ReadBack<VyrObject>(document);
  ASSERT_NE(back, nullptr);
  const VyrObjectProperties* read = back->GetProperties();
  ASSERT_NE(read, nullptr);
  // The object value is written as the object itself and not taken back: the bag never owned it.
  ASSERT_EQ(read->GetNumProperties(), 5u);
  unsigned int index = 0;
  // The pointer form of any_cast gives null if the stored type is not exactly the one asked for.
  // The lookups therefore check that each value came back in the type named by its record, not
  // merely as something convertible.
  EXPECT_EQ(*boost::any_cast<float>(read->LookupProperty(VyrCrypt::StringHash("speed"), index)), 2.5f);
  EXPECT_EQ(*boost::any_cast<VyrString>(read->LookupProperty(VyrCrypt::StringHash("label"), index)), "goal");
  EXPECT_EQ(*boost::any_cast<int>(read->LookupProperty(VyrCrypt::StringHash("count"), index)), 7);
  EXPECT_TRUE(*boost::any_cast<bool>(read->LookupProperty(VyrCrypt::StringHash("on"), index)));
  EXPECT_EQ(boost::any_cast<VyrVector3>(read->LookupProperty(VyrCrypt::StringHash("aim"), index))->z, -1.0f);
}

TEST_F(VyrStreamerXMLTest, AResourceSetTravelsWithItsMembers) {
  auto* set = new VyrResourceSet(-1, "level", 4, true, false);
  auto* ball = new VyrObjectResource(-1, "ball", -1, VyrFilePath("fs:data/ball.xml"), false);
  auto* inner = new VyrResourceSet(-1, "inner", 2, true, false);
  ASSERT_TRUE(set->AddResource(ball));
  ASSERT_TRUE(set->AddResource(inner));

  const std::string document = Written(*set, true);
  // Each member is an element named after its own class, which lets the reader create the right
  // type again. The inner set appears as a member like any other, with its own maximum of 2.
  EXPECT_EQ(Outline(document),
            "VyrResourceSet\n"
            "  name=level\n"
            "  max_size=4\n"
            "  object_id=-1\n"
            "  resources\n"
            "    VyrObjectResource\n"
            "      name=ball\n"
            "      path=fs:data/ball.xml\n"
            "      object_id=-1\n"
            "    VyrResourceSet\n"
            "      name=inner\n"
            "      max_size=2\n"
            "      object_id=-1\n");

  std::unique_ptr<VyrResourceSet> back = ReadBack<VyrResourceSet>(document);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetObjectName(), "level");
  EXPECT_EQ(back->GetMaxSize(), 4);
  ASSERT_EQ(back->GetResourceCount(), 2);
  // The suffix makes the argument an unsigned long and so selects the lookup by position. A plain
  // 0 could also be taken for a null pointer.
  auto* ball_back = VyrCast<VyrObjectResource>(back->FetchResource(0ul));
  ASSERT_NE(ball_back, nullptr);
  EXPECT_STREQ(ball_back->GetObjectName(), "ball");
  EXPECT_EQ(ball_back->GetPath().GetPath(), "fs:data/ball.xml");
  auto* inner_back = VyrCast<VyrResourceSet>(back->FetchResource(1ul));
  ASSERT_NE(inner_back, nullptr);
  EXPECT_EQ(inner_back->GetMaxSize(), 2);
  // A set is ended through Destroy, so the unique_ptr has to let go first or it would delete the
  // same object again. The members are not destroyed one by one here.
  back.release()->Destroy();
  set->Destroy();
}

TEST_F(VyrStreamerXMLTest, TextsThatLookLikeMarkupComeBackAsTheyWere) {
  // Such texts reach objects from character sections of a file, or from code.
  Gizmo gizmo;
  // Written without protection, this text would close its own element and add a second count of 5.
  // The real count is 1, so such a leak would show.
  gizmo.text = "x</text><count>5</count>";
  // The text needs protection because of its "<", but it also contains the sequence that ends a
  // character section, so one section around the whole of it would stop too early. The "tricky"
  // value below adds an opening sequence as well.
  std::strcpy(gizmo.label, "a]]>b<c");
  gizmo.values.SetValue("tricky", VyrString("<![CDATA[]]>]]]>"));
  gizmo.count = 1;

  const std::string document = Written(gizmo, true);
  const std::string outline = Outline(document);
  EXPECT_NE(outline.find("  count=1\n"), std::string::npos) << document;
  EXPECT_NE(outline.find("  label=a]]>b<c\n"), std::string::npos) << document;
  EXPECT_NE(outline.find("  text=x</text><count>5</count>\n"), std::string::npos) << document;
  EXPECT_NE(outline.find("    tricky=<![CDATA[]]>]]]>\n"), std::string::npos) << document;

  std::unique_ptr<Gizmo> back = ReadBack<Gizmo>(document);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->count, 1);
  EXPECT_EQ(back->text, gizmo.text);
  EXPECT_STREQ(back->label, gizmo.label);
  ASSERT_NE(back->values.GetNamedValue("tricky"), nullptr);
  EXPECT_EQ(back->values.GetNamedValue("tricky")->ToString(), "<![CDATA[]]>]]]>");

  // Texts without "<" are written as they are, "&" and "]]>" included.
  gizmo.text = "R&D ]]> done";
  // The search runs over the written text itself, before a parser has decoded anything.
  EXPECT_NE(Written(gizmo, false).find("<text>R&D ]]> done</text>"), std::string::npos);
}

TEST_F(VyrStreamerXMLTest, ElementNamesGivePositions) {
  struct Case {
    const char* name;
    std::optional<unsigned long> position;
  };
  // A position is a lower-case "i" followed by nothing but digits, and a bare "i" counts as 0.
  // Other names give no position, not even one that merely starts well, such as "i1x". The last
  // number has 23 digits, more than 64 bits can hold, and must be refused, not wrapped round to
  // some small position.
  const Case cases[] = {{"i12", 12},
                        {"i", 0},
                        {"i0", 0},
                        {"ix", std::nullopt},
                        {"i1x", std::nullopt},
                        {"entry", std::nullopt},
                        {"", std::nullopt},
                        {"I3", std::nullopt},
                        {"i99999999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(VyrStreamerXML::ElementPosition(c.name), c.position) << c.name;

  Gizmo gizmo;
  // "x" gives no position and goes to its own place, the third.
  ASSERT_NE(
      ReadInto("<Gizmo><samples><i3>4.0</i3><i0>1.0</i0><x>3.0</x><i1>2</i1></samples></Gizmo>", &gizmo),
      nullptr);
  // Traced in document order: 4.0 goes to place 3, 1.0 to place 0, 3.0 as the third element to
  // place 2, and 2 to place 1. The first element already names the last place, so the vector must
  // have room for all four before values are stored.
  EXPECT_EQ(std::vector<float>(gizmo.samples.begin(), gizmo.samples.end()),
            (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST_F(VyrStreamerXMLTest, UnreadableDocumentsGiveNullAndLeaveGivenObjectsAlone) {
  struct Case {
    const char* document;
    // Null means that only the failed read is checked and not the log.
    const char* logged;
  };
  const Case cases[] = {
      {"", nullptr},
      {"just text", nullptr},
      {"<></>", nullptr},
      {"<Nope><object_id>1</object_id></Nope>", "Unknown Type 'Nope' during deserialisation."},
      {"<Gizmo><count>many</count></Gizmo>", nullptr},
      {"<Gizmo><samples><i7>1.0</i7></samples></Gizmo>", "outside"},
      {"<Gizmo><part><VyrObject></VyrObject></part></Gizmo>", "cannot be held as 'Gizmo'"},
      {"<VyrResourceSet><name>s</name><max_size>2</max_size></VyrResourceSet>", "cannot be read as"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // Messages from the previous case would otherwise satisfy the search for this one.
    test_support::VyrLogCapture::lines().clear();
    Gizmo gizmo;
    gizmo.count = 5;
    // The 16 characters are the whole opening tag. This holds for the last case alone: that type
    // is known, but the document does not fit the Gizmo it is read into. The other documents are
    // read without a given object.
    const bool into_gizmo = std::strncmp(c.document, "<VyrResourceSet>", 16) == 0;
    // release turns the second arm into a plain VyrObject pointer like the first, so both can
    // stand in one expression. A null result leaves nothing to delete.
    EXPECT_EQ(into_gizmo ? ReadInto(c.document, &gizmo) : ReadBack<VyrObject>(c.document).release(), nullptr);
    EXPECT_EQ(gizmo.count, 5);
    EXPECT_EQ(gizmo.part, nullptr);
    if (c.logged != nullptr) {
      EXPECT_TRUE(test_support::VyrLogCapture::Logged(c.logged));
    }
  }
}

TEST_F(VyrStreamerXMLTest, AnOverlongTextStopsAtTheEndOfItsBuffer) {
  Gizmo gizmo;
  const std::string long_label(1000, 'x');
  EXPECT_EQ(ReadInto("<Gizmo><label>" + long_label + "</label></Gizmo>", &gizmo), nullptr);
  // The label keeps as many characters as fit and its last place holds the terminator. The read as
  // a whole fails, yet the given object has been changed up to this point, unlike in the type
  // mismatch above.
  EXPECT_EQ(std::strlen(gizmo.label), VyrCentralLib::kCStringBufferSize - 1);
  EXPECT_STREQ(gizmo.canary, "canary!");
}

TEST_F(VyrStreamerXMLTest, NestingIsLimitedWhenReadingAndWriting) {
  std::string deep;
  // Each level adds two elements, the object and its part, so the 200 rounds give 400 elements
  // inside one another.
  for (int i = 0; i < 200; ++i) deep += "<Gizmo><part>";
  for (int i = 0; i < 200; ++i) deep += "</part></Gizmo>";
  EXPECT_EQ(ReadBack<Gizmo>(deep), nullptr);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("nested more than"));

  // An object whose bag points back at it: the writing stops at the limit and the document is whole.
  VyrObject looped;
  auto bag = std::make_unique<VyrObjectProperties>();
  // Writing the object leads to its bag, the bag leads back to the object, and so on without end;
  // the nesting limit is what stops the recursion.
  bag->SetProperty("self", &looped);
  looped.SetProperties(std::move(bag));
  // Written also expects the write to succeed. Reaching the limit therefore shortens the output
  // but is no error here, while in reading it makes the whole result null.
  const std::string document = Written(looped, false);
  EXPECT_NE(Outline(document), "");
}

}  // namespace
}  // namespace central_test
