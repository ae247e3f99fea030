// VyrGlobalTranslationManager: the process-wide translation manager. While one exists,
// VyrGlobalTranslationManager::instance points at it; the start-up creates it before the language
// and its string tables, and the application's teardown destroys it.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrLocale/VyrTranslationManager.h"

class VyrGlobalTranslationManager : public VyrTranslationManager {
 public:
  // Records itself in `instance`, replacing any earlier one.
  VyrGlobalTranslationManager();
  // Clears `instance` before the translators are destroyed.
  ~VyrGlobalTranslationManager();

  // The live manager, or null while none exists.
  static VyrGlobalTranslationManager* instance;
};
