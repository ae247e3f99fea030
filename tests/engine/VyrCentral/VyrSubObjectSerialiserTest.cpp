// Sub-object serialisers over a recording streamer: property bags as records and objects (and
// back), named-value lists with freed slots, vectors of objects and of plain values with element
// positions that lie outside the vector.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinPOD.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserNamedValueList.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserSimpleVector.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserStdVector.h"
#include "engine/VyrCore/common/VyrCrypt.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/SerialiserTestSupport.h"
#include "tests/engine/VyrCentral/StreamerStub.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using Record = VyrSubObjectSerialiserProperties::property;
using serialiser_test::StreamOf;
using serialiser_test::TextOf;

// A small VyrObject for tests that need an object with an id and an identity. Given a counter, it
// adds one to it when destroyed, which lets a test see that a serialiser has deleted an object it
// was handed.
class Marker : public VyrObject {
  VYR_RUNTIME_TYPE(Marker, VyrObject)

 public:
  explicit Marker(int* destroyed = nullptr) : destroyed_(destroyed) {}
  // Passes on the base part alone, so destroyed_ falls back to its null default and the end of a
  // copy is not counted. The defaulted assignment below does take the pointer over.
  Marker(const Marker& other) : VyrObject(other) {}
  Marker& operator=(const Marker& other) = default;
  ~Marker() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }

 private:
  int* destroyed_ = nullptr;
};

// Writes record what they were given; ReadObject into an element takes the object id from the
// stream's text, and without an element hands out the queued objects in order (null when none).
class RecordingStreamer : public central_test::StreamerStub {
 public:
  // The two uses differ in ownership: an element passed in stays with its container and is
  // returned as it came, while a queued object becomes the caller's to delete.
  VyrObject* ReadObject(VyrStream* stream, VyrObject* object) override {
    if (object != nullptr) {
      // The cast is unchecked, so a test that reads into an element must pass a VyrStreamMemory.
      // The property bag tests pass a null stream, which works because their reads come without an
      // element.
      VyrStreamMemory* memory = static_cast<VyrStreamMemory*>(stream);
      // The text must start with a number, since std::stoul throws otherwise: "10" gives object id
      // 10.
      object->SetObjectID(static_cast<unsigned>(std::stoul(TextOf(*memory))));
      return object;
    }
    if (queued.empty()) return nullptr;
    // release() gives up ownership before pop_front(), so the pop destroys an empty unique_ptr and
    // the object lives on in the caller's hands.
    VyrObject* next = queued.front().release();
    queued.pop_front();
    return next;
  }
  bool WriteObject(VyrStream*, VyrObject* object) override {
    written.push_back(object);
    // A property record is copied by value because `written` keeps just an address, which may not
    // be read once the serialiser has finished with the object.
    if (const Record* record = VyrCast<Record>(object); record != nullptr) records.push_back(*record);
    return true;
  }

  // Owns what has not been read yet; objects left over are freed with the streamer.
  std::deque<std::unique_ptr<VyrObject>> queued;
  // Addresses in the order of writing, not owned. Use them to compare identity, not to look into
  // the objects.
  std::vector<VyrObject*> written;
  std::vector<Record> records;
};

