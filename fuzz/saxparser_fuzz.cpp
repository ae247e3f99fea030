// Fuzz target: the SAX parser on arbitrary bytes, with default flags in whole blocks and with every
// optional flag in small blocks. Checks that handlers get zero-terminated texts, that the result
// matches the recorded error and that an error carries a position.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "social/foundation/saxparser/saxparser.h"

namespace {

using namespace saxparser;

// Runs the same bytes through one parser three times, each time with other flags and another block
// size. ReadInput hands the bytes out through the cursor kept here, while the handlers abort on a
// broken promise and otherwise return 0. Each run starts with a fresh cursor, but the parser and
// its handlers are shared.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t offset;
  size_t blockSize;  // 0: as many as asked
};

// Delivers the least of what is left, what was asked for and the block size: ten bytes in blocks
// of four arrive as 4, 4 and 2.
int ReadInput(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* input = static_cast<Input*>(data);
  size_t count = input->size - input->offset;
  if (count > static_cast<size_t>(wanted)) count = static_cast<size_t>(wanted);
  if (input->blockSize > 0 && count > input->blockSize) count = input->blockSize;
  // Empty input may come with a null pointer, which memcpy must not be given even for zero bytes.
  if (count > 0) std::memcpy(buffer, input->data + input->offset, count);
  input->offset += count;
  *delivered = static_cast<int>(count);
  // The end is reported together with the last bytes, not by an extra empty call; empty input ends
  // on the first call.
  return input->offset < input->size ? kInputMore : 1;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

int Text(void*, const char* bytes, int length) {
  Check(length >= 0 && bytes[length] == '\0');
  return 0;
}

int Start(void*, const char* uri, const char* localName, const char* qname, tagXMLVECTOR* attributes) {
  Check(uri != nullptr && localName != nullptr && qname != nullptr &&
        std::strstr(qname, localName) != nullptr);
  for (int i = 0; i < attributes->length; ++i) {
    const auto* attribute = static_cast<const XMLAttribute*>(XMLVector_Get(attributes, i));
    Check(std::strlen(attribute->qname) > 0 && attribute->value != nullptr && attribute->uri != nullptr &&
          attribute->prefix != nullptr);
  }
  return 0;
}

int End(void*, const char* uri, const char* localName, const char* qname) {
  Check(uri != nullptr && localName != nullptr && qname != nullptr);
  return 0;
}

int Instruction(void*, const char* target, const char* data) {
  Check(target[0] != '\0' && data != nullptr);
  return 0;
}

void Error(tagXMLPARSER* parser) {
  Check(parser->errorCode > 0 && parser->errorCode <= kErrorEncodingSwitch);
  Check(parser->errorLine >= 1 && parser->errorColumn >= 1);
  Check(std::strlen(parser->errorString) < sizeof parser->errorString);
}

void Parse(tagXMLPARSER* parser, const uint8_t* data, size_t size, uint32_t flags, size_t blockSize) {
  parser->flags = flags;
  Input input{data, size, 0, blockSize};
  const int result = XMLParser_Parse(parser, ReadInput, &input, nullptr);
  // Compares both directions: success with an error code aborts, and so does failure without one.
  // As the parser is reused, a code left over from an earlier run would also show here.
  Check((result == 1) == (parser->errorCode == kErrorNone));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tagXMLPARSER* parser = XMLParser_Create(nullptr);
  if (parser == nullptr) return 0;
  parser->onCharacters = Text;
  parser->onIgnorableWhitespace = Text;
  parser->onComment = Text;
  parser->onStartElement = Start;
  parser->onEndElement = End;
  parser->onProcessingInstruction = Instruction;
  parser->onError = Error;
  Parse(parser, data, size, kDefaultFlags, 0);
  // The added 1 keeps the block size within 1 to 13, since 0 would mean no limit; 27 bytes give
  // blocks of 2.
  Parse(parser, data, size,
        kDefaultFlags | kFlagNamespaceAttributes | kFlagPreserveAttributeWhitespace | kFlagChunkedText,
        size % 13 + 1);
  Parse(parser, data, size, 0, size % 5 + 1);
  XMLParser_Free(parser);
  return 0;
}
