// ZDDeclaredProperties: the declared properties of one class, as key paths see them (the
// platform's class runtime does not exist here). A class registers, once at start-up, each
// property's name and attribute text (comma-separated; "G<selector>" names a custom reader and
// "S<selector>" a custom writer) and the accessor methods it responds to, by selector. Only what is
// registered can be reached: a key path never calls anything else.
//
// Records are kept per dynamic type for the life of the process; a record may name the record of
// its base class, whose properties and methods it inherits. Registration and lookup happen on the
// main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"

class ZDDeclaredProperties {
 public:
  using Reader = std::function<ns::Value(ns::Object&)>;
  using Writer = std::function<void(ns::Object&, const ns::Value&)>;

  // The record of class T, made empty on first use.
  template <typename T>
  static ZDDeclaredProperties& forClass() {
    return forType(typeid(T));
  }
  // The record of the object's own class, or null when the class registered nothing.
  static const ZDDeclaredProperties* of(const ns::Object& object);

  // Inherits the properties and methods of Base's record.
  template <typename Base>
  ZDDeclaredProperties& inherits() {
    mBase = &forClass<Base>();
    return *this;
  }
  ZDDeclaredProperties& property(std::string name, std::string attributes);
  ZDDeclaredProperties& reader(std::string selector, Reader method);
  ZDDeclaredProperties& writer(std::string selector, Writer method);

  // The attribute text of a declared property of this class or its bases; nothing when undeclared.
  std::optional<std::string> attributesOf(std::string_view name) const;
  // The registered reader or writer for a selector, or null when the class does not respond to it.
  const Reader* findReader(std::string_view selector) const;
  const Writer* findWriter(std::string_view selector) const;

 private:
  static ZDDeclaredProperties& forType(std::type_index type);

  const ZDDeclaredProperties* mBase = nullptr;
  std::map<std::string, std::string, std::less<>> mProperties;
  std::map<std::string, Reader, std::less<>> mReaders;
  std::map<std::string, Writer, std::less<>> mWriters;
};