// The bag mixes five kinds of value, of which three reach the streamer: the float and the string
// as records, and the pointer as the object itself.
TEST(VyrSubObjectSerialiserPropertiesTest, WritesRecordsForPlainValuesAndTheObjectForAPointer) {
  VyrObjectProperties bag;
  Marker held;
  bag.SetProperty("speed", 1.5f);
  bag.SetProperty("target", static_cast<VyrObject*>(&held));
  // An empty any and the vector of ints below have no record form here: serialising them returns
  // true but writes nothing.
  bag.SetProperty("nothing", boost::any());
  bag.SetProperty("list", VyrVector<int>(2, 7, -1));
  bag.SetProperty("label", VyrString("goal"));

  VyrSubObjectSerialiserProperties serialiser;
  RecordingStreamer streamer;
  ASSERT_EQ(serialiser.GetSubObjectCount(&streamer, &bag), 5u);
  for (unsigned long i = 0; i < 5; ++i) {
    // A sentinel: the property serialiser must leave the name argument alone, since the hash
    // inside the record identifies the property.
    const char* name = "untouched";
    EXPECT_TRUE(serialiser.SerialiseSubObject(&streamer, &bag, i, &name, nullptr));
    EXPECT_STREQ(name, "untouched");
  }
  // Index 5 is one past the last of five properties and is refused. A valid index without a
  // streamer, on the next line, reports success and writes nothing.
  EXPECT_FALSE(serialiser.SerialiseSubObject(&streamer, &bag, 5, nullptr, nullptr));
  EXPECT_TRUE(serialiser.SerialiseSubObject(nullptr, &bag, 0, nullptr, nullptr));

  // Five properties less the empty any and the vector leaves three writes. This also shows that
  // the two calls just above added none.
  ASSERT_EQ(streamer.written.size(), 3u);
  // Writes keep the order of the properties, so the pointer comes second, between the records for
  // "speed" and "label". The address is that of the held object, not of a record wrapped around
  // it.
  EXPECT_EQ(streamer.written[1], &held);
  ASSERT_EQ(streamer.records.size(), 2u);
  // A written record leaves the name empty and carries the hash, so a reader has to find the
  // property by hash.
  EXPECT_EQ(streamer.records[0].name, "");
  EXPECT_EQ(streamer.records[0].hash, VyrCrypt::StringHash("speed"));
  EXPECT_EQ(streamer.records[0].type, "float");
  EXPECT_EQ(streamer.records[0].val, "1.500000");
  EXPECT_EQ(streamer.records[0].object, nullptr);
  EXPECT_EQ(streamer.records[1].type, "string");
  EXPECT_EQ(streamer.records[1].val, "goal");
}

// Four queued objects are read into one bag: a record with a hash, one with a name, an object that
// is no record, and a record that holds an object pointer. A fifth read finds the queue empty.
TEST(VyrSubObjectSerialiserPropertiesTest, ReadsRecordsBackByHashOrNameAndDiscardsOtherObjects) {
  test_support::VyrLogCapture log;
  RecordingStreamer streamer;
  auto by_hash = std::make_unique<Record>();
  by_hash->hash = VyrCrypt::StringHash("speed");
  by_hash->type = "float";
  by_hash->val = "2.5";
  auto by_name = std::make_unique<Record>();
  by_name->name = "label";
  by_name->hash = 1;  // ignored when a name is given
  by_name->type = "string";
  by_name->val = "wall";
  // Lives on the stack and must outlast the bag's use of it, because the bag ends up holding this
  // very address.
  Marker pointee;
  auto with_object = std::make_unique<Record>();
  // The record has neither a name nor a type. The property is filed under hash 77, and its value
  // is the object pointer.
  with_object->hash = 77;
  with_object->object = &pointee;
  int markers_destroyed = 0;
  streamer.queued.push_back(std::move(by_hash));
  streamer.queued.push_back(std::move(by_name));
  streamer.queued.push_back(std::make_unique<Marker>(&markers_destroyed));
  streamer.queued.push_back(std::move(with_object));

  VyrObjectProperties bag;
  VyrSubObjectSerialiserProperties serialiser;
  // The count passed is 5 although four objects are queued, which leaves position 4 for the read
  // that yields nothing. The stray object at position 2 still returns true, so one unusable entry
  // does not count as a failure.
  for (unsigned long i = 0; i < 4; ++i) {
    EXPECT_TRUE(serialiser.DeserialiseSubObject(&streamer, &bag, i, 5, nullptr, nullptr));
  }
  EXPECT_EQ(markers_destroyed, 1);  // the stray object was read and deleted, not stored
  // A read that yields nothing is skipped with a log line.
  EXPECT_TRUE(serialiser.DeserialiseSubObject(&streamer, &bag, 4, 5, nullptr, nullptr));
  EXPECT_FALSE(test_support::VyrLogCapture::lines().empty());

  // Five reads, less the stray object and the empty read, leave three properties.
  ASSERT_EQ(bag.GetNumProperties(), 3u);
  unsigned int index = 0;
  const boost::any* speed = bag.LookupProperty(VyrCrypt::StringHash("speed"), index);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(*boost::any_cast<float>(speed), 2.5f);
  const boost::any* label = bag.LookupProperty(VyrCrypt::StringHash("label"), index);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(*boost::any_cast<VyrString>(label), "wall");
  const boost::any* target = bag.LookupProperty(77, index);
  ASSERT_NE(target, nullptr);
  // any_cast needs the exact stored type, so the value has to be held as VyrObject* and not as
  // Marker*, although it points to a Marker.
  EXPECT_EQ(*boost::any_cast<VyrObject*>(target), &pointee);
}

