// VyrLocaleInstancer<L>: the instancer that makes locales of class L for the locale factory.
// Locales take no parameters: the heap and parameter text are ignored.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrLocale/VyrLocaleInterface.h"

template <typename Locale>
class VyrLocaleInstancer : public VyrInstancer<VyrLocaleInterface> {
 public:
  explicit VyrLocaleInstancer(int heap) : VyrInstancer<VyrLocaleInterface>(heap) {}

  VyrString GetInstancedType() const override { return "VyrLocaleInterface"; }

  // A new locale, owned by the caller.
  VyrLocaleInterface* Instantiate(int /*heap*/, VyrLocaleInterface* /*parent*/,
                                  const VyrString& /*parameters*/) override {
    return new Locale();
  }
};
