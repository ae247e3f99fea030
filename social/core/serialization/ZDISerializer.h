// ZDISerializer: the one interface through which the client writes structured values. A caller names
// each value with a key, groups values in named scopes and marks a scope as a series when it holds a
// list; the concrete serializer decides what the values become (bracket-named HTTP parameters, or the
// keyed binary stream). Objects that serialize themselves take a ZDISerializer* and make the same
// calls whatever the target.
//
// The interface is symmetric: isReading() tells whether the helpers fill the caller's variables
// instead of reading them. Every serializer of the client writes; readers exist only in tests.
//
// Value types and what stands for them here: bool, int, unsigned int, long long, float, double;
// std::string (raw bytes); text (the platform's string: UTF-8, nil as nothing) as
// std::optional<std::string>; data (bytes) as ns::Data.
//
// A serializer lives for one request or stream. Counted (ZDSmartObject); main thread only.
#pragma once

#include <algorithm>
#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "social/core/serialization/ZDISerializerKey.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSdbmHashedString.h"
#include "social/foundation/common/ZDSmartObject.h"

// The value types a serializer takes (one nviIo each).
template <typename T>
concept ZDSerializableValue =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, unsigned int> ||
    std::same_as<T, long long> || std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>> || std::same_as<T, ns::Data>;

class ZDISerializer : public ZDSmartObject {
 public:
  // A key holding its name as text, compared with strcmp. The name is copied.
  class StringKey : public ZDISerializerKey {
   public:
    explicit StringKey(const char* name) : mName(name != nullptr ? name : "") {}
    bool equals(const ZDISerializerKey* other) const override;
    bool lessthan(const ZDISerializerKey* other) const override;
    const char* getAsString() const override { return mName.c_str(); }

   private:
    std::string mName;
  };

  // One open scope: its key and whether it holds a list of like elements.
  struct ScopeDescriptor {
    ZDPointer<ZDISerializerKey> key;
    bool isSeries = false;
  };

  // Opens a scope for the life of the guard; a null name opens nothing (optional nesting).
  class Scope {
   public:
    Scope(ZDISerializer* serializer, const char* name, bool isSeries);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ZDISerializer* mSerializer = nullptr;
  };

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  virtual bool supportsKeys() const = 0;
  virtual bool isReading() const = 0;
  // A new key for name; by default a StringKey.
  virtual ZDPointer<ZDISerializerKey> createKey(const char* name) const;

  // One value under key. Writing: always true. Reading: true when the stream held the key (the
  // value is then replaced), false when it did not (the value stays as it was).
  virtual bool nviIo(ZDISerializerKey* key, bool& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, int& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, unsigned int& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, long long& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, float& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, double& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, std::string& value) = 0;
  virtual bool nviIo(ZDISerializerKey* key, std::optional<std::string>& text) = 0;
  virtual bool nviIo(ZDISerializerKey* key, ns::Data& data) = 0;

  // The element count of the series just opened; by default io("num_elements", count).
  virtual void serializeNumElementsInScopeSeries(unsigned int& count);
  virtual void onScopePushed(ZDISerializerKey* /*key*/) {}
  virtual void onScopePopped(ZDISerializerKey* /*key*/) {}
  virtual bool beginDecodeType() = 0;
  virtual void endDecodeType() = 0;
  virtual void beginEncodeType(const ZDRTTI* type) = 0;
  virtual void endEncodeType() = 0;
  // A serializer for a nested stream of the type; by default this serializer itself.
  virtual ZDPointer<ZDISerializer> createSerializerForInnerStreamOfType(const ZDRTTI* type);
  // Takes the finished inner stream into this one; by default nothing.
  virtual void storeInnerStreamOfType(ZDISerializer* /*inner*/, const ZDRTTI* /*type*/) {}

  // The typed entry points: a key made from name, then the matching nviIo.
  template <ZDSerializableValue T>
  bool io(const char* name, T& value) {
    ZDPointer<ZDISerializerKey> key = createKey(name);
    return nviIo(key.get(), value);
  }
  // Writes text given as a C string (null is nil). Writing only.
  bool io(const char* name, const char* text);
  // Writes the string's 32-bit hash as an unsigned int, not its text. Writing only.
  bool io(const char* name, const ZDHashedString& hashed);

  void pushScope(const char* name, bool isSeries);
  void popScope();
  const std::vector<ScopeDescriptor>& getActiveScopes() const { return mActiveScopes; }
  bool isCurrentScopeASeries() const { return !mActiveScopes.empty() && mActiveScopes.back().isSeries; }

  // A series of plain values (any type io takes) under scopeName, each element named elementName.
  // Reading replaces the vector's contents with the elements read.
  template <typename T>
  void serializePodVector(const char* scopeName, const char* elementName, std::vector<T>& values) {
    serializeSeries(scopeName, values, [&](T& value) { io(elementName, value); });
  }
  // A series of texts.
  void serialize(const char* scopeName, const char* elementName,
                 std::vector<std::optional<std::string>>& texts) {
    serializePodVector(scopeName, elementName, texts);
  }
  // A series of objects, each in a scope named elementName. Reading builds a new object per element.
  template <typename T>
  void serialize(const char* scopeName, const char* elementName, std::vector<ZDPointer<T>>& objects) {
    serializeSeries(scopeName, objects, [&](ZDPointer<T>& object) { serialize(elementName, object); });
  }
  // One object pointer: reading builds the object from the scope name (T's constructor taking a
  // serializer); writing writes a non-null object and skips a null one.
  template <typename T>
  void serialize(const char* name, ZDPointer<T>& object) {
    if (isReading()) {
      Scope scope(this, name, false);
      object = ZDPointer<T>(new T(this));
    } else if (object) {
      serialize(name, *object);
    }
  }
  // One object, in a scope of its own: the object's serialize(ZDISerializer*).
  template <typename T>
  void serialize(const char* name, T& object) {
    Scope scope(this, name, false);
    object.serialize(this);
  }

 protected:
  ZDISerializer() = default;
  ~ZDISerializer() override = default;

 private:
  // Opens scopeName as a series, passes the count, then visits (writing) or reads count elements.
  template <typename T, typename Visit>
  void serializeSeries(const char* scopeName, std::vector<T>& values, Visit visit) {
    Scope scope(this, scopeName, true);
    unsigned int count = static_cast<unsigned int>(values.size());
    serializeNumElementsInScopeSeries(count);
    if (!isReading()) {
      for (T& value : values) visit(value);
      return;
    }
    values.clear();
    // The count comes from the stream: reserve a bounded amount, grow as elements arrive.
    values.reserve(std::min(count, kMaxReservedElements));
    for (unsigned int index = 0; index < count; ++index) {
      T value{};
      visit(value);
      values.push_back(std::move(value));
    }
  }

  static constexpr unsigned int kMaxReservedElements = 1024;

  std::vector<ScopeDescriptor> mActiveScopes;
};
