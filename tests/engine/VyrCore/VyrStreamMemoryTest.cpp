// VyrStreamMemory: seek limits, the growth rule, reads and writes at the cursor, appends, direct
// writing through Lock/Unlock, and copy on write between streams that share a dataset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/VyrCore/streams/VyrStreamMemory.h"

namespace {

// The capacity as the stream shows it: the furthest offset Seek accepts.
long CapacityOf(VyrStreamMemory& stream) {
  // Each accepted Seek moves the cursor, so it is saved here and put back before returning. With a
  // capacity of 27 the loop accepts offsets 1 to 27, is refused at 28 and returns 27. It takes one
  // Seek per byte, so it suits small streams.
  const long cursor = stream.Tell();
  long capacity = 0;
  while (stream.Seek(capacity + 1, 0)) ++capacity;
  stream.Seek(cursor, 0);
  return capacity;
}

// Reads through a copy, so the cursor of the stream passed in stays where the test left it. The
// text starts out as question marks, so bytes that a short Read fails to deliver show up in the
// comparison.
std::string Contents(const VyrStreamMemory& stream) {
  VyrStreamMemory reader(stream);
  reader.Reset();
  std::string text(reader.Size(), '?');
  if (!text.empty()) reader.Read(text.data(), text.size());
  return text;
}

// The cursor is left at the end of the text, because Write advances it; tests that read or
// overwrite must Seek or Reset first. A capacity of 0 makes this first Write grow the buffer, so
// "abc" ends up with 3 + 16 + 1 = 20 bytes.
VyrStreamMemory StreamHolding(const std::string& text, unsigned long capacity) {
  VyrStreamMemory stream(capacity, -1);
  stream.Write(text.data(), text.size());
  return stream;
}

TEST(VyrStreamMemory, SeekIsBoundedByTheCapacityNotTheLength) {
  struct Case {
    long offset;
    long whence;
    bool accepted;
    long cursor_after;
  };
  // Whence 0 counts from the start, 1 from the cursor (4) and 2 from the end of the data (10). So
  // 96 from the cursor lands on 100 and is accepted, while 91 from the end would be 101 and is
  // refused. A refused Seek leaves the cursor at 4.
  const Case cases[] = {
      {50, 0, true, 50},  {100, 0, true, 100}, {101, 0, false, 4}, {-1, 0, false, 4}, {3, 1, true, 7},
      {-4, 1, true, 0},   {-5, 1, false, 4},   {96, 1, true, 100}, {97, 1, false, 4}, {0, 2, true, 10},
      {90, 2, true, 100}, {91, 2, false, 4},   {-11, 2, false, 4}, {0, 3, false, 4},  {0, -1, false, 4},
  };
  for (const Case& c : cases) {
    // A new stream for each row keeps the base of the relative seeks at 4, whatever the row before
    // did.
    VyrStreamMemory stream = StreamHolding("0123456789", 100);
    ASSERT_TRUE(stream.Seek(4, 0));
    EXPECT_EQ(stream.Seek(c.offset, c.whence), c.accepted) << c.offset << " from " << c.whence;
    EXPECT_EQ(stream.Tell(), c.cursor_after) << c.offset << " from " << c.whence;
    EXPECT_EQ(stream.Size(), 10u);
  }
}

TEST(VyrStreamMemory, WritesGrowWithSixteenBytesOfSlackPlusOne) {
  VyrStreamMemory stream(-1);
  EXPECT_TRUE(stream.IsWriteReady());
  EXPECT_TRUE(stream.Empty());
  EXPECT_EQ(CapacityOf(stream), 0);

  EXPECT_EQ(stream.Write("abcdefghij", 10), 10u);
  // The write needs 10 bytes, and growth adds 16 and 1 to that: 27.
  EXPECT_EQ(CapacityOf(stream), 27);
  EXPECT_EQ(stream.Size(), 10u);
  EXPECT_EQ(stream.Tell(), 10);

  EXPECT_EQ(stream.Write("0123456789abcdefg", 17), 17u);  // ends exactly at the capacity: no growth
  EXPECT_EQ(CapacityOf(stream), 27);
  EXPECT_EQ(stream.Write("!", 1), 1u);  // 28 bytes needed: 28 + 16 + 1
  EXPECT_EQ(CapacityOf(stream), 45);
  EXPECT_EQ(Contents(stream), "abcdefghij0123456789abcdefg!");
}

TEST(VyrStreamMemory, WriteInsideTheDataOverwritesWithoutChangingTheLength) {
  VyrStreamMemory stream = StreamHolding("0123456789", 0);
  ASSERT_TRUE(stream.Seek(2, 0));
  EXPECT_EQ(stream.Write("WXYZ", 4), 4u);
  EXPECT_EQ(stream.Size(), 10u);
  EXPECT_EQ(stream.Tell(), 6);
  EXPECT_EQ(Contents(stream), "01WXYZ6789");

  ASSERT_TRUE(stream.Seek(8, 0));
  EXPECT_EQ(stream.Write("abcd", 4), 4u);  // runs past the end: the length follows the cursor
  EXPECT_EQ(Contents(stream), "01WXYZ67abcd");
}

TEST(VyrStreamMemory, AWriteBeyondTheEndLeavesAZeroGap) {
  VyrStreamMemory stream = StreamHolding("ab", 40);
  // Offset 5 is past the 2 bytes of data but within the capacity of 40, so the Seek is accepted.
  // The write then makes the length 6, and bytes 2 to 4, which nobody wrote, have to read as zero.
  ASSERT_TRUE(stream.Seek(5, 0));
  EXPECT_EQ(stream.Write("z", 1), 1u);
  // The explicit length of 6 is needed: built from the pointer alone, the string would end at the
  // first NUL, as "ab".
  EXPECT_EQ(Contents(stream), std::string("ab\0\0\0z", 6));
}

TEST(VyrStreamMemory, ReadsStopAtTheEndOfTheData) {
  VyrStreamMemory stream = StreamHolding("hello", 64);
  char buffer[16] = {};
  EXPECT_FALSE(stream.IsReadReady());
  EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u);  // cursor at the end

