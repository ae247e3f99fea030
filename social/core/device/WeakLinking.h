// WeakLinking: getting and setting properties by dotted key path ("view.layer.cornerRadius") where
// a property may be missing, so that code can use a newer interface when the object has it and fall
// back when it does not. Only properties a class declared (ZDDeclaredProperties) are reached; every
// missing step answers false and calls nothing. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"

namespace WeakLinking {

// Walks the path from receiver, each step through a declared, readable property. True, with the
// last step's value in out, when every step exists; false (out untouched) at the first that does not
// or when an intermediate value is not an object.
bool tryGet(ns::Object* receiver, std::string_view keyPath, ns::Value& out);
// Sets the last step's property on the object the rest of the path leads to. False, with nothing
// called, when that object is missing or nil or the property has no writer.
bool trySet(ns::Object* receiver, std::string_view keyPath, const ns::Value& value);
// Sets the first path; only when that fails, the second (with its own value, or with the same one).
bool trySetElseSet(ns::Object* receiver, std::string_view keyPath, const ns::Value& value,
                   std::string_view fallbackPath, const ns::Value& fallbackValue);
bool trySetElseSet(ns::Object* receiver, std::string_view keyPath, std::string_view fallbackPath,
                   const ns::Value& value);
// The first path's value, else the second's, else null.
ns::Value tryGetElseGet(ns::Object* receiver, std::string_view keyPath, std::string_view fallbackPath);

// The selector that reads (or writes) the receiver's declared property name; nothing when the class
// declares no such property or does not respond to the selector.
std::optional<std::string> findSelectorForPropertyNamed(const ns::Object& receiver, std::string_view name,
                                                        bool forReading);
// The selector for a property with these attributes: the custom "G"/"S" accessor when there is one,
// else the name (reading) or "set" + the name with its first letter upper-cased + ":" (writing);
// nothing when the receiver does not respond to it.
std::optional<std::string> findSelectorForProperty(const ns::Object& receiver, std::string_view attributes,
                                                   std::string_view name, bool forReading);

}  // namespace WeakLinking
