// QexStringTableResource: one string table of the current language as a resource. Its first
// reference loads the table file into its own VyrTranslatorStringTable and registers it with the
// global translation manager under the translator name ("ID" for the framework's tables); its last
// reference takes it out again.
//
// Ownership: the resource alone destroys its translator. The manager is handed a forwarder
// (VyrTranslatorRegistration), so freeing, re-allocating or destroying the resource before or after
// the global manager is deleted never destroys the translator twice or reaches a deleted manager.
//
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrTranslatorRegistration.h"
#include "engine/VyrLocale/VyrTranslatorStringTable.h"

class QexStringTableResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(QexStringTableResource, VyrResourceBase)

 public:
  // Nothing is loaded until the first reference.
  QexStringTableResource(int heap, const VyrString& translator_name, const VyrFilePath& file,
                         const char* name, bool auto_delete);
  ~QexStringTableResource() override;

  // Loads the table with `heap` and registers it with the global manager. False, registering
  // nothing, when the file cannot be loaded or there is no global manager (logged).
  bool Allocate(int heap, bool flag) override;
  // Takes the translator out of the manager; the loaded table stays with the resource.
  void FreeAllocated() override;

  const VyrString& GetTranslatorName() const { return translator_name_; }
  const VyrFilePath& GetFile() const { return file_; }
  VyrTranslatorStringTable& GetTranslator() { return *translator_; }
  // True while the global manager answers from this table.
  bool IsRegistered() const { return registration_.IsRegistered(); }

 private:
  VyrString translator_name_;
  VyrFilePath file_;
  std::unique_ptr<VyrTranslatorStringTable> translator_;
  VyrTranslatorRegistration registration_;  // refers to *translator_, so it goes first
};
