// QexLanguage: the language maps, the current locale and the "PLT" function translator.
#include "framework/IPhoneApp/language/QexLanguage.h"

#include <memory>
#include <string_view>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrLocale/VyrLocaleFactory.h"
#include "engine/VyrLocale/VyrTranslatorBasic.h"
#include "framework/IPhoneApp/language/QexApplicationParameters.h"

namespace {

// Two fixed tables of such pairs turn a platform language into a locale code and a locale code
// into a core file name, each with a fallback for unknown input. One owned locale is the shared
// state: setting a language replaces it, and the core file name is derived from it on each call.
// Separately, a translator function picks between a platform-specific and a default text token by
// asking the global manager, so that manager must exist before the function is registered.
struct LanguagePair {
  std::string_view from;
  std::string_view to;
};

constexpr std::string_view kDefaultEnglishCode = "uk";

constexpr LanguagePair kPlatformLanguageMap[] = {{"en", "uk"}};

// Locale code to core file name; the first pair is the fallback.
constexpr LanguagePair kCoreFileMap[] = {
    {"uk", "english"}, {"us", "american"}, {"fr", "french"},     {"de", "german"},
    {"nl", "dutch"},   {"sp", "spanish"},  {"pr", "portuguese"}, {"it", "italian"},
};

// Scans for an exact match and returns null when there is none. The result points into the map
// passed in, so it stays usable only because both maps are constants with static lifetime.
const LanguagePair* FindPair(const auto& map, std::string_view from) {
  for (const LanguagePair& pair : map) {
    if (pair.from == from) return &pair;
  }
  return nullptr;
}

// The function-local static is built on first use, so no other static's initialisation can reach
// it too early.
std::unique_ptr<VyrLocaleInterface>& CurrentLocale() {
  static std::unique_ptr<VyrLocaleInterface> locale;
  return locale;
}

}  // namespace

VyrString QexLanguage::GetSystemLanguageID() {
  const QexApplicationParameters* parameters = QexApplicationParameters::GetInstance();
  return GetSystemLanguageID(parameters != nullptr ? parameters->GetLanguage() : VyrString());
}

VyrString QexLanguage::GetSystemLanguageID(const VyrString& platform_language) {
  const LanguagePair* pair = FindPair(kPlatformLanguageMap, platform_language);
  return VyrString(pair != nullptr ? pair->to : kDefaultEnglishCode);
}

VyrString QexLanguage::GetDefaultEnglish() { return VyrString(kDefaultEnglishCode); }

void QexLanguage::SetCurrentLanguage(const VyrString& code) {
  // The old locale is destroyed before its successor is made, so a pointer obtained earlier from
  // `GetCurrentLocale` must not be used after this call.
  CurrentLocale().reset();
  VyrLocaleFactory factory(0);
  CurrentLocale().reset(factory.InstanceObject(0, code, VyrString()));
}

const VyrLocaleInterface* QexLanguage::GetCurrentLocale() { return CurrentLocale().get(); }

void QexLanguage::ReleaseCurrentLanguage() { CurrentLocale().reset(); }

void QexLanguage::InitialiseLanguage(int) {
  VyrGlobalTranslationManager* manager = VyrGlobalTranslationManager::instance;
  if (manager == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "QexLanguage: no translation manager for \"PLT\"");
    return;
  }
  auto translator = std::make_unique<VyrTranslatorBasic>();
  translator->AddFunction("GetString", &QexLanguage::GetString);
  translator->BuildIndex();
  manager->AddTranslator("PLT", translator.release());  // the manager owns its translators
}

VyrString QexLanguage::GetCurrentLanguageCoreFileName() {
  const VyrLocaleInterface* locale = CurrentLocale().get();
  // Without a locale an empty code is looked up; it matches no pair and so takes the same fallback
  // as an unknown code.
  const LanguagePair* pair =
      FindPair(kCoreFileMap, locale != nullptr ? locale->GetLanguageCode() : VyrString());
  return VyrString(pair != nullptr ? pair->to : kCoreFileMap[0].to);
}

bool QexLanguage::GetString(const VyrVector<VyrString>& arguments, VyrString& result) {
  if (arguments.empty()) return false;
  const VyrString& key = arguments.front();
  result.sprintf("[ID_%s_IPHONE]", key.c_str());
  const VyrGlobalTranslationManager* manager = VyrGlobalTranslationManager::instance;
  // A translation equal to its input is taken to mean that no table knows the token. For the key
  // QUIT, "[ID_QUIT_IPHONE]" coming back unchanged makes the result "[ID_QUIT_DEFAULT]".
  if (manager == nullptr || manager->Translate(result, 0) == result) {
    result.sprintf("[ID_%s_DEFAULT]", key.c_str());
  }
  return true;
}