  ASSERT_TRUE(stream.Seek(1, 0));
  EXPECT_TRUE(stream.IsReadReady());
  EXPECT_EQ(stream.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "ell");
  // The cursor is at 4 of 5, so a request for 16 bytes is cut to the single one left.
  EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 1u);
  EXPECT_EQ(buffer[0], 'o');
  EXPECT_EQ(stream.Tell(), 5);

  ASSERT_TRUE(stream.Seek(30, 0));  // within the capacity, beyond the data
  // Here the cursor (30) is greater than the length (5). The bytes left must count as 0, not as an
  // unsigned difference that wraps round to a huge number.
  EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u);
  EXPECT_EQ(stream.Tell(), 30);
}

TEST(VyrStreamMemory, PushBackAppendsWithoutMovingTheCursor) {
  VyrStreamMemory stream = StreamHolding("abc", 0);
  ASSERT_TRUE(stream.Seek(1, 0));
  EXPECT_TRUE(stream.PushBack("defgh", 5));
  EXPECT_EQ(stream.Tell(), 1);
  EXPECT_EQ(Contents(stream), "abcdefgh");
  EXPECT_EQ(CapacityOf(stream), 20);  // the first write gave 3 + 16 + 1 = 20, enough for 8

  std::string more(13, 'x');
  EXPECT_TRUE(stream.PushBack(more.data(), more.size()));  // 21 > 20: 21 + 16 + 1
  EXPECT_EQ(CapacityOf(stream), 38);
  EXPECT_EQ(stream.Size(), 21u);
  EXPECT_TRUE(stream.PushBack("", 0));
  EXPECT_EQ(stream.Size(), 21u);
}

