// ZDResourceDataMap: a resource class's table from XML element names to the member functions that
// take a field's value (setter) and give it back for writing (getter, absent for fields that are
// only read from the server). Three kinds of field: plain text (each setter converts the text
// itself), one nested resource of a given class, and a nested list of resources whose classes come
// from the service's name map. Lookups are linear, the first match wins. A class builds its map
// once, on first use, and keeps it unchanged for the life of the process; ZDResourceClass::dataMap
// makes that first use safe on any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSmartObject.h"
#include "social/services/resources/ZDResource.h"

class ZDResourceClass;

class ZDResourceDataMap : public ZDSmartObject {
 public:
  // Values travel as ns::Value: text as a string; a nested resource as the object or null; a nested
  // list as an array of objects. A getter's null value is nil.
  using Setter = std::function<void(ZDResource& resource, const ns::Value& value)>;
  using Getter = std::function<ns::Value(const ZDResource& resource)>;

  struct FieldDescription {
    std::string elementName;
    Setter setter;
    Getter getter;                                 // empty when the field is not written
    const ZDResourceClass* resourceClass = nullptr;  // set for a nested resource
    bool isResourceArray = false;
  };

  // A plain text field; the getter may answer a string, an optional string (nil) or a number.
  template <typename R>
  void addField(std::string name, void (R::*setter)(const std::string&)) {
    fields_.push_back({std::move(name), textSetter(setter), Getter(), nullptr, false});
  }
  template <typename R, typename T>
  void addField(std::string name, void (R::*setter)(const std::string&), T (R::*getter)() const) {
    fields_.push_back({std::move(name), textSetter(setter), textGetter(getter), nullptr, false});
  }

  // A plain text field read by a setter of its own (one that converts into a field by pointer).
  void addSetter(std::string name, Setter setter) {
    fields_.push_back({std::move(name), std::move(setter), Getter(), nullptr, false});
  }

  // One nested resource of resourceClass; the setter receives null when the element did not build one
  // of type C.
  template <typename R, typename C>
  void addNestedResourceField(std::string name, void (R::*setter)(ns::Ref<C>),
                              std::type_identity_t<ns::Ref<C> (R::*)() const> getter,
                              const ZDResourceClass& resourceClass) {
    Setter set = [setter](ZDResource& resource, const ns::Value& value) {
      if (auto* receiver = dynamic_cast<R*>(&resource)) (receiver->*setter)(value.objectAs<C>());
    };
    Getter get;
    if (getter != nullptr) {
      get = [getter](const ZDResource& resource) -> ns::Value {
        const auto* owner = dynamic_cast<const R*>(&resource);
        if (owner == nullptr) return nullptr;
        ns::Ref<C> nested = (owner->*getter)();
        return nested ? ns::Value(std::move(nested)) : ns::Value();
      };
    }
    fields_.push_back({std::move(name), std::move(set), std::move(get), &resourceClass, false});
  }

  // A nested list of resources; each child's class comes from the service's name map.
  template <typename R>
  void addNestedResourceArrayField(std::string name, void (R::*setter)(ZDResourceArray),
                                   std::type_identity_t<ZDResourceArray (R::*)() const> getter) {
    Setter set = [setter](ZDResource& resource, const ns::Value& value) {
      if (auto* receiver = dynamic_cast<R*>(&resource)) (receiver->*setter)(toResourceArray(value));
    };
    Getter get;
    if (getter != nullptr) {
      get = [getter](const ZDResource& resource) -> ns::Value {
        const auto* owner = dynamic_cast<const R*>(&resource);
        return owner != nullptr ? toValue((owner->*getter)()) : ns::Value();
      };
    }
    fields_.push_back({std::move(name), std::move(set), std::move(get), nullptr, true});
  }

  // Appends a copy of every field of other (a subclass's map starting from its base class's).
  void addFieldsOf(const ZDResourceDataMap& other) { fields_.insert(fields_.end(), other.fields_.begin(), other.fields_.end()); }

  // The first description with that element name, or null.
  const FieldDescription* getFieldDescription(std::string_view name) const;
  const std::vector<FieldDescription>& fields() const { return fields_; }

  // The array form of a nested list and back; values that are not resources are left out.
  static ns::Value toValue(const ZDResourceArray& resources);
  static ZDResourceArray toResourceArray(const ns::Value& value);

 private:
  template <typename R>
  static Setter textSetter(void (R::*setter)(const std::string&)) {
    return [setter](ZDResource& resource, const ns::Value& value) {
      if (auto* receiver = dynamic_cast<R*>(&resource)) {
        const std::string* text = value.string();
        (receiver->*setter)(text != nullptr ? *text : std::string());
      }
    };
  }
  template <typename R, typename T>
  static Getter textGetter(T (R::*getter)() const) {
    return [getter](const ZDResource& resource) -> ns::Value {
      const auto* owner = dynamic_cast<const R*>(&resource);
      if (owner == nullptr) return nullptr;
      decltype(auto) result = (owner->*getter)();
      if constexpr (std::is_same_v<std::decay_t<T>, std::optional<std::string>>) {
        return result ? ns::Value(*result) : ns::Value();
      } else {
        return ns::Value(result).stringValue();
      }
    };
  }

  std::vector<FieldDescription> fields_;
};
