// Namespace processing of start tags: the bindings of prefixes to URIs that "xmlns" declarations make,
// and the URIs, prefixes and local names of elements and attributes. One table holds the bindings in
// force, prefix ("" for the default namespace) to URI. A declaration saves the binding it replaces and
// the declaring element's end puts it back, so nesting costs only what is declared, however deep. Each
// URI in the table is the copy its declaration made, freed when the declaring element ends; an element
// or attribute that names it ends no later.
#include <cstdlib>
#include <cstring>

#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";
constexpr char kXmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// The value of the default namespace after an empty "xmlns" undeclared it: no namespace. Not a copy.
constexpr char kNoNamespace[] = "";

char* CopyText(const char* text) {
  const size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

// Binds prefix to a copy of uri (kNoNamespace as it is) until the current element ends.
bool Bind(tagXMLPARSER* parser, const char* prefix, const char* uri) {
  XMLParserState* state = parser->state;
  auto* replaced = static_cast<XMLReplacedBinding*>(XMLVector_Append(state->replacedBindings, nullptr));
  if (replaced == nullptr) return Raise(parser, kErrorOutOfMemory);
  replaced->prefix = CopyText(prefix);
  replaced->previousUri = static_cast<char*>(XMLHTable_Lookup(state->scope, prefix));
  char* bound = uri == kNoNamespace ? const_cast<char*>(kNoNamespace) : CopyText(uri);
  if (replaced->prefix == nullptr || bound == nullptr ||
      XMLHTable_Insert(state->scope, prefix, bound) == nullptr) {
    if (bound != kNoNamespace) std::free(bound);
    std::free(replaced->prefix);
    XMLVector_Remove(state->replacedBindings, state->replacedBindings->length - 1);
    return Raise(parser, kErrorOutOfMemory);
  }
  return true;
}

// Splits a qualified name at its colon. Returns false when it is not a valid qualified name: an empty
// prefix, a second colon, or a local part that does not begin like a name.
bool SplitName(const char* qname, int* prefixLength) {
  const char* colon = std::strchr(qname, ':');
  if (colon == nullptr) {
    *prefixLength = 0;
    return true;
  }
  *prefixLength = static_cast<int>(colon - qname);
  return colon != qname && StartsWithNameStart(colon + 1) && std::strchr(colon + 1, ':') == nullptr;
}

bool IsReservedNamespace(const char* uri) {
  return std::strcmp(uri, kXmlNamespace) == 0 || std::strcmp(uri, kXmlnsNamespace) == 0;
}

// Binds a prefix ("" for the default namespace) as an "xmlns" attribute says.
bool Declare(tagXMLPARSER* parser, const XMLAttribute* declaration, const char* prefix) {
  const char* uri = declaration->value;
  if (prefix[0] == '\0') {
    if (IsReservedNamespace(uri)) return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
    // An empty default namespace declaration undeclares it.
    return Bind(parser, prefix, uri[0] == '\0' ? kNoNamespace : uri);
  }
  if (std::strcmp(prefix, "xml") == 0) {
    // The xml prefix is bound for good; it may only be declared with its own namespace.
    if (std::strcmp(uri, kXmlNamespace) != 0)
      return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
    return true;
  }
  if (uri[0] == '\0' || std::strcmp(prefix, "xmlns") == 0 || IsReservedNamespace(uri)) {
    return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
  }
  return Bind(parser, prefix, uri);
}

// The declared prefix of a namespace declaration attribute ("" for "xmlns"), or null for any other.
const char* DeclaredPrefix(const char* qname) {
  if (std::strncmp(qname, "xmlns", 5) != 0) return nullptr;
  if (qname[5] == '\0') return qname + 5;
  return qname[5] == ':' ? qname + 6 : nullptr;
}

const char* LookupPrefix(const XMLParserState* state, const char* prefix) {
  if (std::strcmp(prefix, "xml") == 0) return kXmlNamespace;
  return static_cast<const char*>(XMLHTable_Lookup(state->scope, prefix));
}

// Appends a zero-terminated copy of the prefix (prefixLength bytes at the start of the name) to the
// name's storage and points the fields into it.
bool SetNameParts(tagXMLPARSER* parser, XMLStringbuf* storage, int prefixLength, const char** qname,
                  const char** localName, const char** prefix) {
  const int qnameLength = storage->len;
  if (prefixLength > 0) {
    if (!AppendByte(parser, storage, '\0') || !AppendBytes(parser, storage, storage->str, prefixLength) ||
        XMLStringbuf_ToString(storage) == nullptr) {
      return Raise(parser, kErrorOutOfMemory);
    }
  }
  *qname = storage->str;
  *localName = prefixLength > 0 ? storage->str + prefixLength + 1 : storage->str;
  *prefix = prefixLength > 0 ? storage->str + qnameLength + 1 : "";
  return true;
}

bool ResolveElement(tagXMLPARSER* parser, XMLElementFrame* frame) {
  int prefixLength;
  if (!SplitName(frame->qname, &prefixLength)) return Raise(parser, kErrorInvalidName);
  if (!SetNameParts(parser, &frame->nameStorage, prefixLength, &frame->qname, &frame->localName,
                    &frame->prefix)) {
    return false;
  }
  if (prefixLength == 0) {
    const char* uri = LookupPrefix(parser->state, "");
    frame->uri = uri != nullptr ? uri : "";
    return true;
  }
  if (std::strcmp(frame->prefix, "xml") == 0 || std::strcmp(frame->prefix, "xmlns") == 0) {
    return Raise(parser, kErrorInvalidName);
  }
  const char* uri = LookupPrefix(parser->state, frame->prefix);
  if (uri == nullptr) return Raise(parser, kErrorUndefinedPrefix, frame->prefix);
  frame->uri = uri;
  return true;
}

bool ResolveAttribute(tagXMLPARSER* parser, XMLAttribute* attribute, bool isDeclaration) {
  int prefixLength;
  if (!SplitName(attribute->qname, &prefixLength)) return Raise(parser, kErrorInvalidName);
  if (!SetNameParts(parser, &attribute->nameStorage, prefixLength, &attribute->qname, &attribute->localName,
                    &attribute->prefix)) {
    return false;
  }
  if (isDeclaration) {
    attribute->uri = kXmlnsNamespace;
    return true;
  }
  if (prefixLength == 0) return true;  // unprefixed attributes are in no namespace
  const char* uri = LookupPrefix(parser->state, attribute->prefix);
  if (uri == nullptr) return Raise(parser, kErrorUndefinedPrefix, attribute->prefix);
  attribute->uri = uri;
  if (uri == kXmlNamespace && std::strcmp(attribute->localName, "space") == 0 &&
      std::strcmp(attribute->value, "default") != 0 && std::strcmp(attribute->value, "preserve") != 0) {
    return Raise(parser, kErrorInvalidAttributeValue, attribute->qname);
  }
  return true;
}

XMLAttribute* AttributeAt(XMLParserState* state, int index) {
  return static_cast<XMLAttribute*>(XMLVector_Get(state->attributes, index));
}

// Takes the namespace declarations out of the attribute vector in one pass, the others keeping their
// order.
void DropDeclarations(XMLParserState* state) {
  int kept = 0;
  for (int i = 0; i < state->attributes->length; ++i) {
    XMLAttribute* attribute = AttributeAt(state, i);
    if (DeclaredPrefix(attribute->qname) != nullptr) {
      XMLStringbuf_Free(&attribute->nameStorage);
      XMLStringbuf_Free(&attribute->valueStorage);
    } else {
      if (kept != i) *AttributeAt(state, kept) = *attribute;
      ++kept;
    }
  }
  // Items from kept on are freed or moved: only the length changes, which cannot fail.
  state->attributes->length = kept;
}

}  // namespace

