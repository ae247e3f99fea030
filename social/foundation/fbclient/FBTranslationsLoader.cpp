// FBTranslationsLoader: the locale table, the translations request and its table.
#include "social/foundation/fbclient/FBTranslationsLoader.h"

#include <utility>

#include "platform/ns/data/PropertyListJson.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/Exception.h"
#include "platform/plat/system/DeviceInfo.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/fbclient/FBHosts.h"

namespace {

// Fetches translations for one locale and answers lookups from a flat map keyed by native string
// and description. A load first checks the locale against a lazily fetched locale table, then
// sends one request whose reply or failure comes back through the FBRequestDelegate methods.
// status_ gates the lookups: they throw until a reply has been stored. The delegate is a plain
// pointer kept across the request, so it must stay alive until the load ends, another load
// replaces it or forgetAll clears it.
constexpr const char* kNoLocaleReason =
    "Locale was empty string, nil, not recognized, or could not be detected.";
constexpr const char* kNotLoadedReason =
    "Translations have not been loaded yet. See      loadTranslations:, loadTranslationsForLocale:, and your "
    "     "
    "FBTranslationsLoaderDelegate implementation.";

// Passes null through, so lookups in the reply can be chained without a check at each level.
const ns::Array* arrayIn(const ns::Value* value) { return value != nullptr ? value->array() : nullptr; }

}  // namespace

FBTranslationsLoader& FBTranslationsLoader::sharedInstance() {
  static const ns::Ref<FBTranslationsLoader> shared =
      ns::Ref<FBTranslationsLoader>::adopt(new FBTranslationsLoader());
  return *shared;
}

// Blocks the caller during the first fetch; later calls return the cached table.
const ns::Dictionary& FBTranslationsLoader::localeTable() {
  if (localeTable_) return *localeTable_;
  // The empty table is set before the fetch, so a failure is cached too: there is no second
  // attempt until forgetAll resets it.
  localeTable_.emplace();
  const std::string url = FBHosts::webURL() + kLocaleTablePath;
  std::optional<ns::Error> error;
  std::optional<ns::URLResponse> response;
  const ns::Data body = ns::URLConnection::sendSynchronousRequest(ns::URLRequest(ns::URL::URLWithString(url)),
                                                                  &response, &error);
  std::optional<ns::Value> table;
  // Only a 200 reply is decoded, so an error page cannot be taken for the table.
  if (!error && response && response->statusCode() == 200) table = ns::decodePropertyList(body.text());
  if (table && table->dictionary() != nullptr) {
    localeTable_ = *table->dictionary();
  } else {
    ZDLog("FBTranslationsLoader: no locale table at %s; no locale is supported",
          ns::loggableURL(url).c_str());
  }
  return *localeTable_;
}

std::string FBTranslationsLoader::detectLocale() const { return plat::DeviceInfo::localeIdentifier(); }

// Gives none both for an unknown locale and for an entry without a text "fbtLocale".
std::optional<std::string> FBTranslationsLoader::getFbtLocaleFor(const std::string& locale) {
  const ns::Value* entry = localeTable().find(locale);
  const ns::Dictionary* fields = entry != nullptr ? entry->dictionary() : nullptr;
  const ns::Value* fbtLocale = fields != nullptr ? fields->find("fbtLocale") : nullptr;
  if (fbtLocale == nullptr || fbtLocale->string() == nullptr) return std::nullopt;
  return *fbtLocale->string();
}

bool FBTranslationsLoader::supportsLocale(const std::optional<std::string>& locale) {
  // A missing or empty locale is answered without touching the table, so it does not cause the
  // blocking fetch.
  return locale && !locale->empty() && localeTable().contains(*locale);
}

void FBTranslationsLoader::loadTranslations(FBTranslationsLoaderDelegate* delegate) {
  loadTranslationsForLocale(detectLocale(), delegate);
}

