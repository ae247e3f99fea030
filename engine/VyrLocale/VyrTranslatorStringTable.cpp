// VyrTranslatorStringTable: loading a string table and answering from it.
#include "engine/VyrLocale/VyrTranslatorStringTable.h"

#include <cstdlib>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"

namespace {
// Loads a string table through the XDS reader and answers keys from it. LoadTable runs the file,
// ProcessXDSNode receives the table node, keeps its memory and indexes the strings, and Translate
// looks keys up in that index. ReleaseTable frees the memory on destruction, on replacement and
// after a failed load.
constexpr int kStringTableIndexSlots = 32;
}  // namespace

VyrTranslatorStringTable::VyrTranslatorStringTable() : index_(-1, kStringTableIndexSlots) {}

VyrTranslatorStringTable::~VyrTranslatorStringTable() { ReleaseTable(); }

void VyrTranslatorStringTable::ReleaseTable() {
  for (int r = 0; r < record_count_; ++r) {
    // Frees from the inside out, since the name and value pointers live in the strings array and
    // that array's pointer lives in the record. Resetting the fields afterwards makes a second
    // call harmless.
    VYR_STRING_TABLE& record = table_[r];
    for (int32_t i = 0; record.strings != nullptr && i < record.num_strings; ++i) {
      std::free(record.strings[i].name);
      std::free(record.strings[i].value);
    }
    std::free(record.strings);
  }
  std::free(table_);
  table_ = nullptr;
  record_count_ = 0;
  count_ = 0;
  static_cast<void>(index_.RebuildIndex(nullptr, 0, 0));  // nothing to index, nothing to fail
}

bool VyrTranslatorStringTable::LoadTable(int heap, const VyrFilePath& path) {
  // ProcessXDSNode returns nothing, so it reports a refused table through this flag, which must be
  // cleared before each load.
  table_refused_ = false;
  const bool loaded = VyrXDS::ProcessFile(heap, path, VyrXDSDefinitions::StringTable(), this,
                                          VyrXDS::READ_MODE_DEFAULT) != 0 &&
                      !table_refused_;
  // A failed load also drops a table loaded earlier, leaving the translator empty.
  if (!loaded) ReleaseTable();
  return loaded;
}

void VyrTranslatorStringTable::ProcessXDSNode(unsigned short id, void* data, int size) {
  if (id != VyrXDSDefinitions::kStringTableNode || data == nullptr ||
      size < static_cast<int>(sizeof(VYR_STRING_TABLE))) {
    return;
  }
  // Has to run before table_ is overwritten, or the previous table would leak. When several table
  // nodes arrive, the last accepted one remains.
  ReleaseTable();
  VyrXDS::KeepNodeData();
  table_ = static_cast<VYR_STRING_TABLE*>(data);
  // All whole records are counted so that ReleaseTable can free them, but the index covers the
  // strings of the first record alone.
  record_count_ = size / static_cast<int>(sizeof(VYR_STRING_TABLE));
  count_ = table_->num_strings < 0 ? 0 : table_->num_strings;
  if (!index_.RebuildIndex(table_->strings, static_cast<unsigned>(count_), 0)) {
    // Past 65,535 strings some keys could never be found: the table is refused whole.
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrTranslatorStringTable: a table of %d strings is more than the %u one table can index",
                static_cast<int>(count_), static_cast<unsigned>(decltype(index_)::kNoItem));
    table_refused_ = true;
    ReleaseTable();
  }
}

bool VyrTranslatorStringTable::Translate(const VyrString& key, VyrString& result) {
  const int item = index_.Lookup(key.c_str());
  if (item < 0) return false;
  const char* value = table_->strings[item].value;
  // A known key with a null value still counts as answered, and result keeps what the caller had
  // in it.
  if (value != nullptr) result = value;
  return true;
}
