// CxdsDefinitions: the entries a stream handle knows, found by id and by name, with the next free
// id and the identity (byte length and CRC-32) of the stream definition they were loaded from.
//
// Ids: the first declared id is 256; a new entry may take any id up to the next free one that no
// entry, built-in type or node kind uses, and the next free id becomes its id + 1. Names are
// unique. Once a whole definition has been loaded the set is closed to further entries.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

class CxdsDefinitions {
 public:
  // Why Add refused an entry.
  enum class AddResult { kAdded, kOutOfOrder, kDuplicateId, kDuplicateName };

  CxdsDefinitions();

  // Takes `entry` under its id and name.
  AddResult Add(std::unique_ptr<CxdsEntry> entry);

  // A declared entry or a built-in type; null when unknown.
  const CxdsEntry* FindById(uint16_t id) const;
  // A declared entry; null when unknown.
  const CxdsEntry* FindByName(const VyrString& name) const;

  // The stream name given by the definition (empty until named).
  const VyrString& StreamName() const { return stream_name_; }
  void SetStreamName(const VyrString& name) { stream_name_ = name; }

  // Marks the set as loaded from a whole definition of `length` bytes with `crc`; no entry can be
  // added afterwards.
  void Close(uint32_t length, uint32_t crc);
  bool IsClosed() const { return closed_; }
  uint32_t DefinitionLength() const { return definition_length_; }
  uint32_t DefinitionCrc() const { return definition_crc_; }

 private:
  VyrVector<std::unique_ptr<CxdsEntry>> entries_;  // every entry, for release
  VyrMap<uint16_t, const CxdsEntry*> by_id_;
  VyrMap<VyrString, const CxdsEntry*> by_name_;
  uint32_t next_id_ = cxds::kFirstDeclaredId;
  VyrString stream_name_;
  bool closed_ = false;
  uint32_t definition_length_ = 0;
  uint32_t definition_crc_ = 0;
};
