// VyrLocaleFactory: the eleven locale instancers.
#include "engine/VyrLocale/VyrLocaleFactory.h"

#include <memory>

#include "engine/VyrLocale/VyrLocaleDutch.h"
#include "engine/VyrLocale/VyrLocaleEnglishUK.h"
#include "engine/VyrLocale/VyrLocaleEnglishUS.h"
#include "engine/VyrLocale/VyrLocaleFrench.h"
#include "engine/VyrLocale/VyrLocaleFrenchCanadian.h"
#include "engine/VyrLocale/VyrLocaleGerman.h"
#include "engine/VyrLocale/VyrLocaleInstancer.h"
#include "engine/VyrLocale/VyrLocaleItalian.h"
#include "engine/VyrLocale/VyrLocaleJapanese.h"
#include "engine/VyrLocale/VyrLocalePortuguese.h"
#include "engine/VyrLocale/VyrLocaleSpanish.h"
#include "engine/VyrLocale/VyrLocaleSwedish.h"

namespace {

// Fills the locale factory at construction. Register wraps one locale class in a
// VyrLocaleInstancer and hands it to RegisterInstancer under the code it is given; the locale
// itself is made later, when its instancer's Instantiate runs. The class comes from the template
// argument and the code from an ordinary parameter, so the pair has to be matched by hand.
template <typename Locale>
void Register(VyrLocaleFactory& factory, const char* code, int heap) {
  factory.RegisterInstancer(code, std::make_unique<VyrLocaleInstancer<Locale>>(heap));
}

}  // namespace

VyrLocaleFactory::VyrLocaleFactory(int heap) : VyrFactory<VyrLocaleInterface, 50>(heap) {
  // The codes come from the locale headers, which the locale constructors use too, so the
  // registered code and GetLanguageCode() agree: "nl" here is also what the Dutch header defines.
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
