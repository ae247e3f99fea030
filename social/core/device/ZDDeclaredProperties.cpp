// The per-class records of declared properties.
#include "social/core/device/ZDDeclaredProperties.h"

#include <memory>
#include <unordered_map>

namespace {
// Keeps one record per class in a process-wide map, created on registration and only searched by
// key paths. Registering the same key again replaces the earlier entry, and each registering call
// returns the record so that calls can be chained. Lookups go from a record up through its bases,
// so the nearest entry wins and a class can override what it inherits.
std::unordered_map<std::type_index, std::unique_ptr<ZDDeclaredProperties>>& records() {
  static std::unordered_map<std::type_index, std::unique_ptr<ZDDeclaredProperties>> byType;
  return byType;
}
}  // namespace

ZDDeclaredProperties& ZDDeclaredProperties::forType(std::type_index type) {
  // The index operator inserts a null pointer for a new type, filled on the next line. Holding
  // records by pointer keeps their addresses fixed when the map grows, which mBase and returned
  // references depend on.
  std::unique_ptr<ZDDeclaredProperties>& record = records()[type];
  if (!record) record = std::make_unique<ZDDeclaredProperties>();
  return *record;
}

const ZDDeclaredProperties* ZDDeclaredProperties::of(const ns::Object& object) {
  // Matches the exact dynamic type: an object of a subclass without a record of its own gets null,
  // even when its base has one.
  auto found = records().find(std::type_index(typeid(object)));
  return found != records().end() ? found->second.get() : nullptr;
}

ZDDeclaredProperties& ZDDeclaredProperties::property(std::string name, std::string attributes) {
  mProperties[std::move(name)] = std::move(attributes);
  return *this;
}

ZDDeclaredProperties& ZDDeclaredProperties::reader(std::string selector, Reader method) {
  mReaders[std::move(selector)] = std::move(method);
  return *this;
}

ZDDeclaredProperties& ZDDeclaredProperties::writer(std::string selector, Writer method) {
  mWriters[std::move(selector)] = std::move(method);
  return *this;
}

std::optional<std::string> ZDDeclaredProperties::attributesOf(std::string_view name) const {
  for (const ZDDeclaredProperties* record = this; record != nullptr; record = record->mBase) {
    if (auto found = record->mProperties.find(name); found != record->mProperties.end()) return found->second;
  }
  return std::nullopt;
}

const ZDDeclaredProperties::Reader* ZDDeclaredProperties::findReader(std::string_view selector) const {
  for (const ZDDeclaredProperties* record = this; record != nullptr; record = record->mBase) {
    if (auto found = record->mReaders.find(selector); found != record->mReaders.end()) return &found->second;
  }
  return nullptr;
}

const ZDDeclaredProperties::Writer* ZDDeclaredProperties::findWriter(std::string_view selector) const {
  for (const ZDDeclaredProperties* record = this; record != nullptr; record = record->mBase) {
    if (auto found = record->mWriters.find(selector); found != record->mWriters.end()) return &found->second;
  }
  return nullptr;
}
