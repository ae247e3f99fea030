// QexUICreditsObject: the entries of a credits data file (credits stream definition), read from a
// memory-stream resource found by name. Each entry is one line of the credits column: its text
// (a translation token or plain text), font, scale and the space before and after it.
//
// Ownership: the entries, kept from the reader, belong to the object and go with it.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"

// One entry as the data-stream reader delivers it (native layout).
struct QEX_UI_CREDIT_TEXT_DATA_ENTRY {
  char* text_string;
  char* font_name;
  float text_scale;
  char* alignment;  // read, not used
  float spacing_prefix;
  float spacing_suffix;
};

class QexUICreditsObject : public VyrXDSNodeHandler {
 public:
  explicit QexUICreditsObject(const char* data_resource_name);
  ~QexUICreditsObject() override;

  void SetDataResource(const char* data_resource_name) { data_resource_name_ = data_resource_name; }
  // Reads the entries (LoadTextData).
  void OnCreate() { LoadTextData(); }
  // Reads the named memory-stream resource's stream from its start. A missing resource, or a
  // stream that does not read to its end, leaves no entries (logged).
  void LoadTextData();
  // Keeps node "xds_text_data_entries" as the entries; ignores the others.
  void ProcessXDSNode(unsigned short id, void* data, int size) override;

  int GetNumLines() const { return count_; }
  // The entry at `index`, or null when out of range.
  const QEX_UI_CREDIT_TEXT_DATA_ENTRY* GetLineData(int index) const;

 private:
  void FreeEntries();

  VyrString data_resource_name_;
  QEX_UI_CREDIT_TEXT_DATA_ENTRY* entries_ = nullptr;
  int count_ = 0;
};
