// FBXMLHandler: the reply tree built from the SAX parser's events.
#include "social/foundation/fbclient/FBXMLHandler.h"

#include <algorithm>
#include <cstring>

#include "social/foundation/saxparser/WhiteSpace.h"
#include "social/foundation/saxparser/saxparser.h"

namespace {

// Builds a value tree from XML by keeping one frame for each open element. parse feeds the bytes
// to the SAX parser through readInput, and the parser's callbacks forward to startElement,
// characters and endElement. Text gathers in characters_ until the next tag settles which element
// it belongs to; a closing element's value then moves into its parent's frame, or becomes the
// root. A frame starts as a placeholder, and its kind is settled by its attribute, its text or its
// first child.
struct Input {
  const uint8_t* bytes;
  std::size_t length;
  std::size_t offset;
};

int readInput(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* input = static_cast<Input*>(data);
  const std::size_t count =
      std::min(input->length - input->offset, static_cast<std::size_t>(std::max(wanted, 0)));
  if (count > 0) std::memcpy(buffer, input->bytes + input->offset, count);
  input->offset += count;
  *delivered = static_cast<int>(count);
  // A short read marks the end of the input. If the input ends exactly on a full buffer, the next
  // read delivers 0 bytes and ends it.
  return count < static_cast<std::size_t>(wanted) ? 1 : saxparser::kInputMore;
}

int onStartElement(void* data, const char*, const char*, const char* qname,
                   saxparser::tagXMLVECTOR* attributes) {
  bool isList = false;
  for (int i = 0; attributes != nullptr && i < attributes->length; ++i) {
    const auto* attribute =
        static_cast<const saxparser::XMLAttribute*>(saxparser::XMLVector_Get(attributes, i));
    // Compares the qualified name and the exact value, so "TRUE" or "1" does not make a list.
    if (std::strcmp(attribute->qname, "list") == 0) isList = std::strcmp(attribute->value, "true") == 0;
  }
  // A refused element aborts the whole parse.
  return static_cast<FBXMLHandler*>(data)->startElement(qname, isList) ? 0 : saxparser::kHandlerAbort;
}

int onEndElement(void* data, const char*, const char*, const char*) {
  static_cast<FBXMLHandler*>(data)->endElement();
  return 0;
}

int onCharacters(void* data, const char* bytes, int length) {
  static_cast<FBXMLHandler*>(data)->characters(bytes, static_cast<std::size_t>(length));
  return 0;
}

// Does nothing because parse reads the error code and text from the parser itself.
void onError(saxparser::tagXMLPARSER*) {}

}  // namespace

// Moves the content out, so a frame can be taken only once; a placeholder gives a null value.
ns::Value FBXMLHandler::Frame::take() {
  switch (kind) {
    case Kind::Text:
      return ns::Value(std::move(text));
    case Kind::List:
      return ns::Value(std::move(list));
    case Kind::Map:
      return ns::Value(std::move(map));
    case Kind::Placeholder:
      break;
  }
  return ns::Value();
}

bool FBXMLHandler::parse(const uint8_t* bytes, std::size_t length) {
  saxparser::tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  if (parser == nullptr) {
    parseError_ = ns::Error{kErrorDomain, saxparser::kErrorOutOfMemory, "out of memory"};
    return false;
  }
  parser->userData = this;
  parser->onStartElement = onStartElement;
  parser->onEndElement = onEndElement;
  parser->onCharacters = onCharacters;
  // White space goes the same way as text, so it survives between words; flushCharacters drops a
  // run made only of it.
  parser->onIgnorableWhitespace = onCharacters;
  parser->onError = onError;
  Input input{bytes, length, 0};
  if (saxparser::XMLParser_Parse(parser, readInput, &input, nullptr) != 1) {
    // The refused element was not pushed, so the stack still stands at kMaxDepth. This must be
    // read before the stack is cleared, and the error text copied before the parser is freed.
    const bool tooDeep = stack_.size() >= kMaxDepth && parser->errorCode == saxparser::kErrorAborted;
    parseError_ =
        ns::Error{kErrorDomain, parser->errorCode,
                  tooDeep ? std::string("elements nested too deeply") : std::string(parser->errorString)};
  }
  saxparser::XMLParser_Free(parser);
  stack_.clear();
  return !parseError_.has_value();
}

bool FBXMLHandler::startElement(const std::string& name, bool isList) {
  if (stack_.size() >= kMaxDepth) return false;
  // Must run before the push: the text gathered so far belongs to the element that is still on
  // top.
  flushCharacters();
  Frame frame;
  frame.name = name;
  frame.kind = isList ? Kind::List : Kind::Placeholder;
  stack_.push_back(std::move(frame));
  return true;
}

void FBXMLHandler::characters(const char* bytes, std::size_t length) { characters_.append(bytes, length); }

// Called when the top element has a value to hand up, which is what proves that its parent has
// children. List and text parents keep their kind.
FBXMLHandler::Frame* FBXMLHandler::enclosing() {
  if (stack_.size() < 2) return nullptr;
  Frame& parent = stack_[stack_.size() - 2];
  if (parent.kind == Kind::Placeholder) parent.kind = Kind::Map;
  return &parent;
}

void FBXMLHandler::flushCharacters() {
  std::string text = std::move(characters_);
  characters_.clear();
  // Empty text passes the all_of test too, so an element without text keeps its kind.
  if (stack_.empty() || std::all_of(text.begin(), text.end(), saxparser::IsWhiteSpace)) return;
  Frame& top = stack_.back();
  Frame* parent = enclosing();
  // Inside a list the names would be lost, so the text is wrapped: <ids
  // list="true"><id>5</id></ids> gives [{"id": "5"}].
  if (parent != nullptr && parent->kind == Kind::List) {
    top.kind = Kind::Map;
    top.map = ns::Dictionary();
    top.map.setObject(ns::Value(std::move(text)), top.name);
  } else {
    top.kind = Kind::Text;
    top.text = std::move(text);
  }
}

void FBXMLHandler::endElement() {
  flushCharacters();
  if (stack_.empty()) return;
  // The pointer into stack_ stays valid because nothing is pushed before the pop at the end.
  Frame* parent = enclosing();
  Frame& top = stack_.back();
  std::string name = std::move(top.name);
  ns::Value value = top.take();
  if (parent == nullptr) {
    rootObject_ = std::move(value);
    rootName_ = std::move(name);
  } else if (parent->kind == Kind::List) {
    // A parent that already holds text matches neither branch, so the child's value is dropped.
    parent->list.push_back(std::move(value));
  } else if (parent->kind == Kind::Map) {
    parent->map.setObject(std::move(value), name);
  }
  stack_.pop_back();
}
