// VyrGlobalTranslationManager: the process-wide manager's registration.
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"

// Keeps a global pointer to the most recently constructed manager.
VyrGlobalTranslationManager* VyrGlobalTranslationManager::instance = nullptr;

VyrGlobalTranslationManager::VyrGlobalTranslationManager() { instance = this; }

VyrGlobalTranslationManager::~VyrGlobalTranslationManager() {
  // An older manager destroyed after its replacement must not clear the newer one's pointer.
  if (instance == this) instance = nullptr;
}