// A full round trip: the records written from one bag are queued as the objects that the second
// bag reads. The second bag must agree in order, hash, value type and value.
TEST(VyrSubObjectSerialiserPropertiesTest, AWrittenBagReadsBackWithTheSameHashesAndValues) {
  VyrObjectProperties bag;
  bag.SetProperty("a", 3);
  bag.SetProperty("b", VyrVector3(1.0f, 2.0f, 3.0f));
  bag.SetProperty("c", true);
  VyrSubObjectSerialiserProperties serialiser;
  RecordingStreamer streamer;
  for (unsigned long i = 0; i < bag.GetNumProperties(); ++i) {
    serialiser.SerialiseSubObject(&streamer, &bag, i, nullptr, nullptr);
  }
  // The queue needs objects of its own, since reading hands them over to the serialiser; hence a
  // heap copy of each record.
  for (const Record& record : streamer.records) streamer.queued.push_back(std::make_unique<Record>(record));

  VyrObjectProperties back;
  for (unsigned long i = 0; i < 3; ++i)
    serialiser.DeserialiseSubObject(&streamer, &back, i, 3, nullptr, nullptr);
  ASSERT_EQ(back.GetNumProperties(), 3u);
  for (unsigned long i = 0; i < 3; ++i) {
    // Comparing by position as well as by hash shows that reading keeps the order of writing.
    EXPECT_EQ(back.GetPropertyHash(i), bag.GetPropertyHash(i));
    EXPECT_EQ(back.GetProperty(i)->type(), bag.GetProperty(i)->type());
  }
  EXPECT_EQ(*boost::any_cast<int>(back.GetProperty(0)), 3);
  EXPECT_EQ(boost::any_cast<VyrVector3>(back.GetProperty(1))->z, 3.0f);
  EXPECT_TRUE(*boost::any_cast<bool>(back.GetProperty(2)));
}

class VyrSubObjectSerialiserNamedValueListTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the global string pool is set up before a list takes its first
  // name.
  void SetUp() override { VyrGlobalStringPool::Initialise(64, -1); }
};

// Positions count the values in use, not the slots: with "second" removed, position 1 is "third".
TEST_F(VyrSubObjectSerialiserNamedValueListTest, WritesEveryValueInUseUnderItsNamePassingOverFreedSlots) {
  VyrNamedValueList list(4, -1);
  list.SetValue("first", 1);
  list.SetValue("second", VyrString("two"));
  list.SetValue("third", 3.5f);
  list.RemoveNamedValue("second");  // leaves a freed slot between the others

  VyrSubObjectSerialiserNamedValueList serialiser;
  ASSERT_EQ(serialiser.GetSubObjectCount(nullptr, &list), 2u);
  std::vector<std::string> written;
  for (unsigned long i = 0; i < 2; ++i) {
    // Starts as null because this serialiser must fill the name in, unlike the one for property
    // bags.
    const char* name = nullptr;
    // A fresh stream for each value, so the text compared holds that value and nothing from the
    // one before.
    VyrStreamMemory stream(-1);
    ASSERT_TRUE(serialiser.SerialiseSubObject(nullptr, &list, i, &name, &stream));
    ASSERT_NE(name, nullptr);
    written.push_back(std::string(name) + "=" + TextOf(stream));
  }
  EXPECT_EQ(written, (std::vector<std::string>{"first=1", "third=3.500000"}));
  // Three values were set but two remain, so position 2 is already past the end.
  EXPECT_FALSE(serialiser.SerialiseSubObject(nullptr, &list, 2, nullptr, nullptr));
}

