// Namespace processing of start tags: scopes opened by "xmlns" declarations, and the URIs, prefixes
// and local names of elements and attributes. A scope is a table from prefix ("" for the default
// namespace) to URI; an element that declares namespaces opens a copy of the enclosing scope. The URIs
// a scope declared itself are its own copies; those it inherited belong to an enclosing scope.
#include <cstdlib>
#include <cstring>

#include "foundation/saxparser/optcfg.h"
#include "foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";
constexpr char kXmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// Copies every binding of the enclosing scope into the new one (the enumeration context).
int CopyBinding(const char* prefix, void* uri, void* newScope) {
  return XMLHTable_Insert(static_cast<XMLHTable*>(newScope), prefix, uri) != nullptr ? 0 : 1;
}

// Frees the URIs a scope declared itself; the enumeration context is the enclosing scope.
int FreeOwnUri(const char* prefix, void* uri, void* enclosingScope) {
  auto* enclosing = static_cast<XMLHTable*>(enclosingScope);
  if (enclosing == nullptr || XMLHTable_Lookup(enclosing, prefix) != uri) std::free(uri);
  return 0;
}

bool OpenScope(tagXMLPARSER* parser, XMLElementFrame* frame) {
  if (frame->openedScope != nullptr) return true;
  XMLHTable* scope = XMLHTable_Create(SAXPARSER_SCOPE_TABLE_BUCKETS);
  if (scope == nullptr) return Raise(parser, kErrorOutOfMemory);
  frame->openedScope = scope;
  parser->state->scope = scope;
  if (XMLHTable* enclosing = frame->enclosingScope) {
    enclosing->enumContext = scope;
    if (XMLHTable_Enumerate(enclosing, CopyBinding) != 0) return Raise(parser, kErrorOutOfMemory);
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

// Binds a prefix ("" for the default namespace) in the element's scope, as an "xmlns" attribute says.
bool Declare(tagXMLPARSER* parser, XMLElementFrame* frame, const XMLAttribute* declaration,
             const char* prefix) {
  const char* uri = declaration->value;
  if (prefix[0] == '\0') {
    if (IsReservedNamespace(uri)) return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
  } else if (std::strcmp(prefix, "xml") == 0) {
    // The xml prefix is bound for good; it may only be declared with its own namespace.
    if (std::strcmp(uri, kXmlNamespace) != 0)
      return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
    return true;
  } else if (uri[0] == '\0' || std::strcmp(prefix, "xmlns") == 0 || IsReservedNamespace(uri)) {
    return Raise(parser, kErrorInvalidAttributeValue, declaration->qname);
  }
  if (!OpenScope(parser, frame)) return false;
  if (uri[0] == '\0') {
    // An empty default namespace declaration undeclares it; the URI removed was inherited.
    XMLHTable_Remove(frame->openedScope, "");
    return true;
  }
  const size_t length = std::strlen(uri) + 1;
  auto* copy = static_cast<char*>(std::malloc(length));
  if (copy == nullptr) return Raise(parser, kErrorOutOfMemory);
  std::memcpy(copy, uri, length);
  if (XMLHTable_Insert(frame->openedScope, prefix, copy) == nullptr) {
    std::free(copy);
    return Raise(parser, kErrorOutOfMemory);
  }
  return true;
}

// The declared prefix of a namespace declaration attribute ("" for "xmlns"), or null for any other.
const char* DeclaredPrefix(const char* qname) {
  if (std::strncmp(qname, "xmlns", 5) != 0) return nullptr;
  if (qname[5] == '\0') return qname + 5;
  return qname[5] == ':' ? qname + 6 : nullptr;
}

const char* LookupPrefix(const XMLParserState* state, const char* prefix) {
  if (std::strcmp(prefix, "xml") == 0) return kXmlNamespace;
  return state->scope != nullptr ? static_cast<const char*>(XMLHTable_Lookup(state->scope, prefix)) : nullptr;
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
    if (!Declare(parser, frame, attribute, declared)) return false;
  }
  if (!ResolveElement(parser, frame)) return false;
  const bool keepDeclarations = (parser->flags & kFlagNamespaceAttributes) != 0;
  for (int i = 0; i < state->attributes->length;) {
    XMLAttribute* attribute = AttributeAt(state, i);
    const bool isDeclaration = DeclaredPrefix(attribute->qname) != nullptr;
    if (isDeclaration && !keepDeclarations) {
      XMLStringbuf_Free(&attribute->nameStorage);
      XMLStringbuf_Free(&attribute->valueStorage);
      XMLVector_Remove(state->attributes, i);
      continue;
    }
    if (!ResolveAttribute(parser, attribute, isDeclaration)) return false;
    ++i;
  }
  return true;
}

void PopElement(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  const int top = state->elements->length - 1;
  auto* frame = static_cast<XMLElementFrame*>(XMLVector_Get(state->elements, top));
  if (frame == nullptr) return;
  if (frame->openedScope != nullptr) {
    frame->openedScope->enumContext = frame->enclosingScope;
    XMLHTable_Enumerate(frame->openedScope, FreeOwnUri);
    XMLHTable_Destroy(frame->openedScope, nullptr, 0);
  }
  state->scope = frame->enclosingScope;
  XMLStringbuf_Free(&frame->nameStorage);
  XMLVector_Remove(state->elements, top);
}

}  // namespace saxparser::detail
