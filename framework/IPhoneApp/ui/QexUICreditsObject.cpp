// QexUICreditsObject: reading and freeing the credits entries.
#include "framework/IPhoneApp/ui/QexUICreditsObject.h"

#include <cstdlib>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResource.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"

// Loads credits entries from a named memory-stream resource and hands them out by index.
// LoadTextData runs the stream through the XDS reader with this object as the handler;
// ProcessXDSNode takes over the credits node's block, which GetLineData then indexes. Each load,
// and the destructor, frees the previous block through FreeEntries, so pointers from GetLineData
// last only until then.
QexUICreditsObject::QexUICreditsObject(const char* data_resource_name)
    : data_resource_name_(data_resource_name) {}

QexUICreditsObject::~QexUICreditsObject() { FreeEntries(); }

void QexUICreditsObject::LoadTextData() {
  // Dropped before the lookup, so a missing resource leaves no entries rather than those of an
  // earlier load.
  FreeEntries();
  auto* resource =
      VyrCast<VyrStreamMemoryResource>(VyrGlobalResourceSet::FetchResource(data_resource_name_.c_str()));
  if (resource == nullptr) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_ERROR, "QexUICreditsObject: no credits resource '%s'",
                data_resource_name_.c_str());
    return;
  }
  VyrStreamMemory& stream = resource->GetStream();
  stream.Reset();
  if (VyrXDS::ProcessStream(-1, stream, VyrXDSDefinitions::Credits(), this) == 0) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_ERROR, "QexUICreditsObject: '%s' is not a credits file",
                data_resource_name_.c_str());
    // The credits node may already have been kept when the reader gives up, so a failed read must
    // drop it too.
    FreeEntries();
  }
  stream.Reset();
}

void QexUICreditsObject::ProcessXDSNode(unsigned short id, void* data, int size) {
  if (id != VyrXDSDefinitions::kCreditsNode || data == nullptr) return;
  FreeEntries();
  VyrXDS::KeepNodeData();
  entries_ = static_cast<QEX_UI_CREDIT_TEXT_DATA_ENTRY*>(data);
  // Integer division counts whole entries only; with 8-byte pointers an entry takes 40 bytes, so a
  // size of 120 gives 3.
  count_ = size / static_cast<int>(sizeof(QEX_UI_CREDIT_TEXT_DATA_ENTRY));
}

const QEX_UI_CREDIT_TEXT_DATA_ENTRY* QexUICreditsObject::GetLineData(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return &entries_[index];
}

void QexUICreditsObject::FreeEntries() {
  for (int i = 0; i < count_; ++i) {
    std::free(entries_[i].text_string);
    std::free(entries_[i].font_name);
    std::free(entries_[i].alignment);
  }
  std::free(entries_);
  // Null and zero make a repeated call do nothing, which the calls before each load and in the
  // destructor rely on.
  entries_ = nullptr;
  count_ = 0;
}
