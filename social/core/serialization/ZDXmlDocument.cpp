// ZDXmlDocument: builds the reply tree with the SAX parser, then serves it scope by scope.
#include "social/core/serialization/ZDXmlDocument.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "social/foundation/common/ZDLog.h"
#include "social/foundation/saxparser/saxparser.h"

namespace {

// Runs the whole input through the SAX parser inside the constructor, then serves the finished
// tree through a stack of scopes. The parser's callbacks receive a ParseContext pointing at the
// document being built and grow the tree through elementStarted, appendValue and elementEnded. One
// stack serves both phases: during the parse its top is the innermost open element, afterwards it
// is the scope being read. The constructor therefore cuts the stack back to the synthetic root
// before a reader can use it.
struct ParseInput {
  const uint8_t* bytes;
  size_t length;
  size_t offset;
};

// The running counts of one parse. The depth leaves out the synthetic root, and the element count
// only feeds the warning.
struct ParseContext {
  ZDXmlDocument* document;
  size_t depth;
  size_t elements;
  size_t nodes;  // elements and attributes
};

// Copies the next bytes; copying fewer than asked for ends the input.
int ReadInput(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* input = static_cast<ParseInput*>(data);
  // A negative request counts as 0, and the offset never passes the length, so the subtraction
  // cannot wrap.
  const size_t count = std::min(input->length - input->offset, static_cast<size_t>(std::max(wanted, 0)));
  // An empty input may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(buffer, input->bytes + input->offset, count);
  input->offset += count;
  *delivered = static_cast<int>(count);
  // With 10 bytes and requests of 4, the calls deliver 4, 4 and 2, and the short third one ends
  // the input. With 8 bytes the end shows only on a third call, which delivers 0.
  return count < static_cast<size_t>(wanted) ? 1 : saxparser::kInputMore;
}

int OnStartElement(void* data, const char*, const char*, const char* qname, saxparser::tagXMLVECTOR* attributes) {
  auto* context = static_cast<ParseContext*>(data);
  // Both limits are checked before anything changes, so a refused element is neither counted nor
  // added to the tree. With 256 elements open, the next start tag aborts.
  if (context->depth == ZDXmlDocument::kMaxDepth) return saxparser::kHandlerAbort;
  const size_t nodes = 1 + (attributes != nullptr ? static_cast<size_t>(attributes->length) : 0);
  // The count never exceeds the limit, so the subtraction cannot wrap. With 9998 nodes counted, an
  // element with one attribute costs 2 and still fits; one with two attributes costs 3 and aborts.
  if (nodes > ZDXmlDocument::kMaxNodes - context->nodes) return saxparser::kHandlerAbort;
  context->nodes += nodes;
  ZDPointer<ZDXmlElement> element(new ZDXmlElement(qname));
  if (attributes != nullptr && attributes->length > 0) {
    ns::Dictionary byName;
    for (int i = 0; i < attributes->length; ++i) {
      const auto* attribute = static_cast<const saxparser::XMLAttribute*>(saxparser::XMLVector_Get(attributes, i));
      byName.setObject(attribute->value, attribute->qname);
    }
    element->setAttributes(std::move(byName));
  }
  // The element joins its parent before its content arrives, so a later error still leaves it in
  // the tree.
  context->document->elementStarted(element.get());
  ++context->depth;
  ++context->elements;
  return 0;
}

int OnEndElement(void* data, const char*, const char*, const char*) {
  auto* context = static_cast<ParseContext*>(data);
  context->document->elementEnded();
  --context->depth;
  return 0;
}

int OnCharacters(void* data, const char* bytes, int length) {
  auto* context = static_cast<ParseContext*>(data);
  // Text may arrive in several pieces, so it is appended, not set.
  if (ZDXmlElement* scope = context->document->activeElement())
    scope->appendValue(std::string_view(bytes, static_cast<size_t>(length)));
  return 0;
}

// What was built before an error stays; the warning after the parse reports it.
void OnError(saxparser::tagXMLPARSER*) {}

// Content that ended before any element began, with nothing wrong before its end: the parser raises
// this one error for it, and only then.
bool EndedBeforeAnyElement(const saxparser::tagXMLPARSER& parser) {
  return parser.errorCode == saxparser::kErrorExpected &&
         std::string_view(parser.errorString) == "Expected 'document element'";
}

}  // namespace

ns::Ref<ZDXmlDocument> ZDXmlDocument::xmlDocumentWithData(const ns::Data& data) {
  return ns::Ref<ZDXmlDocument>::adopt(new ZDXmlDocument(data.bytes(), data.length()));
}

