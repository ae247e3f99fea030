// QexStringTableResource: loading and registering a string table.
#include "framework/IPhoneApp/language/QexStringTableResource.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"

// Ties a string table's presence in the global translation manager to the resource's allocation.
// The translator is created here, empty, and lives as long as the resource; allocating fills and
// registers it, freeing only unregisters it.
QexStringTableResource::QexStringTableResource(int heap, const VyrString& translator_name,
                                               const VyrFilePath& file, const char* name, bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete),
      translator_name_(translator_name),
      file_(file),
      translator_(std::make_unique<VyrTranslatorStringTable>()),
      registration_(*translator_) {}

QexStringTableResource::~QexStringTableResource() = default;

bool QexStringTableResource::Allocate(int heap, bool /*flag*/) {
  // Loading comes first, so a table that failed to load is not registered. If the manager is then
  // missing, the call fails although the table has been loaded.
  if (!translator_->LoadTable(heap, file_)) return false;
  VyrGlobalTranslationManager* manager = VyrGlobalTranslationManager::instance;
  if (manager == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "QexStringTableResource: no translation manager for '%s'",
                GetObjectName());
    return false;
  }
  registration_.Register(*manager, translator_name_);
  return true;
}

void QexStringTableResource::FreeAllocated() { registration_.Unregister(); }
