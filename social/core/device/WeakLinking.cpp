// Key paths over declared properties.
#include "social/core/device/WeakLinking.h"

#include "platform/ns/strings/AsciiText.h"
#include "social/core/device/ZDDeclaredProperties.h"

namespace WeakLinking {
namespace {

// The receiver's reader or writer of a declared property, or null.
const ZDDeclaredProperties::Reader* readerOf(const ns::Object& receiver, std::string_view name) {
  std::optional<std::string> selector = findSelectorForPropertyNamed(receiver, name, true);
  // The record needs no null check here: a selector comes back only when the receiver has a record
  // and an accessor registered under that selector.
  return selector ? ZDDeclaredProperties::of(receiver)->findReader(*selector) : nullptr;
}

const ZDDeclaredProperties::Writer* writerOf(const ns::Object& receiver, std::string_view name) {
  std::optional<std::string> selector = findSelectorForPropertyNamed(receiver, name, false);
  return selector ? ZDDeclaredProperties::of(receiver)->findWriter(*selector) : nullptr;
}

}  // namespace

std::optional<std::string> findSelectorForProperty(const ns::Object& receiver, std::string_view attributes,
                                                   std::string_view name, bool forReading) {
  const ZDDeclaredProperties* declared = ZDDeclaredProperties::of(receiver);
  if (declared == nullptr) return std::nullopt;
  const char accessorMark = forReading ? 'G' : 'S';
  std::optional<std::string> selector;
  size_t start = 0;
  // Walks the comma-separated attributes. With "N,GisOn,SputOn:" reading yields "isOn" and writing
  // yields "putOn:"; if a mark appears twice, the last one wins. The <= admits the empty piece
  // after a trailing comma, where start equals the size and substr is still valid.
  while (start <= attributes.size()) {
    size_t end = attributes.find(',', start);
    std::string_view attribute = attributes.substr(start, end == std::string_view::npos ? end : end - start);
    if (!attribute.empty() && attribute.front() == accessorMark) selector = std::string(attribute.substr(1));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (!selector) {
    if (forReading) {
      selector = std::string(name);
    } else if (!name.empty()) {
      // Only the first letter changes: "cornerRadius" becomes "setCornerRadius:". An empty name
      // has no first letter, hence the check above.
      selector = "set" + std::string(1, ns::asciiUppercase(name[0])) + std::string(name.substr(1)) + ":";
    } else {
      return std::nullopt;
    }
  }
  // A selector worked out from text proves nothing until it is found among the registered methods.
  // Readers and writers are looked up separately, so a property with only a reader is refused for
  // writing.
  bool responds =
      forReading ? declared->findReader(*selector) != nullptr : declared->findWriter(*selector) != nullptr;
  if (!responds) return std::nullopt;
  return selector;
}

std::optional<std::string> findSelectorForPropertyNamed(const ns::Object& receiver, std::string_view name,
                                                        bool forReading) {
  const ZDDeclaredProperties* declared = ZDDeclaredProperties::of(receiver);
  if (declared == nullptr) return std::nullopt;
  std::optional<std::string> attributes = declared->attributesOf(name);
  if (!attributes) return std::nullopt;
  return findSelectorForProperty(receiver, *attributes, name, forReading);
}

bool tryGet(ns::Object* receiver, std::string_view keyPath, ns::Value& out) {
  ns::Ref<ns::Object> current(receiver);
  ns::Value value;
  size_t start = 0;
  while (true) {
    // Catches a null receiver as well as an earlier step whose value held no object. For
    // "view.layer.cornerRadius" it is met three times, before each of "view", "layer" and
    // "cornerRadius".
    if (!current) return false;
    size_t end = keyPath.find('.', start);
    std::string_view step = keyPath.substr(start, end == std::string_view::npos ? end : end - start);
    const ZDDeclaredProperties::Reader* reader = readerOf(*current, step);
    if (reader == nullptr) return false;
    // Readers run as the walk goes, so those of the earlier steps have already been called when a
    // later step turns out to be missing.
    value = (*reader)(*current);
    if (end == std::string_view::npos) break;
    current = value.object();
    start = end + 1;
  }
  // Written only after the whole path succeeded; tryGetElseGet relies on this to use one variable
  // for both attempts.
  out = value;
  return true;
}

bool trySet(ns::Object* receiver, std::string_view keyPath, const ns::Value& value) {
  ns::Ref<ns::Object> target(receiver);
  std::string_view last = keyPath;
  // Splits at the last dot: "view.layer.cornerRadius" reads "view.layer" through tryGet, then
  // writes "cornerRadius" on the object found. A path without a dot writes on the receiver itself.
  if (size_t dot = keyPath.rfind('.'); dot != std::string_view::npos) {
    ns::Value found;
    if (!tryGet(receiver, keyPath.substr(0, dot), found)) return false;
    target = found.object();
    last = keyPath.substr(dot + 1);
  }
  if (!target) return false;
  const ZDDeclaredProperties::Writer* writer = writerOf(*target, last);
  if (writer == nullptr) return false;
  (*writer)(*target, value);
  return true;
}

bool trySetElseSet(ns::Object* receiver, std::string_view keyPath, const ns::Value& value,
                   std::string_view fallbackPath, const ns::Value& fallbackValue) {
  // The first path counts as set once its writer has been called, whatever that writer did with
  // the value; the second is then not tried.
  return trySet(receiver, keyPath, value) || trySet(receiver, fallbackPath, fallbackValue);
}

bool trySetElseSet(ns::Object* receiver, std::string_view keyPath, std::string_view fallbackPath,
                   const ns::Value& value) {
  return trySetElseSet(receiver, keyPath, value, fallbackPath, value);
}

ns::Value tryGetElseGet(ns::Object* receiver, std::string_view keyPath, std::string_view fallbackPath) {
  ns::Value value;
  if (tryGet(receiver, keyPath, value) || tryGet(receiver, fallbackPath, value)) return value;
  return ns::Value();
}

}  // namespace WeakLinking