TEST_F(VyrSubObjectSerialiserNamedValueListTest, ReadsTheWholeTextUnderTheElementNameAndRemovesByName) {
  VyrNamedValueList list(4, -1);
  VyrSubObjectSerialiserNamedValueList serialiser;
  // Long enough to show that a value's text is read whole and not cut to a short buffer.
  const std::string long_text(5000, 'k');
  VyrStreamMemory stream = StreamOf(long_text);
  ASSERT_TRUE(serialiser.DeserialiseSubObject(nullptr, &list, 0, 1, "key", &stream));
  VyrStreamMemory second = StreamOf("12");
  ASSERT_TRUE(serialiser.AddSubObject(nullptr, &list, 1, 2, "count", &second));
  // The name is the key in the list, so an element without one is refused. The count of 1 at the
  // end of the test confirms that nothing was added.
  EXPECT_FALSE(serialiser.DeserialiseSubObject(nullptr, &list, 2, 3, nullptr, &second));

  ASSERT_NE(list.GetNamedValue("key"), nullptr);
  EXPECT_EQ(list.GetNamedValue("key")->ToString(), VyrString(long_text));
  // Values read from text stay text: "12" is not turned into a number, although the list can hold
  // numbers.
  EXPECT_EQ(list.GetNamedValue("count")->GetType(), VyrVariant::TYPE_TEXT);

  // Afterwards "key" is gone and "count" is the one value left.
  EXPECT_TRUE(serialiser.RemoveSubObject(nullptr, &list, 0, "key"));
  EXPECT_EQ(list.GetNamedValue("key"), nullptr);
  EXPECT_EQ(serialiser.GetSubObjectCount(nullptr, &list), 1u);
}

// The vector takes its size from the count passed with an element, so a position is checked
// against that count and not against the current size.
TEST(VyrSubObjectSerialiserStdVectorTest, SizesAtPositionZeroAndReadsEachElementInPlace) {
  test_support::VyrLogCapture log;
  VyrVector<Marker> markers;
  VyrSubObjectSerialiserStdVector<Marker> serialiser;
  RecordingStreamer streamer;

  VyrStreamMemory first = StreamOf("10");
  ASSERT_TRUE(serialiser.DeserialiseSubObject(&streamer, &markers, 0, 3, nullptr, &first));
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0].GetObjectID(), 10u);
  // The id of a Marker that has been created but not yet read, which shows that sizing the vector
  // filled in default elements.
  EXPECT_EQ(markers[1].GetObjectID(), 0xFFFFFFFFu);
  VyrStreamMemory third = StreamOf("12");
  ASSERT_TRUE(serialiser.DeserialiseSubObject(&streamer, &markers, 2, 3, nullptr, &third));
  EXPECT_EQ(markers[2].GetObjectID(), 12u);

  // Positions past the elements the streamer holds are refused, never written.
  VyrStreamMemory stray = StreamOf("99");
  // Position 3 of 3 is one past the end. The next call uses a position so large that growing the
  // vector to reach it would ask for billions of elements.
  EXPECT_FALSE(serialiser.DeserialiseSubObject(&streamer, &markers, 3, 3, nullptr, &stray));
  EXPECT_FALSE(serialiser.DeserialiseSubObject(&streamer, &markers, 4000000000ul, 3, nullptr, &stray));
  EXPECT_EQ(markers.size(), 3u);
  EXPECT_FALSE(test_support::VyrLogCapture::lines().empty());

  // A first position other than 0 grows the vector to the elements held.
  VyrVector<Marker> later;
  VyrStreamMemory second = StreamOf("5");
  ASSERT_TRUE(serialiser.DeserialiseSubObject(&streamer, &later, 1, 2, nullptr, &second));
  // Position 1 of 2 on an empty vector creates both elements at once; the first stays at its
  // default until its own read.
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[1].GetObjectID(), 5u);

  // Without a streamer nothing can be read.
  EXPECT_FALSE(serialiser.DeserialiseSubObject(nullptr, &later, 0, 2, nullptr, &second));
}

