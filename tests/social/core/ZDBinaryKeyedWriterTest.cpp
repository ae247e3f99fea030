// The keyed binary stream byte for byte (plain and sdbm keys), series, type records, text in the
// 8-bit encoding, and the serializer interface's scopes and keys.
#include <gtest/gtest.h>

#include "platform/ns/strings/Format.h"
#include "social/core/serialization/ZDBinaryKeyedWriter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/core/serialization/ZDBinarySdbmKeyedWriter.h"
#include "social/core/serialization/ZDSdbmSerializerKey.h"
#include "tests/social/wire/KeyedBinaryDecoder.h"

namespace {

using Bytes = std::vector<int>;

// Runs write on a fresh writer and returns the finished stream (after the writer is gone).
template <typename Write>
Bytes stream(bool sdbm, Write write) {
  ZDPointer<ZDBinaryMemorySink> sink(new ZDBinaryMemorySink());
  {
    ZDPointer<ZDBinaryKeyedWriter> writer;
    if (sdbm) {
      writer = new ZDBinarySdbmKeyedWriter(sink);
    } else {
      writer = new ZDBinaryKeyedWriter();
      writer->initialize(sink);
    }
    write(*writer);
  }
  return Bytes(sink->getNSData().begin(), sink->getNSData().end());
}

Bytes hashBytes(const char* name) {
  std::uint32_t hash = ZDSdbmHashedString(name).GetHash();
  return {int(hash & 0xFF), int(hash >> 8 & 0xFF), int(hash >> 16 & 0xFF), int(hash >> 24)};
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

const Bytes kPlainRoot = {0x24, 0x04, 0x72, 0x6F, 0x6F, 0x74};

TEST(ZDBinaryKeyedWriter, RecordsByteForByte) {
  struct Case {
    const char* what;
    std::function<void(ZDBinaryKeyedWriter&)> write;
    Bytes expected;
  };
  const Case cases[] = {
      {"empty", [](auto&) {}, join({kPlainRoot, {0x2A}})},
      {"int 5 under a",
       [](auto& w) {
         int five = 5;
         w.io("a", five);
       },
       join({kPlainRoot, {0x26, 0x01, 0x61, 0x04, 0, 0, 0, 0x05, 0, 0, 0, 0x2A}})},
      {"bool under b",
       [](auto& w) {
         bool yes = true;
         w.io("b", yes);
       },
       join({kPlainRoot, {0x26, 0x01, 0x62, 0x01, 0, 0, 0, 0x01, 0x2A}})},
      {"empty series under s",
       [](auto& w) {
         std::vector<std::optional<std::string>> none;
         w.serialize("s", "e", none);
       },
       join({kPlainRoot,
             {0x24, 0x01, 0x73},
             {0x26, 0x0C},
             Bytes(std::begin("num_elements"), std::end("num_elements") - 1),
             {0x04, 0, 0, 0, 0, 0, 0, 0},
             {0x2A, 0x2A}})},
      {"data writes nothing",
       [](auto& w) {
         ns::Data data = ns::Data::fromString("xyz");
         w.io("d", data);
       },
       join({kPlainRoot, {0x2A}})},
      {"long long and double",
       [](auto& w) {
         long long minusOne = -1;
         double one = 1.0;
         w.io("q", minusOne);
         w.io("d", one);
       },
       join({kPlainRoot,
             {0x26, 0x01, 'q', 0x08, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
             {0x26, 0x01, 'd', 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x2A}})},
      {"text in the 8-bit encoding", [](auto& w) { w.io("t", "\xC3\xA9!"); },
       join({kPlainRoot, {0x26, 0x01, 't', 0x02, 0, 0, 0, 0xDD, '!', 0x2A}})},
      {"text the encoding lacks", [](auto& w) { w.io("t", "\xE2\x82\xAC"); },
       join({kPlainRoot, {0x26, 0x01, 't', 0, 0, 0, 0, 0x2A}})},
      {"raw bytes",
       [](auto& w) {
         std::string raw = "\xE2\x82\xAC";
         w.io("r", raw);
       },
       join({kPlainRoot, {0x26, 0x01, 'r', 0x03, 0, 0, 0, 0xE2, 0x82, 0xAC, 0x2A}})},
      {"type record", [](auto& w) { w.beginEncodeType(&ZDBinaryKeyedWriter::s_RTTI); },
       join({kPlainRoot,
             {0x26, 0x07, '_', '_', '_', 't', 'y', 'p', 'e', 0x04, 0, 0, 0},
             hashBytes("ZDBinaryKeyedWriter"),
             {0x2A}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(stream(false, c.write), c.expected);
  }
}

TEST(ZDBinaryKeyedWriter, SdbmKeysAreNameHashes) {
  EXPECT_EQ(stream(true, [](auto&) {}), join({{0x24}, hashBytes("root"), {0x2A}}));
  Bytes scoped = stream(true, [](auto& w) {
    ZDISerializer::Scope scope(&w, "user", false);
    int seven = 7;
    w.io("level", seven);
  });
  EXPECT_EQ(scoped, join({{0x24},
                          hashBytes("root"),
                          {0x24},
                          hashBytes("user"),
                          {0x26},
                          hashBytes("level"),
                          {0x04, 0, 0, 0, 0x07, 0, 0, 0, 0x2A, 0x2A}}));
  auto decoded = wire_test::decodeKeyedBinary(ns::Data(std::vector<uint8_t>(scoped.begin(), scoped.end())),
                                              wire_test::KeyForm::Sdbm);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->children.at(0).key, wire_test::encodedKey("user", wire_test::KeyForm::Sdbm));
}

TEST(ZDISerializer, ScopesAndKeys) {
  ZDPointer<ZDBinaryMemorySink> sink(new ZDBinaryMemorySink());
  ZDPointer<ZDBinaryKeyedWriter> writer(new ZDBinaryKeyedWriter());
  writer->initialize(sink);
  EXPECT_FALSE(writer->isCurrentScopeASeries());
  size_t before = sink->getDataSize();
  { ZDISerializer::Scope nothing(writer.get(), nullptr, true); }
  EXPECT_EQ(sink->getDataSize(), before) << "a scope without a name neither opens nor closes";
  {
    ZDISerializer::Scope series(writer.get(), "list", true);
    EXPECT_TRUE(writer->isCurrentScopeASeries());
    ZDISerializer::Scope item(writer.get(), "item", false);
    EXPECT_FALSE(writer->isCurrentScopeASeries());
    EXPECT_EQ(writer->getActiveScopes().size(), 2u);
  }
  EXPECT_TRUE(writer->getActiveScopes().empty());

  ZDSdbmSerializerKey root("root");
  EXPECT_STREQ(root.getAsString(), ns::format("%x", ZDSdbmHashedString("root").GetHash()).c_str());
  EXPECT_EQ(root.getAsString(), root.getAsString()) << "made once and kept";
  ZDSdbmSerializerKey other("rooT");
  EXPECT_FALSE(root.equals(&other));
  EXPECT_NE(root.lessthan(&other), other.lessthan(&root));
  ZDISerializer::StringKey a("a"), b("b");
  EXPECT_TRUE(a.lessthan(&b));
  EXPECT_FALSE(a.equals(&b));
}

}  // namespace
