// VyrTranslatorStringTable: a translator that answers keys from a string table, a data-stream
// file of name and value pairs read against the compiled-in string-table definition. The
// framework registers one per configured table under the name "ID".
//
// Ownership: the translator owns the table it loaded (records, entry array, every name and value;
// all malloc'ed by the reader) and frees it when destroyed or when another table replaces it.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrGenericNameAccessor.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrLocale/VyrTranslator.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"

// One pair as the reader delivers it; either pointer may be null.
struct VYR_STRING_TABLE_ENTRY {
  char* name;
  char* value;
};

// The table record as the reader delivers it.
struct VYR_STRING_TABLE {
  uint32_t encoding;  // not interpreted
  int32_t num_strings;
  VYR_STRING_TABLE_ENTRY* strings;
};

class VyrTranslatorStringTable : public VyrTranslator, public VyrXDSNodeHandler {
 public:
  VyrTranslatorStringTable();
  ~VyrTranslatorStringTable() override;

  // Reads the table file (default read mode). True when the whole file was read and its table
  // taken; false after a failed read or a table of more than 65,535 strings (logged), and the
  // translator then holds no table.
  bool LoadTable(int heap, const VyrFilePath& path);

  // Exact, case-sensitive lookup. A known key whose value is null answers true and leaves `result`.
  bool Translate(const VyrString& key, VyrString& result) override;

  // Takes node "actual_string_table" and answers from its first record; ignores every other node.
  void ProcessXDSNode(unsigned short id, void* data, int size) override;

 private:
  void ReleaseTable();

  VYR_STRING_TABLE* table_ = nullptr;  // the first of record_count_ records
  int32_t count_ = 0;
  int record_count_ = 0;
  bool table_refused_ = false;  // the last table node could not be indexed
  VyrHashIndex<VYR_STRING_TABLE_ENTRY, VyrGenericNameAccessor<VYR_STRING_TABLE_ENTRY>> index_;
};
