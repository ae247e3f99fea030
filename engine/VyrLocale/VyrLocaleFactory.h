// VyrLocaleFactory: makes locales from their codes. It holds the instancers of the eleven locales,
// registered under their codes in this order: "nl", "uk", "us", "fr", "fc", "de", "it", "ja",
// "pr", "sp", "sv". Like every factory of 50 entries it takes at most 49 instancers.
//
// Codes are matched exactly: "UK" is not "uk". The framework makes a factory only for the moment of
// choosing a language and destroys it afterwards.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrFactory.h"
#include "engine/VyrLocale/VyrLocaleInterface.h"

class VyrLocaleFactory : public VyrFactory<VyrLocaleInterface, 50> {
 public:
  explicit VyrLocaleFactory(int heap);
};