ns::Ref<ZDXmlDocument> ZDXmlDocument::xmlDocumentWithString(std::string_view text) {
  return ns::Ref<ZDXmlDocument>::adopt(
      new ZDXmlDocument(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ZDXmlDocument::ZDXmlDocument(const uint8_t* bytes, size_t length) {
  ZDPointer<ZDXmlElement> root(new ZDXmlElement("root"));
  // With the root already on the stack, the top-level element finds a parent like any other
  // element.
  activeElements_.push_back(root);

  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  if (parser == nullptr) {
    ZDLog("ZDXmlDocument: out of memory creating the XML parser; the reply reads as broken");
    contents_ = Contents::Broken;
    // The root stays on the stack without children, so later reads find nothing and documentRoot()
    // is null.
    return;
  }
  ParseContext context{this, 0, 0, 0};
  // The context is a local of this constructor; the parser is freed before it goes out of scope.
  parser->userData = &context;
  parser->onStartElement = OnStartElement;
  parser->onEndElement = OnEndElement;
  parser->onCharacters = OnCharacters;
  // Text made only of white space is character data too: a value of spaces must read back as written.
  parser->onIgnorableWhitespace = OnCharacters;
  parser->onError = OnError;
  ParseInput input{bytes, length, 0};
  const bool parsed = saxparser::XMLParser_Parse(parser, ReadInput, &input, nullptr) == 1;
  if (!parsed && EndedBeforeAnyElement(*parser)) {
    contents_ = Contents::Empty;
  } else if (!parsed) {
    contents_ = Contents::Broken;
    const bool aborted = parser->errorCode == saxparser::kErrorAborted;
    // An aborting callback leaves the depth as it was, and the depth limit is tested first, so an
    // abort at kMaxDepth means nesting and any other abort means the node count.
    const char* why = !aborted                     ? parser->errorString
                      : context.depth == kMaxDepth ? "elements nested too deeply"
                                                   : "too many elements and attributes";
    ZDLog(
        "ZDXmlDocument: the reply is not well-formed XML (%s) at line %d, column %d; keeping the %zu "
        "elements read before it",
        why, parser->errorLine, parser->errorColumn, context.elements);
  }
  // Freed only here, because the warning above still reads the parser's error text and position.
  saxparser::XMLParser_Free(parser);

  // Elements left open by an error stay on the stack; only the synthetic root remains below.
  activeElements_.resize(1);
  // This also holds after an error: a partly built top-level element is still served. It is the
  // same object as the root's child, so read marks are shared between both ways to it.
  if (root->childCount() > 0) documentRoot_ = root->children().front();
}

void ZDXmlDocument::pushNextScope(std::string_view name) {
  if (activeElements_.empty()) {
    // This path neither marks the top-level element read nor requires one to exist; without one
    // the entry is null.
    activeElements_.push_back(documentRoot_);
    return;
  }
  ZDXmlElement* scope = activeElement();
  // A missing child still pushes a null entry, so callers can pair each call with one popScope
  // without testing the result.
  activeElements_.emplace_back(scope != nullptr ? scope->dequeueNextUnreadChild(name) : nullptr);
}

void ZDXmlDocument::pushNextUnreadScope() {
  if (ZDXmlElement* scope = activeElement()) activeElements_.emplace_back(scope->dequeueNextUnreadChild());
}

bool ZDXmlDocument::pushNextUnreadScopeWithNameIfAvailable(std::string_view name) {
  ZDXmlElement* scope = activeElement();
  ZDXmlElement* child = scope != nullptr ? scope->dequeueNextUnreadChild(name) : nullptr;
  // The stack is untouched here, so a caller must call popScope only after true.
  if (child == nullptr) return false;
  activeElements_.emplace_back(child);
  return true;
}

void ZDXmlDocument::popScope() {
  if (!activeElements_.empty()) activeElements_.pop_back();
}

ZDXmlElement* ZDXmlDocument::readNextElement() {
  ZDXmlElement* scope = activeElement();
  return scope != nullptr ? scope->dequeueNextUnreadChild() : nullptr;
}

bool ZDXmlDocument::nextValueAtCurrentScopeWithKey(std::string_view key, std::optional<std::string>& value) {
  ZDXmlElement* scope = activeElement();
  // Because the child is marked read, repeated calls with the same key step through repeated
  // elements of that name.
  return scope != nullptr && scope->getValueWithName(key, value, true);
}

std::string ZDXmlDocument::getElementValue(std::string_view path) const {
  const ZDXmlElement* element = documentRoot_.get();
  if (element == nullptr) return "";
  // The first name is skipped without being compared, and a path with no "." gives the top-level
  // element's own text.
  size_t start = path.find('.');
  while (start != std::string_view::npos) {
    const size_t end = path.find('.', start + 1);
    // For "a.b.c" the first pass has start 1 and end 3, so the step is 1 character from index 2,
    // "b". The second finds no further ".", takes the rest, "c", and ends the loop.
    const std::string_view step = path.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    element = element->getChildWithName(step, false);
    if (element == nullptr) return "";
    start = end;
  }
  return element->value().value_or("");
}

std::string ZDXmlDocument::getCurrentScopeShortName() const {
  const ZDXmlElement* scope = activeElement();
  return scope != nullptr ? scope->name() : "";
}

ZDXmlElement* ZDXmlDocument::activeElement() const {
  return activeElements_.empty() ? nullptr : activeElements_.back().get();
}

void ZDXmlDocument::elementStarted(ZDXmlElement* element) {
  if (ZDXmlElement* scope = activeElement()) scope->addChild(element);
  activeElements_.emplace_back(element);
}

void ZDXmlDocument::elementEnded() {
  // Text already gathered is kept. An element that an error left open never gets here, so it can
  // remain without a value.
  if (ZDXmlElement* scope = activeElement(); scope != nullptr && !scope->value()) scope->setValue("");
  popScope();
}
