// The serializer interface's defaults, scopes and type records. The records of the serializer family
// that have no behaviour in the client (readers, sources, file sinks, the dictionary writer) are
// registered here by name only, so that the type registry knows the whole family.
#include "social/core/serialization/ZDISerializer.h"

#include <cstring>

#include "social/core/serialization/ZDInputSerializer.h"
#include "social/core/serialization/ZDOutputSerializer.h"

// Holds the target-independent half of serialization: scope bookkeeping, default keys and the
// convenience forms of io, all of which end in the virtual functions of a concrete serializer. A
// Scope guard calls pushScope and popScope, which keep the stack of active scopes and notify the
// serializer through onScopePushed and onScopePopped. The type records link each type to its
// parent by address.
const ZDRTTI ZDISerializer::s_RTTI("ZDISerializer", &ZDSmartObject::s_RTTI, nullptr);
const ZDRTTI ZDOutputSerializer::s_RTTI("ZDOutputSerializer", &ZDISerializer::s_RTTI, nullptr);
const ZDRTTI ZDInputSerializer::s_RTTI("ZDInputSerializer", &ZDISerializer::s_RTTI, nullptr);

namespace {

const ZDRTTI sDictionaryWriterRecord("ZDDictionaryWriter", &ZDOutputSerializer::s_RTTI, nullptr);
const ZDRTTI sBinaryKeyedReaderRecord("ZDBinaryKeyedReader", &ZDInputSerializer::s_RTTI, nullptr);
const ZDRTTI sXmlReaderRecord("ZDXmlReader", &ZDInputSerializer::s_RTTI, nullptr);
// Takes its parent's address, so it must stay below that record.
const ZDRTTI sBinarySdbmKeyedReaderRecord("ZDBinarySdbmKeyedReader", &sBinaryKeyedReaderRecord, nullptr);
const ZDRTTI sBinarySourceRecord("ZDBinarySource", &ZDSmartObject::s_RTTI, nullptr);
const ZDRTTI sBinaryMemorySourceRecord("ZDBinaryMemorySource", &sBinarySourceRecord, nullptr);
const ZDRTTI sBinaryFileSourceRecord("ZDBinaryFileSource", &sBinaryMemorySourceRecord, nullptr);

}  // namespace

// Compares through getAsString, so a key of another class with the same text is equal; other must
// not be null.
bool ZDISerializer::StringKey::equals(const ZDISerializerKey* other) const {
  return std::strcmp(getAsString(), other->getAsString()) == 0;
}

// The order is by bytes, not by number: "a10" sorts before "a9".
bool ZDISerializer::StringKey::lessthan(const ZDISerializerKey* other) const {
  return std::strcmp(getAsString(), other->getAsString()) < 0;
}

ZDISerializer::Scope::Scope(ZDISerializer* serializer, const char* name, bool isSeries) {
  // mSerializer stays null here, so the destructor pops nothing and pushes and pops remain
  // balanced.
  if (serializer == nullptr || name == nullptr) return;
  mSerializer = serializer;
  mSerializer->pushScope(name, isSeries);
}

ZDISerializer::Scope::~Scope() {
  if (mSerializer != nullptr) mSerializer->popScope();
}

ZDPointer<ZDISerializerKey> ZDISerializer::createKey(const char* name) const {
  return ZDPointer<ZDISerializerKey>(new StringKey(name));
}

// The count is an ordinary value inside the series scope, passed by reference so that a reader can
// fill it in.
void ZDISerializer::serializeNumElementsInScopeSeries(unsigned int& count) { io("num_elements", count); }

// With this default, nested values go straight into the current stream, which leaves
// storeInnerStreamOfType nothing to do.
ZDPointer<ZDISerializer> ZDISerializer::createSerializerForInnerStreamOfType(const ZDRTTI* /*type*/) {
  return ZDPointer<ZDISerializer>(this);
}

bool ZDISerializer::io(const char* name, const char* text) {
  std::optional<std::string> value;
  // Only a null pointer becomes nil; "" stays a present, empty text.
  if (text != nullptr) value = text;
  return io(name, value);
}

bool ZDISerializer::io(const char* name, const ZDHashedString& hashed) {
  // io takes its value by non-const reference, so the hash needs a variable of its own.
  unsigned int hash = hashed.GetHash();
  return io(name, hash);
}

void ZDISerializer::pushScope(const char* name, bool isSeries) {
  ZDPointer<ZDISerializerKey> key = createKey(name);
  // Recorded before the hook runs, so onScopePushed already sees the new scope as the current one.
  mActiveScopes.push_back({key, isSeries});
  onScopePushed(key.get());
}

void ZDISerializer::popScope() {
  // A pop with no open scope is ignored, and onScopePopped is not called.
  if (mActiveScopes.empty()) return;
  // This copy keeps the key alive for the hook after its stack entry is gone; onScopePopped then
  // sees the enclosing scope as current.
  ZDPointer<ZDISerializerKey> key = mActiveScopes.back().key;
  mActiveScopes.pop_back();
  onScopePopped(key.get());
}
