// VyrTranslatorRegistration: the forwarding translator and its two ways out (Unregister, or the
// manager's destruction).
#include "engine/VyrLocale/VyrTranslatorRegistration.h"

#include <memory>

// Answers for the registration's translator; tells the registration when the manager destroys it.
class VyrTranslatorRegistration::Forwarder : public VyrTranslator {
 public:
  explicit Forwarder(VyrTranslatorRegistration& registration) : registration_(&registration) {}
  ~Forwarder() override {
    if (registration_ != nullptr) {
      registration_->forwarder_ = nullptr;
      registration_->manager_ = nullptr;
    }
  }

  bool Translate(const VyrString& key, VyrString& result) override {
    return registration_ != nullptr && registration_->translator_.Translate(key, result);
  }

  // The registration lets go first: the forwarder no longer reports to it.
  void Detach() { registration_ = nullptr; }

 private:
  VyrTranslatorRegistration* registration_;
};

VyrTranslatorRegistration::VyrTranslatorRegistration(VyrTranslator& translator) : translator_(translator) {}

VyrTranslatorRegistration::~VyrTranslatorRegistration() { Unregister(); }

void VyrTranslatorRegistration::Register(VyrTranslationManager& manager, const VyrString& name) {
  Unregister();
  forwarder_ = new Forwarder(*this);  // the manager takes ownership
  manager_ = &manager;
  manager.AddTranslator(name, forwarder_);
}

void VyrTranslatorRegistration::Unregister() {
  if (forwarder_ == nullptr) return;
  // RemoveTranslator hands the forwarder back without destroying it.
  const std::unique_ptr<Forwarder> taken_back(forwarder_);
  taken_back->Detach();
  manager_->RemoveTranslator(taken_back.get());
  forwarder_ = nullptr;
  manager_ = nullptr;
}