TEST(VyrStreamMemory, ReserveAndResize) {
  VyrStreamMemory stream = StreamHolding("abcdef", 0);
  ASSERT_TRUE(stream.Seek(4, 0));
  EXPECT_TRUE(stream.Reserve(100));
  // Reserve allocates one byte more than asked, without the 16 bytes of slack that writes add.
  EXPECT_EQ(CapacityOf(stream), 101);
  EXPECT_TRUE(stream.Reserve(10));  // never shrinks
  EXPECT_EQ(CapacityOf(stream), 101);
  EXPECT_EQ(Contents(stream), "abcdef");

  EXPECT_TRUE(stream.Resize(3));
  EXPECT_EQ(Contents(stream), "abc");
  EXPECT_EQ(stream.Tell(), 4);  // the cursor stays
  EXPECT_TRUE(stream.Resize(5));
  // Bytes 3 and 4 held "de" before the cut to 3. Growing the length again must clear them instead
  // of bringing the old data back.
  EXPECT_EQ(Contents(stream), std::string("abc\0\0", 5));

  EXPECT_TRUE(stream.Resize(200));  // grows through Reserve: 200 + 1
  EXPECT_EQ(CapacityOf(stream), 201);
  EXPECT_EQ(stream.Size(), 200u);
}

TEST(VyrStreamMemory, LockAndUnlockWriteDirectly) {
  VyrStreamMemory stream(-1);
  // Resizing first makes room for the six bytes that are written through the pointer below.
  ASSERT_TRUE(stream.Resize(6));
  ASSERT_TRUE(stream.Seek(0, 0));
  char* cursor = stream.Lock();
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(stream.IsLocked());
  // Six characters include the terminating NUL, which the string comparison of the returned
  // pointer relies on.
  std::copy_n("hello", 6, cursor);
  const char* data = stream.Unlock(6);
  EXPECT_FALSE(stream.IsLocked());
  EXPECT_STREQ(data, "hello");
  EXPECT_EQ(stream.Size(), 6u);
  EXPECT_EQ(stream.Tell(), 0);  // unlocking does not move the cursor

  // A count beyond the room made cannot make the length exceed the capacity.
  ASSERT_TRUE(stream.Seek(4, 0));
  stream.Lock();
  stream.Unlock(1000);
  EXPECT_EQ(static_cast<long>(stream.Size()), CapacityOf(stream));
}

TEST(VyrStreamMemory, UnlockAfterSeekingPastTheEndZeroesTheGap) {
  VyrStreamMemory stream(32, -1);
  ASSERT_TRUE(stream.Seek(3, 0));
  char* cursor = stream.Lock();
  ASSERT_NE(cursor, nullptr);
  cursor[0] = 'q';
  // The count is taken from the cursor: 3 + 1 gives a length of 4, and the three bytes skipped by
  // the Seek become zeros.
  stream.Unlock(1);
  EXPECT_EQ(Contents(stream), std::string("\0\0\0q", 4));
}

TEST(VyrStreamMemory, CopiesShareTheDataUntilOneChangesIt) {
  VyrStreamMemory original = StreamHolding("shared text", 0);
  ASSERT_TRUE(original.Seek(7, 0));
  VyrStreamMemory copy(original);
  EXPECT_EQ(copy.RawBuffer(), original.RawBuffer());
  EXPECT_EQ(copy.Tell(), 7);

  // The four bytes replace offsets 7 to 10 of an 11-byte text, so nothing has to grow. The new
  // buffer is due to the sharing alone.
  EXPECT_EQ(copy.Write("TEXT", 4), 4u);
  EXPECT_NE(copy.RawBuffer(), original.RawBuffer());
  EXPECT_EQ(Contents(copy), "shared TEXT");
  EXPECT_EQ(Contents(original), "shared text");
  EXPECT_EQ(copy.Tell(), 11);
  EXPECT_EQ(original.Tell(), 7);
  EXPECT_EQ(CapacityOf(copy), CapacityOf(original));  // the private copy keeps the capacity
}