void FBTranslationsLoader::loadTranslationsForLocale(const std::optional<std::string>& locale,
                                                     FBTranslationsLoaderDelegate* delegate) {
  // Thrown before any member changes, so a rejected locale leaves an earlier load, its delegate
  // and its translations as they were.
  if (!supportsLocale(locale)) throw ns::Exception("NoLocaleException", kNoLocaleReason);
  delegate_ = delegate;
  status_ = kStatusRequesting;
  // Detaches the replaced request, so its late reply cannot be stored as the new locale's
  // translations.
  if (request_) request_->setDelegate(nullptr);
  request_ = FBRequest::requestWithDelegate(this);
  // A locale that is in the table but has no Facebook locale is sent as empty text.
  request_->call(kTranslationsMethod, {{"locale", getFbtLocaleFor(*locale).value_or("")}});
}

// Expects an array whose first element holds "strings"; each entry there has a "native_string" and
// a "translations" array of description and translation pairs. Parts of another shape are skipped,
// so a reply without strings still ends as loaded, with an empty table.
void FBTranslationsLoader::requestDidLoad(FBRequest&, const ns::Value& result) {
  request_.reset();
  std::map<std::string, std::string> table;
  const ns::Array* root = result.array();
  const ns::Dictionary* first = root != nullptr && !root->empty() ? root->front().dictionary() : nullptr;
  const ns::Array* strings = first != nullptr ? arrayIn(first->find("strings")) : nullptr;
  for (const ns::Value& entry : strings != nullptr ? *strings : ns::Array()) {
    const ns::Dictionary* fields = entry.dictionary();
    if (fields == nullptr) continue;
    const std::string native = fields->objectForKey("native_string").stringValue();
    const ns::Array* translations = arrayIn(fields->find("translations"));
    for (const ns::Value& translation : translations != nullptr ? *translations : ns::Array()) {
      const ns::Dictionary* pair = translation.dictionary();
      if (pair == nullptr) continue;
      // When a native string and description repeat, the later translation replaces the earlier
      // one.
      table[getKeyForNativeString(native, pair->objectForKey("description").stringValue())] =
          pair->objectForKey("translation").stringValue();
    }
  }
  // The new table replaces the old one whole, so strings of a previous locale do not linger. The
  // delegate is told last, when lookups already work and it may start another load.
  translations_ = std::move(table);
  status_ = kStatusLoaded;
  if (delegate_ != nullptr) delegate_->translationsDidLoad();
}

void FBTranslationsLoader::requestDidFailWithError(FBRequest&, const ns::Error& error) {
  request_.reset();
  // After a failed reload the old translations stay in the map, but lookups throw again because
  // the status is no longer loaded.
  status_ = kStatusNone;
  if (delegate_ != nullptr) delegate_->translationsDidFailWithError(error);
}

void FBTranslationsLoader::forgetAll() {
  if (request_) {
    // Detached before the cancel, so cancelling cannot report back to this loader; the exchange
    // empties request_ before cancel runs.
    request_->setDelegate(nullptr);
    std::exchange(request_, nullptr)->cancel();
  }
  delegate_ = nullptr;
  status_ = kStatusNone;
  translations_.clear();
  localeTable_.reset();
}

// Storing and looking up must both build the key here: "Hello" with "greeting" gives "Hello
// greeting".
std::string FBTranslationsLoader::getKeyForNativeString(const std::string& nativeString,
                                                        const std::string& description) {
  return nativeString + " " + description;
}

std::string FBTranslationsLoader::getTranslationFor(const std::string& nativeString,
                                                    const std::string& description) const {
  if (status_ != kStatusLoaded) throw ns::Exception("TranslationsNotLoadedException", kNotLoadedReason);
  const auto found = translations_.find(getKeyForNativeString(nativeString, description));
  // A missing translation falls back to the native string, so callers get displayable text once
  // loading is done.
  return found != translations_.end() ? found->second : nativeString;
}

std::string FBTranslationsLoader::stringWithString(const std::optional<std::string>& key,
                                                   const std::optional<std::string>& comment) const {
  // Only missing arguments throw; empty ones go on to the lookup.
  if (!key || !comment) throw ns::Exception("NilArgumentException", "Key or comment was null.");
  return getTranslationFor(*key, *comment);
}