TEST(VyrSubObjectSerialiserStdVectorTest, WritesEachElementThroughTheStreamer) {
  VyrVector<Marker> markers;
  // Two default elements are enough, as the test compares addresses and not contents.
  markers.resize(2);
  VyrSubObjectSerialiserStdVector<Marker> serialiser;
  RecordingStreamer streamer;
  EXPECT_EQ(serialiser.GetSubObjectCount(&streamer, &markers), 2u);
  EXPECT_TRUE(serialiser.SerialiseSubObject(&streamer, &markers, 1, nullptr, nullptr));
  EXPECT_FALSE(serialiser.SerialiseSubObject(&streamer, &markers, 2, nullptr, nullptr));
  // Writing without a streamer succeeds and does nothing, whereas reading without one fails.
  EXPECT_TRUE(serialiser.SerialiseSubObject(nullptr, &markers, 0, nullptr, nullptr));
  // Of the three calls above, just the one with a valid position and a streamer wrote anything.
  ASSERT_EQ(streamer.written.size(), 1u);
  // The streamer receives the element inside the vector, not a copy of it.
  EXPECT_EQ(streamer.written[0], &markers[1]);
  EXPECT_EQ(serialiser.GetSubObject(&markers, 1), &markers[1]);
  EXPECT_EQ(serialiser.GetSubObject(&markers, 2), nullptr);
}

TEST(VyrSubObjectSerialiserSimpleVectorTest, GrowsWithZerosUpToAPositionWithinTheEntriesRead) {
  test_support::VyrLogCapture log;
  VyrVector<float> values;
  VyrSubObjectSerialiserSimpleVector<float> serialiser;
  VyrStreamMemory text = StreamOf("2.5");
  // Position 5 of 6 on an empty vector appends five zeros and then the value read. No streamer is
  // needed, because plain values are read straight from the stream.
  ASSERT_TRUE(serialiser.DeserialiseSubObject(nullptr, &values, 5, 6, "i5", &text));
  EXPECT_EQ(std::vector<float>(values.begin(), values.end()),
            (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.5f}));

  VyrStreamMemory far = StreamOf("1.0");
  // The position is compared with the count of 6 before the vector grows, so the size stays at 6.
  EXPECT_FALSE(serialiser.DeserialiseSubObject(nullptr, &values, 4000000000ul, 6, "i4000000000", &far));
  EXPECT_EQ(values.size(), 6u);
  VyrStreamMemory bad = StreamOf("not a number");
  // Text that does not parse makes the read fail, and the entry keeps the 0.0f it had.
  EXPECT_FALSE(serialiser.DeserialiseSubObject(nullptr, &values, 0, 6, "entry", &bad));
  EXPECT_EQ(values[0], 0.0f);
}

TEST(VyrSubObjectSerialiserSimpleVectorTest, WritesEntriesWithTheGivenElementSerialiserAndRemoves) {
  VyrVector<VyrVector3> points;
  points.push_back(VyrVector3(1.0f, 2.0f, 3.0f));
  points.push_back(VyrVector3(4.0f, 5.0f, 6.0f));
  VyrSubObjectSerialiserSimpleVector<VyrVector3> serialiser;
  // Entries of a plain vector have no names of their own, so a fixed one stands in.
  EXPECT_STREQ(serialiser.GetName(&points, 0), "entry");
  const char* name = nullptr;
  VyrStreamMemory stream(-1);
  ASSERT_TRUE(serialiser.SerialiseSubObject(nullptr, &points, 1, &name, &stream));
  EXPECT_STREQ(name, "entry");
  // The default form is text, with the components separated by commas and written to six decimals.
  EXPECT_EQ(TextOf(stream), "4.000000,5.000000,6.000000");
  EXPECT_FALSE(serialiser.SerialiseSubObject(nullptr, &points, 2, &name, &stream));

  EXPECT_TRUE(serialiser.RemoveSubObject(nullptr, &points, 0, "entry"));
  // The removal above left one point, so position 1 no longer exists. The second point has moved
  // down to position 0.
  EXPECT_FALSE(serialiser.RemoveSubObject(nullptr, &points, 1, "entry"));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, 4.0f);

  // An element serialiser given at construction is used (and owned).
  VyrSubObjectSerialiserSimpleVector<int> binary(std::make_unique<VyrSerialiserBinPOD<int>>());
  VyrVector<int> numbers(1, 0x01020304, -1);
  VyrStreamMemory bytes(-1);
  ASSERT_TRUE(binary.SerialiseSubObject(nullptr, &numbers, 0, nullptr, &bytes));
  // The four raw bytes of an int. As decimal text the same number, 16909060, would take eight
  // characters.
  EXPECT_EQ(bytes.Size(), 4u);
}

}  // namespace