bool ResolveNamespaces(tagXMLPARSER* parser, XMLElementFrame* frame) {
  XMLParserState* state = parser->state;
  const int count = state->attributes->length;
  for (int i = 0; i < count; ++i) {
    const XMLAttribute* attribute = AttributeAt(state, i);
    const char* declared = DeclaredPrefix(attribute->qname);
    if (declared == nullptr) continue;
    int prefixLength;
    if (!SplitName(attribute->qname, &prefixLength)) return Raise(parser, kErrorInvalidName);
    if (!Declare(parser, attribute, declared)) return false;
  }
  if (!ResolveElement(parser, frame)) return false;
  if (!(parser->flags & kFlagNamespaceAttributes)) DropDeclarations(state);
  for (int i = 0; i < state->attributes->length; ++i) {
    XMLAttribute* attribute = AttributeAt(state, i);
    if (!ResolveAttribute(parser, attribute, DeclaredPrefix(attribute->qname) != nullptr)) return false;
  }
  return true;
}

void PopElement(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  const int top = state->elements->length - 1;
  auto* frame = static_cast<XMLElementFrame*>(XMLVector_Get(state->elements, top));
  if (frame == nullptr) return;
  // Latest first: the prefix is in the table, so putting a URI back allocates nothing and cannot fail.
  for (int last = state->replacedBindings->length - 1; last >= frame->replacedBindingsStart; --last) {
    auto* replaced = static_cast<XMLReplacedBinding*>(XMLVector_Get(state->replacedBindings, last));
    void* declared = replaced->previousUri != nullptr
                         ? XMLHTable_Insert(state->scope, replaced->prefix, replaced->previousUri)
                         : XMLHTable_Remove(state->scope, replaced->prefix);
    if (declared != kNoNamespace) std::free(declared);
    std::free(replaced->prefix);
    XMLVector_Remove(state->replacedBindings, last);
  }
  XMLStringbuf_Free(&frame->nameStorage);
  XMLVector_Remove(state->elements, top);
}

}  // namespace saxparser::detail
