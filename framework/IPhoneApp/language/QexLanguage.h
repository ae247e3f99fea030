// QexLanguage: the current language. It owns the current locale (made by the engine's locale
// factory from a code such as "uk"), names the language's core file ("english" for "uk"), from
// which the string-table files "language/<table>_<core>.xds" are named, and registers the function
// translator "PLT" whose "GetString(KEY)" answers the platform's text "[ID_KEY_IPHONE]" when a
// string table knows it, else "[ID_KEY_DEFAULT]".
//
// State: one current locale from SetCurrentLanguage until the next call or ReleaseCurrentLanguage.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrLocaleInterface.h"

class QexLanguage {
 public:
  QexLanguage() = delete;

  // The locale code of the application's language: the preferred language of the application
  // parameters (empty when there are none) through the platform language map.
  static VyrString GetSystemLanguageID();
  // The locale code mapped from a platform language ("en" gives "uk"); the default English code
  // for a language the map does not hold.
  static VyrString GetSystemLanguageID(const VyrString& platform_language);
  // "uk".
  static VyrString GetDefaultEnglish();

  // Deletes the current locale and makes the locale of `code` current; an unknown code leaves no
  // current locale.
  static void SetCurrentLanguage(const VyrString& code);
  // The current locale, or null.
  static const VyrLocaleInterface* GetCurrentLocale();
  // Deletes the current locale.
  static void ReleaseCurrentLanguage();

  // Registers the function translator "PLT" with "GetString" in the global translation manager,
  // which owns it. Without a global manager nothing is registered (logged). The argument is not
  // used.
  static void InitialiseLanguage(int);

  // The core file name of the current locale's code; "english" for a code outside the map and when
  // there is no current locale.
  static VyrString GetCurrentLanguageCoreFileName();

  // The translator function: false without arguments. Otherwise `result` becomes "[ID_K_IPHONE]"
  // (K the first argument) when the global manager translates that token, else "[ID_K_DEFAULT]",
  // and the answer is true; the manager then expands the token returned.
  static bool GetString(const VyrVector<VyrString>& arguments, VyrString& result);
};
