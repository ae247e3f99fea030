// VyrXDSInlineWriter: writing nodes while passing them on.
#include "engine/VyrXDS/VyrXDSInlineWriter.h"

#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

VyrXDSInlineWriter::VyrXDSInlineWriter(VyrStream* output, const unsigned char* dsd,
                                       VyrXDSNodeHandler* handler, CxdsHandle::Form form)
    : handler_(handler) {
  // Without an output, output_ stays null: nodes are still forwarded and Finish answers false.
  if (output == nullptr) return;
  host_ = std::make_unique<VyrXDSStreamHost>(*output, nullptr);
  output_ = CxdsHandle::Create(*host_, VyrXDSDefinitions::kStreamName, dsd, 'w');
  if (output_ != nullptr && !output_->Start(form)) output_.reset();
}

VyrXDSInlineWriter::~VyrXDSInlineWriter() { Finish(); }

// Dropping the handle makes a second call, including the destructor's, do nothing and return
// false.
bool VyrXDSInlineWriter::Finish() {
  if (output_ == nullptr) return false;
  const bool written = output_->EndStream() && !output_->Failed();
  output_.reset();
  return written;
}

void VyrXDSInlineWriter::ProcessXDSNode(unsigned short id, void* data, int size) {
  if (output_ != nullptr) {
    const CxdsEntry* entry = output_->FindEntry(id);
    if (id == cxds::kNodeAnonymousRecord || (entry != nullptr && entry->IsRecord())) {
      // Nodes announce where a record starts but not where it ends, so the next record closes the
      // previous one.
      if (record_open_) output_->EndRecord();
      record_open_ = output_->StartRecord(id);
    } else if (entry != nullptr && entry->IsElementOrAttribute()) {
      const uint32_t item_size = entry->NativeItemSize();
      // A node of 36 bytes with 12-byte items holds 3; a zero item size gives 0 instead of a
      // division by zero.
      const std::size_t count = item_size == 0 ? 0 : static_cast<std::size_t>(size) / item_size;
      output_->WriteNode(id, data, entry->IsVariable() ? count : 1);
    }
  }
  // Forwarded last, because the handler may keep, change or free the data once it has it.
  if (handler_ != nullptr) handler_->ProcessXDSNode(id, data, size);
}
