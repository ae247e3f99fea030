// The canonical event log of a document as the SAX parser reads it.
#include <algorithm>
#include <cstring>

#include "social/foundation/saxparser/saxparser.h"
#include "tests/social/foundation/saxparser/xmlcompare/LogText.h"
#include "tests/social/foundation/saxparser/xmlcompare/XmlEventLog.h"

namespace xmlcompare {

namespace {

using saxparser::tagXMLVECTOR;
using saxparser::XMLAttribute;

// Runs the SAX parser over a document held in memory and logs its callbacks in the same form as
// the libexpat logger. The parser pulls its input through ReadBlocks, which can hand it out in
// small pieces, while the handlers reach the LogBuilder through the parser's user data. The
// builder and the input live on the stack of ParseWithSaxParser and so outlast the parse.
LogBuilder& SaxLogOf(void* userData) { return *static_cast<LogBuilder*>(userData); }

int OnSaxStart(void* user, const char* uri, const char* localName, const char* qname,
               tagXMLVECTOR* attributes) {
  // The callback has no prefix argument, so it is cut from the qualified name: "p:a" gives "p",
  // and a name without a colon gives an empty prefix.
  const char* colon = std::strchr(qname, ':');
  const std::string_view prefix =
      colon != nullptr ? std::string_view(qname, colon - qname) : std::string_view();
  std::string line = "<" + ExpandedName(uri, localName, prefix);
  for (int i = 0; i < attributes->length; ++i) {
    const auto* attribute = static_cast<const XMLAttribute*>(saxparser::XMLVector_Get(attributes, i));
    line += " " + ExpandedName(attribute->uri, attribute->localName, attribute->prefix) + "=" +
            Escaped(attribute->value);
  }
  SaxLogOf(user).Line(line);
  return 0;
}

int OnSaxEnd(void* user, const char* uri, const char* localName, const char* qname) {
  const char* colon = std::strchr(qname, ':');
  const std::string_view prefix =
      colon != nullptr ? std::string_view(qname, colon - qname) : std::string_view();
  SaxLogOf(user).Line("</" + ExpandedName(uri, localName, prefix));
  return 0;
}

int OnSaxText(void* user, const char* text, int length) {
  SaxLogOf(user).Text(std::string_view(text, static_cast<size_t>(length)));
  return 0;
}

int OnSaxComment(void* user, const char* text, int length) {
  SaxLogOf(user).Line("C:" + Escaped(std::string_view(text, static_cast<size_t>(length))));
  return 0;
}

int OnSaxInstruction(void* user, const char* target, const char* data) {
  SaxLogOf(user).Line("P:" + Escaped(target) + " " + Escaped(data));
  return 0;
}

// Reading state of one parse. offset counts the bytes already handed out and never passes the size
// of bytes; a blockSize of 0 sets no limit.
struct BlockInput {
  std::string_view bytes;
  size_t offset;
  int blockSize;
};

int ReadBlocks(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* input = static_cast<BlockInput*>(data);
  // The count is the least of what is left, what is wanted and the block size. Ten bytes in blocks
  // of 4, with at least 4 wanted each time, go out as 4, 4 and 2.
  size_t count = std::min(input->bytes.size() - input->offset, static_cast<size_t>(wanted));
  if (input->blockSize > 0) count = std::min(count, static_cast<size_t>(input->blockSize));
  // An empty view may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(buffer, input->bytes.data() + input->offset, count);
  input->offset += count;
  *delivered = static_cast<int>(count);
  // The end is reported together with the last bytes, not by an extra empty read.
  return input->offset < input->bytes.size() ? saxparser::kInputMore : 1;
}

}  // namespace

EventLog ParseWithSaxParser(std::string_view document, int blockSize) {
  EventLog log;
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  if (parser == nullptr) return log;
  LogBuilder builder;
  parser->userData = &builder;
  parser->onStartElement = OnSaxStart;
  parser->onEndElement = OnSaxEnd;
  parser->onCharacters = OnSaxText;
  // Whitespace that the parser reports separately goes to the same text handler, since the log
  // joins it with the other character data.
  parser->onIgnorableWhitespace = OnSaxText;
  parser->onComment = OnSaxComment;
  parser->onProcessingInstruction = OnSaxInstruction;
  BlockInput input{document, 0, blockSize};
  // Only a result of 1 counts as well-formed.
  log.wellFormed = saxparser::XMLParser_Parse(parser, ReadBlocks, &input, nullptr) == 1;
  saxparser::XMLParser_Free(parser);
  // Finish also writes text still pending, so it runs after the parse has ended.
  log.events = builder.Finish();
  return log;
}

}  // namespace xmlcompare
