// CxdsDefinitions: id and name lookup over the entries of a handle.
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"

namespace {

// Node kinds that a data file gives a meaning of their own; no entry may take them.
bool IsReservedId(uint16_t id) {
  return id <= cxds::kNodeOpaque || id == cxds::kNodeAnonymousRecord || id == cxds::kNodeMarkerA ||
         id == cxds::kNodeMarkerB || CxdsEntry::Builtin(id) != nullptr;
}

}  // namespace

CxdsDefinitions::CxdsDefinitions() : entries_(-1), by_id_(-1), by_name_(-1) {}

CxdsDefinitions::AddResult CxdsDefinitions::Add(std::unique_ptr<CxdsEntry> entry) {
  if (entry->id > next_id_) return AddResult::kOutOfOrder;
  if (IsReservedId(entry->id) || by_id_.count(entry->id) != 0) return AddResult::kDuplicateId;
  if (by_name_.count(entry->name) != 0) return AddResult::kDuplicateName;
  by_id_.emplace(entry->id, entry.get());
  by_name_.emplace(entry->name, entry.get());
  next_id_ = static_cast<uint32_t>(entry->id) + 1;
  entries_.push_back(std::move(entry));
  return AddResult::kAdded;
}

const CxdsEntry* CxdsDefinitions::FindById(uint16_t id) const {
  const auto it = by_id_.find(id);
  if (it != by_id_.end()) return it->second;
  return CxdsEntry::Builtin(id);
}

const CxdsEntry* CxdsDefinitions::FindByName(const VyrString& name) const {
  const auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

void CxdsDefinitions::Close(uint32_t length, uint32_t crc) {
  closed_ = true;
  definition_length_ = length;
  definition_crc_ = crc;
}
