// Fuzzes the keyed binary writers with any sequence of serializer calls: the input is a program of
// operations (open a scope or series, close one, write a value of each kind under a key, encode a
// type), run on the plain or the sdbm writer. The finished stream is decoded by the test-side reader
// and must hold exactly the records a model of the calls expects, in order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ns/strings/StringEncoding.h"
#include "social/core/serialization/ZDBinaryKeyedWriter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/core/serialization/ZDBinarySdbmKeyedWriter.h"
#include "tests/social/wire/KeyedBinaryDecoder.h"

namespace {

using wire_test::KeyedBinaryNode;
using wire_test::KeyForm;

void Check(bool holds) {
  if (!holds) std::abort();
}

class Program {
 public:
  Program(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  bool done() const { return mAt >= mSize; }
  uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }
  std::string text() {
    size_t length = byte() % 24;
    std::string taken;
    while (length-- > 0 && !done()) taken += static_cast<char>(byte());
    return taken;
  }
  template <typename Number>
  Number number() {
    uint64_t bits = 0;
    for (size_t index = 0; index < sizeof(Number); ++index)
      bits |= static_cast<uint64_t>(byte()) << (8 * index);
    Number value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mAt = 0;
};

std::string littleEndian(uint64_t bits, size_t bytes) {
  std::string encoded;
  for (size_t index = 0; index < bytes; ++index) encoded += static_cast<char>(bits >> (8 * index));
  return encoded;
}

template <typename Number>
std::string bytesOf(Number value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return littleEndian(bits, sizeof value);
}

// The key as the writer of this form writes it: the name goes in as a C string (up to its NUL).
std::string modelKey(const std::string& name, KeyForm form) {
  return wire_test::encodedKey(name.c_str(), form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Program program(data, size);
  const KeyForm form = program.byte() % 2 == 0 ? KeyForm::Plain : KeyForm::Sdbm;

  KeyedBinaryNode model;
  model.key = modelKey("root", form);
  std::vector<KeyedBinaryNode*> open = {&model};
  auto addData = [&](const std::string& key, std::string value) {
    KeyedBinaryNode node;
    node.kind = KeyedBinaryNode::Kind::Data;
    node.key = modelKey(key, form);
    node.value = std::move(value);
    open.back()->children.push_back(std::move(node));
  };

  ZDPointer<ZDBinaryMemorySink> sink(new ZDBinaryMemorySink());
  {
    ZDPointer<ZDBinaryKeyedWriter> writer;
    if (form == KeyForm::Sdbm) {
      writer = new ZDBinarySdbmKeyedWriter(sink);
    } else {
      writer = new ZDBinaryKeyedWriter();
      writer->initialize(sink);
    }
    for (int steps = 0; steps < 256 && !program.done(); ++steps) {
      const uint8_t operation = program.byte() % 12;
      std::string key = operation == 1 ? "" : program.text();
      switch (operation) {
        case 0: {  // open a scope or a series
          bool series = program.byte() % 2 == 1;
          writer->pushScope(key.c_str(), series);
          KeyedBinaryNode node;
          node.key = modelKey(key, form);
          open.back()->children.push_back(std::move(node));
          open.push_back(&open.back()->children.back());
          break;
        }
        case 1:  // close the innermost scope
          if (open.size() > 1) {
            writer->popScope();
            open.pop_back();
          }
          break;
        case 2: {
          bool value = program.byte() % 2 == 1;
          writer->io(key.c_str(), value);
          addData(key, std::string(1, value ? '\1' : '\0'));
          break;
        }
        case 3: {
          int value = program.number<int>();
          writer->io(key.c_str(), value);
          addData(key, bytesOf(value));
          break;
        }
        case 4: {
          unsigned int value = program.number<unsigned int>();
          writer->io(key.c_str(), value);
          addData(key, bytesOf(value));
          break;
        }
        case 5: {
          long long value = program.number<long long>();
          writer->io(key.c_str(), value);
          addData(key, bytesOf(value));
          break;
        }
        case 6: {
          float value = program.number<float>();
          writer->io(key.c_str(), value);
          addData(key, bytesOf(value));
          break;
        }
        case 7: {
          double value = program.number<double>();
          writer->io(key.c_str(), value);
          addData(key, bytesOf(value));
          break;
        }
        case 8: {
          std::string value = program.text();
          writer->io(key.c_str(), value);
          addData(key, value);
          break;
        }
        case 9: {  // text: the 8-bit encoding, or nothing when it cannot be converted
          std::optional<std::string> value = program.text();
          writer->io(key.c_str(), value);
          std::optional<ns::Data> encoded = ns::dataFromString(*value, ns::StringEncoding::NEXTSTEP);
          addData(key, encoded ? encoded->text() : "");
          break;
        }
        case 10: {  // data leaves no trace
          ns::Data value = ns::Data::fromString(program.text());
          writer->io(key.c_str(), value);
          break;
        }
        case 11:
          writer->beginEncodeType(&ZDBinaryKeyedWriter::s_RTTI);
          addData("___type", bytesOf(ZDBinaryKeyedWriter::s_RTTI.GetHashedName().GetHash()));
          break;
      }
    }
    while (open.size() > 1) {
      writer->popScope();
      open.pop_back();
    }
  }

  std::optional<KeyedBinaryNode> decoded = wire_test::decodeKeyedBinary(sink->getNSData(), form);
  Check(decoded.has_value());
  Check(*decoded == model);
  return 0;
}
