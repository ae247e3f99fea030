// FBTranslationsLoader: loads Facebook's translations of the application's native strings for a
// locale ("facebook.intl.getTranslations" on the shared session) and answers them by native string
// and description. The table mapping the platform's locale identifiers to Facebook locales is read
// from the web host's "translations/AppleToFbLocales.plist" (in the JSON property-list form) on first
// use, synchronously; a table that cannot be read is empty (with a log line), so no locale is
// supported.
//
//   none --loadTranslationsForLocale--> requesting --reply--> loaded | --failure--> none
//
// Raises ns::Exception "NoLocaleException" for an unknown locale, "TranslationsNotLoadedException"
// when asked before loading, "NilArgumentException" for a missing argument. One per process. Main
// thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "social/foundation/fbclient/FBRequest.h"

class FBTranslationsLoaderDelegate {
 public:
  virtual void translationsDidLoad() {}
  virtual void translationsDidFailWithError(const ns::Error&) {}

 protected:
  ~FBTranslationsLoaderDelegate() = default;
};

class FBTranslationsLoader : public ns::Object, public FBRequestDelegate {
 public:
  enum Status : int { kStatusNone = 0, kStatusRequesting = 1, kStatusLoaded = 2 };
  static constexpr const char* kLocaleTablePath = "translations/AppleToFbLocales.plist";
  static constexpr const char* kTranslationsMethod = "facebook.intl.getTranslations";

  static FBTranslationsLoader& sharedInstance();

  // Loads the translations of the detected locale.
  void loadTranslations(FBTranslationsLoaderDelegate* delegate);
  // Loads the translations of the locale; NoLocaleException when it is empty or not in the table.
  void loadTranslationsForLocale(const std::optional<std::string>& locale,
                                 FBTranslationsLoaderDelegate* delegate);
  bool supportsLocale(const std::optional<std::string>& locale);
  // The Facebook locale of the platform's locale identifier, or none.
  std::optional<std::string> getFbtLocaleFor(const std::string& locale);
  // The platform's current locale identifier.
  std::string detectLocale() const;

  // The translation, or the native string when there is none; TranslationsNotLoadedException before
  // loading.
  std::string getTranslationFor(const std::string& nativeString, const std::string& description) const;
  // The same for a key and comment; NilArgumentException when either is missing.
  std::string stringWithString(const std::optional<std::string>& key,
                               const std::optional<std::string>& comment) const;
  static std::string getKeyForNativeString(const std::string& nativeString, const std::string& description);

  Status status() const { return status_; }

  // Back to the state the process starts in (nothing asked or loaded, the locale table unread, no
  // delegate): a test meets the loader as a new process does.
  void forgetAll();

 private:
  FBTranslationsLoader() = default;
  ~FBTranslationsLoader() override = default;

  void requestDidLoad(FBRequest&, const ns::Value& result) override;
  void requestDidFailWithError(FBRequest&, const ns::Error& error) override;
  const ns::Dictionary& localeTable();

  FBTranslationsLoaderDelegate* delegate_ = nullptr;
  Status status_ = kStatusNone;
  std::map<std::string, std::string> translations_;
  std::optional<ns::Dictionary> localeTable_;
  ns::Ref<FBRequest> request_;
};