// Each row changes a copy of "abcd" and then checks that the original still has its text and
// length. A new method that changes data or hands out a writable pointer belongs in this table.
TEST(VyrStreamMemory, EveryChangeOfASharedDatasetCopiesFirst) {
  struct Change {
    const char* name;
    void (*apply)(VyrStreamMemory&);
    const char* changed;
  };
  const Change changes[] = {
      {"Write", [](VyrStreamMemory& s) { s.Write("X", 1); }, "Xbcd"},
      {"growing Write", [](VyrStreamMemory& s) { s.Write("0123456789012345678901234", 25); },
       "0123456789012345678901234"},
      {"PushBack", [](VyrStreamMemory& s) { s.PushBack("e", 1); }, "abcde"},
      {"Resize", [](VyrStreamMemory& s) { s.Resize(2); }, "ab"},
      {"Lock",
       [](VyrStreamMemory& s) {
         // Lock itself has to separate the copy from the original, since the stream cannot see
         // what is later written through the pointer.
         s.Lock()[0] = 'L';
         s.Unlock(1);
       },
       "Lbcd"},
      {"Reserve",
       [](VyrStreamMemory& s) {
         s.Reserve(500);
         // The write goes to offset 3 while Unlock reports one byte from cursor 0. The length
         // stays 4, because a count that ends inside the data does not shorten it.
         s.Lock()[3] = 'R';
         s.Unlock(1);
       },
       "abcR"},
  };
  for (const Change& change : changes) {
    VyrStreamMemory original = StreamHolding("abcd", 0);
    // The copy takes over the cursor, so it is moved to the start first; otherwise Write would
    // append and give "abcdX" instead of "Xbcd".
    original.Reset();
    VyrStreamMemory copy(original);
    change.apply(copy);
    EXPECT_EQ(Contents(copy), change.changed) << change.name;
    EXPECT_EQ(Contents(original), "abcd") << change.name;
    EXPECT_EQ(original.Size(), 4u) << change.name;
  }
}

TEST(VyrStreamMemory, SharedDataOutlivesTheStreamThatMadeIt) {
  // Held by pointer so that the stream which made the dataset can be destroyed while two others
  // still use it.
  auto original = std::make_unique<VyrStreamMemory>(StreamHolding("kept", 0));
  VyrStreamMemory copy(-1);
  copy = *original;
  VyrStreamMemory third(copy);
  original.reset();
  EXPECT_EQ(Contents(copy), "kept");
  VyrStreamMemory& same = copy;
  copy = same;  // self-assignment keeps the dataset
  // The dataset is still shared with copy at this point, so the append must go to a private one.
  third.PushBack("!", 1);
  EXPECT_EQ(Contents(copy), "kept");
  EXPECT_EQ(Contents(third), "kept!");
}

TEST(VyrStreamMemory, GrowthBeyondA32BitCapacityIsRefusedAndTheDataKept) {
  VyrStreamMemory stream = StreamHolding("data", 0);
  // Even this is one byte too many, because Reserve adds 1 to the size asked for.
  EXPECT_FALSE(stream.Reserve(VyrStreamMemory::kMaxCapacity));
  EXPECT_FALSE(stream.Resize(VyrStreamMemory::kMaxCapacity + 1));
  EXPECT_FALSE(stream.PushBack("x", VyrStreamMemory::kMaxCapacity));
  // The source holds only two bytes, so the refusal must come from the size check, before anything
  // is read from it.
  EXPECT_EQ(stream.Write("x", VyrStreamMemory::kMaxCapacity - 2), 0u);  // needs 4 + n + 16 + 1 bytes
  EXPECT_EQ(Contents(stream), "data");
  EXPECT_EQ(stream.Tell(), 4);
}

}  // namespace
