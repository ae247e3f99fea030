// VyrTranslatorRegistration: registers a translator that its owner keeps with a translation
// manager, so that owner and manager never both destroy it.
//
// The manager owns what is registered with it and destroys it when it goes. A registration
// therefore hands the manager a small forwarding translator instead of the translator itself: the
// manager may destroy the forwarder (when it is destroyed first), the owner keeps and destroys the
// real translator. The forwarder tells the registration when the manager destroys it, so
// Unregister never reaches a manager that is gone, and a registration destroyed first takes its
// forwarder back out of the manager.
//
// Threads: main thread only, like the manager.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrTranslationManager.h"
#include "engine/VyrLocale/VyrTranslator.h"

class VyrTranslatorRegistration {
 public:
  // `translator` is borrowed and must outlive the registration.
  explicit VyrTranslatorRegistration(VyrTranslator& translator);
  VyrTranslatorRegistration(const VyrTranslatorRegistration&) = delete;
  VyrTranslatorRegistration& operator=(const VyrTranslatorRegistration&) = delete;
  // Unregister().
  ~VyrTranslatorRegistration();

  // Registers the translator with `manager` under `name`, replacing an earlier registration.
  void Register(VyrTranslationManager& manager, const VyrString& name);
  // Takes the translator out of the manager it is registered with, if that manager still exists.
  void Unregister();
  // True while a live manager answers through this registration.
  bool IsRegistered() const { return forwarder_ != nullptr; }

 private:
  class Forwarder;

  VyrTranslator& translator_;
  VyrTranslationManager* manager_ = nullptr;
  Forwarder* forwarder_ = nullptr;  // owned by manager_ while registered
};
