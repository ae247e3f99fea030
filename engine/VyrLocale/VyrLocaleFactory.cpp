// VyrLocaleFactory: the eleven locale instancers.
#include "VyrLocale/VyrLocaleFactory.h"

#include <memory>

#include "VyrLocale/VyrLocaleDutch.h"
#include "VyrLocale/VyrLocaleEnglishUK.h"
#include "VyrLocale/VyrLocaleEnglishUS.h"
#include "VyrLocale/VyrLocaleFrench.h"
#include "VyrLocale/VyrLocaleFrenchCanadian.h"
#include "VyrLocale/VyrLocaleGerman.h"
#include "VyrLocale/VyrLocaleInstancer.h"
#include "VyrLocale/VyrLocaleItalian.h"
#include "VyrLocale/VyrLocaleJapanese.h"
#include "VyrLocale/VyrLocalePortuguese.h"
#include "VyrLocale/VyrLocaleSpanish.h"
#include "VyrLocale/VyrLocaleSwedish.h"

namespace {

template <typename Locale>
void Register(VyrLocaleFactory& factory, const char* code, int heap) {
  factory.RegisterInstancer(code, std::make_unique<VyrLocaleInstancer<Locale>>(heap));
}

}  // namespace

VyrLocaleFactory::VyrLocaleFactory(int heap) : VyrFactory<VyrLocaleInterface, 50>(heap) {
  Register<VyrLocaleDutch>(*this, ML_DUTCH_LOCALE_CODE, heap);
  Register<VyrLocaleEnglishUK>(*this, ML_ENGLISH_UK_LOCALE_CODE, heap);
  Register<VyrLocaleEnglishUS>(*this, ML_ENGLISH_US_LOCALE_CODE, heap);
  Register<VyrLocaleFrench>(*this, ML_FRENCH_LOCALE_CODE, heap);
  Register<VyrLocaleFrenchCanadian>(*this, ML_FRENCH_CANADIAN_LOCALE_CODE, heap);
  Register<VyrLocaleGerman>(*this, ML_GERMAN_LOCALE_CODE, heap);
  Register<VyrLocaleItalian>(*this, ML_ITALIAN_LOCALE_CODE, heap);
  Register<VyrLocaleJapanese>(*this, ML_JAPANESE_LOCALE_CODE, heap);
  Register<VyrLocalePortuguese>(*this, ML_PORTUGUESE_LOCALE_CODE, heap);
  Register<VyrLocaleSpanish>(*this, ML_SPANISH_LOCALE_CODE, heap);
  Register<VyrLocaleSwedish>(*this, ML_SWEDISH_LOCALE_CODE, heap);
}
