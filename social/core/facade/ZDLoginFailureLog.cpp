// A failed login's cause, its words and its log line.
#include "social/core/facade/ZDLoginFailureLog.h"

#include <algorithm>
#include <optional>

#include "platform/ns/net/HTTPStatusError.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/RetryAfter.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/CountedWords.h"
#include "platform/ns/strings/Format.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDReachability.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

namespace {

// Turns the value a failed login leaves behind into a cause, a full text, a short notice and a log
// line. ZDLoginFailureOf picks the cause; the text functions and the log then take that cause
// together with the same failure value, and go back to the value for details such as a proxy's
// name or a certificate's hosts. A failure value is a marker dictionary, a string about the reply,
// or the request's loader. Nothing is stored between calls: the server's address is read from the
// settings each time, and some causes also depend on what the reachability watch last found.
constexpr const char* kLoginFailedNotice = "Unable to login to ZuraDuzav. Restart to try again.";

std::string serverUrlSetting() {
  ZDSettings* settings = ZDSettings::Instance();
  // Without a settings instance the result is an empty string, so the callers that build sentences
  // need no null check.
  return settings != nullptr ? settings->getSetting("server-url").stringValue() : "";
}

// The server as a player may read it: the "server-url" setting with any password masked.
std::string shownServer() { return ns::loggableURL(serverUrlSetting()); }

std::string shownHost() {
  const std::optional<ns::URL> url = ns::URL::URLWithString(serverUrlSetting());
  // A setting that does not parse, or parses without a host, falls back to the whole masked
  // setting, so the sentence still shows what was configured.
  return url && !url->host().empty() ? url->host() : shownServer();
}

// Marks the failure value of a login not sent for want of room to keep its account's token.
constexpr const char* kNoRoomForAccountKey = "noRoomForAccount";

bool isNoRoomForAccount(const ns::Value& failure) {
  const ns::Dictionary* marked = failure.dictionary();
  // Only the key's presence counts, not the value stored under it.
  return marked != nullptr && marked->contains(kNoRoomForAccountKey);
}

// The failed request's loader, when the failure callback got one.
ns::Ref<OAuthAPIRequestLoader> loaderOf(const ns::Value& failure) {
  return failure.objectAs<OAuthAPIRequestLoader>();
}

std::optional<int> httpStatusOfLoader(OAuthAPIRequestLoader* loader) {
  // The loader, its OAuth response and the URL response in it can each be absent. An empty result
  // means that there is no HTTP status to judge by, which callers must keep apart from a bad
  // status.
  if (loader == nullptr || !loader->oauthResponse()) return std::nullopt;
  const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse();
  if (!response) return std::nullopt;
  return response->statusCode();
}

// A fact the failed request's error carries (ns::Error::userInfo); empty when there is none.
std::string errorFact(const ns::Value& failure, const char* key) {
  // The local reference holds the loader while its error's facts are searched; the fact found is
  // copied out before the reference goes.
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  if (!loader || !loader->error()) return "";
  const auto found = loader->error()->userInfo.find(key);
  // A missing fact and an empty one look the same to callers, which test for empty and put a
  // general phrase in its place.
  return found != loader->error()->userInfo.end() ? found->second : "";
}

// Where the reply came from, when it came from another server than the one asked: a login sent on
// by a redirect (a network's sign-in page, another site) answers nothing of ZuraDuzav's.
std::optional<ns::URL> answeredElsewhere(OAuthAPIRequestLoader& loader) {
  const std::optional<ns::URLResponse>& response = loader.oauthResponse()->urlResponse();
  const std::optional<ns::URL>& asked = loader.oauthRequest()->url();
  // An origin is scheme, host and port, so a redirect to another path on the same server does not
  // count, while a change of port does. When either address is unknown, nothing can be compared
  // and the reply is not treated as foreign.
  if (!response || !asked || ns::isSameOrigin(response->url(), *asked)) return std::nullopt;
  return response->url();
}

// A server as a player reads it in a sentence: "https://host:port" (its origin), or the URL's host.
std::string shownOrigin(const std::string& url) {
  if (const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(url)) return origin->text();
  return ns::loggableURL(url);
}

// The server that answered in place of the one asked, or the one a redirect that was not followed
// led to.
std::string elsewhere(const ns::Value& failure) {
  // A redirect that was not followed leaves its target in the error, so that is looked at first.
  // Otherwise the address of the reply is used, and "another site" fits the same sentences when
  // neither is known.
  if (const std::string target = errorFact(failure, ns::kURLErrorRedirectTargetKey); !target.empty())
    return shownOrigin(target);
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  const std::optional<ns::URL> url = loader ? answeredElsewhere(*loader) : std::nullopt;
  return url ? shownOrigin(url->absoluteString()) : "another site";
}

// The proxy a failure of the proxy names, and the variable that named it.
struct ProxyFacts {
  std::string proxy;
  std::string variable;
  // failureOfProxy reads a timeout as ProxyNoAnswer, the same as a proxy that cannot be connected
  // to. This flag keeps the difference for the texts.
  bool timedOut;
};

ProxyFacts proxyFacts(const ns::Value& failure) {
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  const bool timedOut = loader && loader->error() && loader->error()->code == ns::URLErrorTimedOut;
  const std::string proxy = errorFact(failure, ns::kURLErrorProxyKey);
  const std::string variable = errorFact(failure, ns::kURLErrorProxyVariableKey);
  return {proxy.empty() ? "the proxy" : proxy, variable.empty() ? "the environment" : variable, timedOut};
}

// "has expired" or "is not yet valid", as the certificate's check found it.
std::string certificateDates(const ns::Value& failure) {
  const std::string dates = errorFact(failure, ns::kURLErrorCertificateDatesKey);
  // Any other wording, or none at all, gets the phrase that covers both cases, so the sentence
  // stays true when the check did not say which date failed.
  return dates == "not yet valid" ? "is not yet valid"
         : dates == "expired"     ? "has expired"
                                  : "has expired or is not yet valid";
}

// When a busy server's login is tried again, in words; nothing when it is not this run.
std::optional<std::string> retryInWords(const ns::Value& failure) {
  const std::optional<double> delay = ZDLoginRetryDelay(failure);
  return delay ? std::optional<std::string>(ns::durationInWords(*delay)) : std::nullopt;
}

// A 401 whose OAuth problem names the token ("token_rejected", "token_revoked", "token_expired"):
// the server no longer takes the account's sign-in, while it took the game's key.
bool refusesTheToken(OAuthAPIRequestLoader& loader) {
  const std::optional<ns::Dictionary>& parameters = loader.oauthResponse()->oauthParameters();
  // A match on the prefix, underscore included: "token_expired" counts, "consumer_key_unknown"
  // does not. A reply without OAuth parameters gives false, and the login then reads as Refused.
  return parameters && parameters->objectForKey("oauth_problem").stringValue().starts_with("token_");
}

ZDLoginFailure failureOfUnreachable(plat::Unreachable why) {
  // There is no default, so a compiler that warns about unhandled enumerators points here when one
  // is added. The return below the switch catches a value outside the list.
  switch (why) {
    case plat::Unreachable::Offline:
      return ZDLoginFailure::Offline;
    case plat::Unreachable::NoAnswer:
      return ZDLoginFailure::NoAnswer;
    case plat::Unreachable::NameServerSilent:
      return ZDLoginFailure::NameServerSilent;
    case plat::Unreachable::NoSuchName:
      return ZDLoginFailure::HostNotFound;
  }
  return ZDLoginFailure::Other;
}

// Why the watch last found the server unreachable; nothing when it found it reachable.
std::optional<plat::Unreachable> watchedUnreachable() {
  ZDReachability* reachability = ZDReachability::Instance();
  // A missing watch and a reachable server give the same empty result, so each caller brings its
  // own fallback: failureOfError uses the error's code, ZDUnreachableServerFailure uses Offline.
  return reachability != nullptr ? reachability->gameServerUnreachable() : std::nullopt;
}

// A failure of the proxy itself (the error names it): which.
ZDLoginFailure failureOfProxy(const ns::Error& error) {
  // A status from the proxy means that it did answer, so this is tested before the code. Without a
  // status, a name that was not found is ProxyNotFound and every other code is ProxyNoAnswer.
  if (error.userInfo.contains(ns::kURLErrorProxyStatusKey)) return ZDLoginFailure::ProxyRefused;
  return error.code == ns::URLErrorCannotFindHost ? ZDLoginFailure::ProxyNotFound
                                                  : ZDLoginFailure::ProxyNoAnswer;
}

ZDLoginFailure failureOfError(const ns::Error& error) {
  // Must come before the switch. A proxy that cannot be found has the code URLErrorCannotFindHost,
  // just as an unknown server does, and would otherwise be reported as the server's HostNotFound.
  if (error.userInfo.contains(ns::kURLErrorProxyKey)) return failureOfProxy(error);
  // Also settled before the switch: with no server configured, the code would send the player
  // looking for a network or address problem instead.
  if (error.userInfo.contains(ns::kURLErrorNoServerConfiguredKey)) return ZDLoginFailure::NoServer;
  switch (error.code) {
    case ns::URLErrorServerCertificateHasBadDate:
      return ZDLoginFailure::CertificateDate;
    case ns::URLErrorSecureConnectionFailed:
      // One code covers two causes with different remedies. The fact in the error tells a port
      // that does not speak TLS, where the scheme or port is to be checked, from a certificate
      // that needs the right CA.
      return error.userInfo.contains(ns::kURLErrorServerSpeaksNoTLSKey)
                 ? ZDLoginFailure::ServerSpeaksNoTLS
                 : ZDLoginFailure::UntrustedCertificate;
    case ns::URLErrorServerCertificateUntrusted:
      // The certificate's names in the error make this a host mismatch. Without them the cause is
      // lack of trust, and the texts point to --ca-file instead of --server-url.
      return error.userInfo.contains(ns::kURLErrorCertificateNamesKey)
                 ? ZDLoginFailure::CertificateForOtherHost
                 : ZDLoginFailure::UntrustedCertificate;
    case ns::URLErrorNotConnectedToInternet:
    case ns::URLErrorCannotFindHost:
    case ns::URLErrorDNSLookupFailed:
      // The transfer cannot tell why its look-up failed; the watch looked the same name up and can.
      if (const std::optional<plat::Unreachable> why = watchedUnreachable())
        return failureOfUnreachable(*why);
      // Reached when there is no watch or it last found the server reachable. The code then
      // decides, and URLErrorDNSLookupFailed, the one left over, becomes NameServerSilent.
      return error.code == ns::URLErrorNotConnectedToInternet ? ZDLoginFailure::Offline
             : error.code == ns::URLErrorCannotFindHost       ? ZDLoginFailure::HostNotFound
                                                              : ZDLoginFailure::NameServerSilent;
    case ns::URLErrorTimedOut:
      return ZDLoginFailure::TimedOut;
    case ns::URLErrorCannotConnectToHost:
      return ZDLoginFailure::NoAnswer;
    case ns::URLErrorRequiresSecureConnection:
      return ZDLoginFailure::RedirectedToPlainHTTP;
    case ns::URLErrorNetworkConnectionLost:
      return ZDLoginFailure::ConnectionLost;
    case ns::URLErrorBadServerResponse:
    case ns::URLErrorDataLengthExceedsMaximum:
    case ns::URLErrorHTTPTooManyRedirects:
      return ZDLoginFailure::UnreadableReply;
    default:
      return ZDLoginFailure::Other;
  }
}

// The status as every request reads it (ns::HTTPStatusMeaningOf), for the login.
ZDLoginFailure failureOfStatus(int status, OAuthAPIRequestLoader& loader) {
  switch (ns::HTTPStatusMeaningOf(status)) {
    case ns::HTTPStatusMeaning::NotOffered:
      return ZDLoginFailure::NotOffered;
    case ns::HTTPStatusMeaning::NotAllowed:
      // Only a 401 is searched for a token problem. Any other status with this meaning is Refused,
      // which blames the game's key and not the account, so the player is not told to sign in
      // again.
      return status == 401 && refusesTheToken(loader) ? ZDLoginFailure::AccountRefused
                                                      : ZDLoginFailure::Refused;
    case ns::HTTPStatusMeaning::TimedOut:
      return ZDLoginFailure::TimedOut;
    case ns::HTTPStatusMeaning::Busy:
      return ZDLoginFailure::Busy;
    case ns::HTTPStatusMeaning::ServerTrouble:
    case ns::HTTPStatusMeaning::RefusedWithoutReason:
      return ZDLoginFailure::ServerError;
    case ns::HTTPStatusMeaning::Unreadable:
      // Also a reply that came back as a success but held no usable login.
      return ZDLoginFailure::UnreadableReply;
  }
  return ZDLoginFailure::Other;
}

// The hosts a certificate for another host was made for ("localhost, kicks.test") and the one asked.
struct CertificateHosts {
  std::string madeFor;
  std::string asked;
};

CertificateHosts certificateHosts(const ns::Value& failure) {
  const std::string names = errorFact(failure, ns::kURLErrorCertificateNamesKey);
  const std::string asked = errorFact(failure, ns::kURLErrorFailingHostKey);
  // The fallbacks keep the sentence whole: without facts it reads "made for another host, not for"
  // followed by the host from the setting.
  return {names.empty() ? "another host" : names, asked.empty() ? shownHost() : asked};
}

// What puts the cause right, for whoever reads the log: the setting to look at.
std::string settingHint(ZDLoginFailure cause, const ns::Value& failure) {
  // The hints are built around this noun phrase, so the log names the setting along with its
  // masked value. ServerSpeaksNoTLS, for example, gives: no HTTPS at the "server-url" setting
  // (--server-url), then the address.
  const std::string server = "the \"server-url\" setting (--server-url) " + shownServer();
  switch (cause) {
    case ZDLoginFailure::UntrustedCertificate:
      return "the \"ca-file\" setting (--ca-file) must name the CA that signed the certificate of " + server;
    case ZDLoginFailure::CertificateForOtherHost:
      return "the certificate of " + server + " must name its host";
    case ZDLoginFailure::CertificateDate:
      return "the certificate of " + server +
             " is out of its dates: the server's certificate or this device's clock is wrong";
    case ZDLoginFailure::NoServer:
      return "no server is set: " + server + " is a placeholder";
    case ZDLoginFailure::ServerSpeaksNoTLS:
      return "no HTTPS at " + server;
    case ZDLoginFailure::Offline:
      return "no network on the way to the host of " + server;
    case ZDLoginFailure::HostNotFound:
      return "the host name of " + server + " does not exist";
    case ZDLoginFailure::NameServerSilent:
      return "no name server answered for the host of " + server;
    // These two share a hint; the log line still tells them apart, because failureDetail gives the
    // error's domain and code.
    case ZDLoginFailure::NoAnswer:
    case ZDLoginFailure::ConnectionLost:
      return "no server answers at " + server;
    case ZDLoginFailure::TimedOut:
      return "the exchange with " + server + " timed out";
    case ZDLoginFailure::ProxyNotFound:
    case ZDLoginFailure::ProxyNoAnswer:
    case ZDLoginFailure::ProxyRefused: {
      const ProxyFacts facts = proxyFacts(failure);
      return "the proxy " + facts.proxy + " that the environment variable " + facts.variable +
             " names failed; " + server + " was not reached";
    }
    case ZDLoginFailure::RedirectedToPlainHTTP:
    case ZDLoginFailure::RedirectedElsewhere:
      return server + " sent the login on to " + elsewhere(failure);
    case ZDLoginFailure::Refused:
      return "the server at " + server + " does not take this game's key";
    case ZDLoginFailure::AccountRefused:
      return "the server at " + server + " no longer takes the account's token";
    case ZDLoginFailure::NotOffered:
      return "no login at " + server;
    case ZDLoginFailure::Busy: {
      // Asks for the delay itself, not the words the player sees, and prints it in whole seconds:
      // 30.4 becomes "30 s".
      const std::optional<double> delay = ZDLoginRetryDelay(failure);
      return "the server at " + server + " is busy; " +
             (delay ? ns::format("the login is tried again in %.0f s", *delay)
                    : "the next start tries again");
    }
    case ZDLoginFailure::NoRoomForAccount:
      return "the disk of the documents folder is full; no account was made at " + server;
    // ServerError, UnreadableReply and Other land here, as no setting is known to put them right.
    // A new cause also ends here without a compiler warning, so add its hint by hand.
    default:
      return "from " + server;
  }
}

// What the failure callback got: the loader's error with its domain and code, or the reply's status,
// or what was wrong with the reply.
std::string failureDetail(const ns::Value& failure) {
  // Follows the order of ZDLoginFailureOf for the marker, the string and the loader, with the
  // error before the status, so that the logged detail belongs to the cause logged beside it.
  if (isNoRoomForAccount(failure))
    return "no request was sent: the keychain cannot keep a new account's token";
  // A string already says in words what was wrong with the reply, so it is logged as it is.
  // ZDLoginFailureOf gives the same value the cause UnreadableReply.
  if (const std::string* reply = failure.string()) return *reply;
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  if (!loader) return "no request was sent";
  if (const std::optional<ns::Error>& error = loader->error()) {
    return ns::format("error %s %d: %s", error->domain.c_str(), error->code,
                      error->localizedDescription.c_str());
  }
  if (const std::optional<int> status = httpStatusOfLoader(loader.get())) {
    // The exchange succeeded but the login did not. A bare "status 200" would look like success in
    // the log, so the reason is spelled out.
    if (*status >= 200 && *status < 300) return ns::format("status %d, a reply without a usable login", *status);
    // The response is known to exist here, since the status was just read from it. A 401 that
    // carries a problem is logged as, for example, "status 401, oauth_problem token_expired".
    const std::optional<ns::Dictionary>& parameters = loader->oauthResponse()->oauthParameters();
    const std::string problem = parameters ? parameters->objectForKey("oauth_problem").stringValue() : "";
    if (!problem.empty()) return ns::format("status %d, oauth_problem %s", *status, problem.c_str());
    return ns::format("status %d", *status);
  }
  return "no reply";
}

}  // namespace

bool ZDIsCertificateProblem(int code) {
  // Sees only the code, without the facts failureOfError uses. URLErrorSecureConnectionFailed
  // therefore counts here even when that function would read it as ServerSpeaksNoTLS.
  return code == ns::URLErrorSecureConnectionFailed || code == ns::URLErrorServerCertificateHasBadDate ||
         code == ns::URLErrorServerCertificateUntrusted;
}

// Stands in the place of the loader that a sent request would have given. As it holds none,
// ZDLoginRetryDelay finds no delay for it and the error facts read as empty.
ns::Value ZDNoRoomForAccountFailure() { return ns::Value(ns::Dictionary{{kNoRoomForAccountKey, true}}); }

ZDLoginFailure ZDLoginFailureOf(const ns::Value& failure) {
  // Comes first because the marker holds neither a string nor a loader; further down it would end
  // as Other and the player would not hear about the full disk.
  if (isNoRoomForAccount(failure)) return ZDLoginFailure::NoRoomForAccount;
  if (failure.string() != nullptr) return ZDLoginFailure::UnreadableReply;
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  if (!loader) return ZDLoginFailure::Other;
  // Tested before the error and the status. The status of a foreign page, such as a network's
  // sign-in page, would otherwise be judged by failureOfStatus as if the ZuraDuzav server had sent
  // it.
  if (answeredElsewhere(*loader)) return ZDLoginFailure::RedirectedElsewhere;
  if (const std::optional<ns::Error>& error = loader->error()) return failureOfError(*error);
  const std::optional<int> status = httpStatusOfLoader(loader.get());
  // With neither an error nor a status there is nothing to judge, and the general notice is shown.
  return status ? failureOfStatus(*status, *loader) : ZDLoginFailure::Other;
}

ZDLoginFailure ZDUnreachableServerFailure() {
  const std::optional<plat::Unreachable> why = watchedUnreachable();
  // For a caller that has no failure value to show. Offline is the answer when there is no watch
  // or it last found the server reachable.
  return why ? failureOfUnreachable(*why) : ZDLoginFailure::Offline;
}

std::optional<double> ZDLoginRetryDelay(const ns::Value& failure) {
  ns::Ref<OAuthAPIRequestLoader> loader = loaderOf(failure);
  // Only an HTTP reply can ask for a delay, so a failure without a loader, or with an error, has
  // none.
  if (!loader || loader->error() || !loader->oauthResponse()->urlResponse()) return std::nullopt;
  const ns::URLResponse& response = *loader->oauthResponse()->urlResponse();
  if (ns::HTTPStatusMeaningOf(response.statusCode()) != ns::HTTPStatusMeaning::Busy) return std::nullopt;
  // Retry-After can be a number of seconds or a date, which is measured against the present
  // moment. Calls made at different times can therefore give different delays for one reply.
  const std::optional<double> asked = ns::retryAfterSeconds(response, ns::Date::now());
  // A wait above the limit is dropped, not shortened: trying sooner than the server asked would go
  // against it, so the texts speak of the next start instead. A wait of exactly
  // kLongestRetrySeconds is still kept.
  if (!asked || *asked > kLongestRetrySeconds) return std::nullopt;
  // A wait below the lower limit is raised to it, so a server that asks for 0 seconds is not asked
  // again more quickly than kShortestRetrySeconds allows.
  return std::max(*asked, kShortestRetrySeconds);
}

std::string ZDLoginFailureText(ZDLoginFailure cause, const ns::Value& failure) {
  // Opens a sentence with a capital. Cases that name the server further in, such as TimedOut, or
  // that show just its host, such as HostNotFound, build their own wording.
  const std::string server = "The ZuraDuzav server at " + shownServer();
  switch (cause) {
    case ZDLoginFailure::Offline:
      return "You're offline. ZuraDuzav logs in when you are back online.";
    case ZDLoginFailure::NoServer:
      return ZuraDuzav::kNoServerConfiguredText;
    case ZDLoginFailure::HostNotFound:
      return "ZuraDuzav cannot find a server named " + shownHost() +
             ". Check the server address given with --server-url, then restart this application.";
    case ZDLoginFailure::NameServerSilent:
      return "ZuraDuzav could not look up the server named " + shownHost() +
             ": no name server answered. This is a problem of the network, not of the address; please try "
             "again later.";
    case ZDLoginFailure::NoAnswer:
      return server +
             " did not answer. Please restart this application once it can be reached, or name another "
             "server with --server-url.";
    case ZDLoginFailure::TimedOut:
      return "The connection to the ZuraDuzav server at " + shownServer() +
             " timed out. Please restart this application to try again.";
    case ZDLoginFailure::ConnectionLost:
      return server +
             " closed the connection before its answer was complete. Please restart this application to try "
             "again.";
    case ZDLoginFailure::ProxyNotFound: {
      const ProxyFacts facts = proxyFacts(failure);
      return "ZuraDuzav cannot find the proxy " + facts.proxy + " that " + facts.variable +
             " names, so it cannot reach its server. Check " + facts.variable +
             " (or unset it), then restart this application.";
    }
    case ZDLoginFailure::ProxyNoAnswer: {
      const ProxyFacts facts = proxyFacts(failure);
      return "The proxy " + facts.proxy + " that " + facts.variable + " names did not answer" +
             (facts.timedOut ? " in time" : "") +
             ", so ZuraDuzav cannot reach its server. Check that proxy or " + facts.variable +
             ", then restart this application.";
    }
    case ZDLoginFailure::ProxyRefused: {
      const ProxyFacts facts = proxyFacts(failure);
      return "The proxy " + facts.proxy + " that " + facts.variable +
             " names would not open the way to ZuraDuzav's server. Check that proxy or " + facts.variable +
             ", then restart this application.";
    }
    case ZDLoginFailure::UntrustedCertificate:
      return server +
             " has a certificate this game does not trust. The --ca-file setting must name the CA that "
             "signed "
             "it. Restart this application once it does.";
    case ZDLoginFailure::CertificateForOtherHost: {
      const CertificateHosts hosts = certificateHosts(failure);
      return server + " has a certificate made for " + hosts.madeFor + ", not for " + hosts.asked +
             ". Name the server as its certificate does with --server-url, or give the server a certificate "
             "for "
             "its address, then restart this application.";
    }
    case ZDLoginFailure::CertificateDate:
      return server + " has a certificate that " + certificateDates(failure) +
             ". Check your date & time settings, then restart this application.";
    case ZDLoginFailure::ServerSpeaksNoTLS:
      return server +
             " does not speak HTTPS at that address. Check the scheme and the port given with --server-url, "
             "then "
             "restart this application.";
    case ZDLoginFailure::RedirectedToPlainHTTP:
      return server + " sent the login on to " + elsewhere(failure) +
             ", which is not HTTPS, so this game does not follow it. If your network asks you to sign in "
             "to it first, do that; otherwise check --server-url. Then restart this application.";
    case ZDLoginFailure::RedirectedElsewhere:
      return server + " sent the login on to " + elsewhere(failure) +
             ", which answered with a page that is not ZuraDuzav's. If your network asks you to sign in "
             "to it first, do that; otherwise check --server-url. Then restart this application.";
    case ZDLoginFailure::Refused:
      return server +
             " does not accept this game, so you are not logged in. You can play on without ZuraDuzav.";
    case ZDLoginFailure::AccountRefused:
      return server +
             " no longer accepts your account's sign-in on this device, so you are logged out. Sign in again "
             "from "
             "ZuraDuzav's dashboard (\"Use ZuraDuzav\"), or play on without it.";
    case ZDLoginFailure::NotOffered:
      return server +
             " offers no login at that address, so trying again will not help. Check the server address "
             "given "
             "with --server-url, then restart this application.";
    case ZDLoginFailure::Busy:
      // The promise to try again is made only when ZDLoginRetryDelay gives a delay. The notice and
      // the log hint ask the same function, so change the rule there and not in the texts.
      if (const std::optional<std::string> retry = retryInWords(failure))
        return server + " is busy. ZuraDuzav tries again in " + *retry + "; you can play on meanwhile.";
      return server +
             " is busy. You can play on; ZuraDuzav tries again the next time this application starts.";
    case ZDLoginFailure::ServerError:
      return server +
             " could not log you in because of a problem on the server. You can play on; ZuraDuzav tries "
             "again the next time this application starts.";
    case ZDLoginFailure::UnreadableReply:
      return server +
             " sent a reply this game cannot read. The fault is the server's, not this device's: you can "
             "play on, and ZuraDuzav tries again the next time this application starts.";
    case ZDLoginFailure::NoRoomForAccount:
      return "This device has no room left to keep a ZuraDuzav account, so none was made. Free some space, "
             "then restart this application.";
    // Named instead of covered by a default, so that a compiler warning can show a cause that was
    // added without a text. Both get the general notice below.
    case ZDLoginFailure::None:
    case ZDLoginFailure::Other:
      break;
  }
  return kLoginFailedNotice;
}

std::string ZDLoginFailureNoticeText(ZDLoginFailure cause, const ns::Value& failure) {
  // The short counterpart of ZDLoginFailureText. A new cause needs wording in both, and the two
  // should give the same advice, as a player may see either.
  switch (cause) {
    case ZDLoginFailure::Offline:
      // The failure value is left out because the text for Offline takes nothing from it.
      return ZDLoginFailureText(cause);
    case ZDLoginFailure::NoServer:
      return "No ZuraDuzav server is set: name one with --server-url.";
    case ZDLoginFailure::HostNotFound:
      return "ZuraDuzav's server was not found. Check --server-url.";
    case ZDLoginFailure::NameServerSilent:
      return "Your network has a problem. ZuraDuzav retries later.";
    case ZDLoginFailure::NoAnswer:
      return "ZuraDuzav's server did not answer. Restart to try again.";
    case ZDLoginFailure::TimedOut:
      return "ZuraDuzav's server timed out. Restart to try again.";
    case ZDLoginFailure::ConnectionLost:
      return "ZuraDuzav's server cut the connection. Restart to retry.";
    case ZDLoginFailure::ProxyNotFound:
    case ZDLoginFailure::ProxyNoAnswer:
    case ZDLoginFailure::ProxyRefused: {
      const ProxyFacts facts = proxyFacts(failure);
      // The timeout flag is looked at last, so it matters for ProxyNoAnswer alone; a proxy that
      // refused stays "refused". With the variable https_proxy, a timeout ends in "(https_proxy):
      // timed out."
      const char* what = cause == ZDLoginFailure::ProxyNotFound  ? "not found"
                         : cause == ZDLoginFailure::ProxyRefused ? "refused"
                         : facts.timedOut                        ? "timed out"
                                                                 : "no answer";
      return "Proxy " + facts.proxy + " (" + facts.variable + "): " + what + ".";
    }
    case ZDLoginFailure::UntrustedCertificate:
      return "ZuraDuzav's server is not trusted. Check --ca-file.";
    case ZDLoginFailure::CertificateForOtherHost: {
      const CertificateHosts hosts = certificateHosts(failure);
      return "ZuraDuzav's certificate is for " + hosts.madeFor + ", not " + hosts.asked + ".";
    }
    case ZDLoginFailure::CertificateDate:
      return "ZuraDuzav's certificate " + certificateDates(failure) + ", or your clock is off.";
    case ZDLoginFailure::ServerSpeaksNoTLS:
      return "No HTTPS at ZuraDuzav's server. Check --server-url.";
    // Where it was sent is the log's and the page's: a site's address seldom leaves room for more.
    case ZDLoginFailure::RedirectedToPlainHTTP:
      return "ZuraDuzav's login was sent to a page without HTTPS.";
    case ZDLoginFailure::RedirectedElsewhere:
      return "ZuraDuzav's login was sent to another site's page.";
    case ZDLoginFailure::Refused:
      return "ZuraDuzav's server refused this game. Play on without it.";
    case ZDLoginFailure::AccountRefused:
      return "ZuraDuzav refused your sign-in. Sign in from its dashboard.";
    case ZDLoginFailure::NotOffered:
      return "No ZuraDuzav login there. Check --server-url.";
    case ZDLoginFailure::Busy:
      // Without a delay the wording changes to the next start, the same choice ZDLoginFailureText
      // makes, so the notice does not promise a retry in this run.
      if (const std::optional<std::string> retry = retryInWords(failure))
        return "ZuraDuzav's server is busy. It retries in " + *retry + ".";
      return "ZuraDuzav's server is busy. Play on; it retries next start.";
    case ZDLoginFailure::ServerError:
      return "ZuraDuzav's server failed. Play on; it retries next start.";
    case ZDLoginFailure::UnreadableReply:
      return "ZuraDuzav's server sent a broken reply. Play on.";
    case ZDLoginFailure::NoRoomForAccount:
      return "No room to keep a ZuraDuzav account. Free some space.";
    case ZDLoginFailure::None:
    case ZDLoginFailure::Other:
      break;
  }
  return kLoginFailedNotice;
}

void ZDLogLoginFailure(ZDLoginFailure cause, const ns::Value& failure, const std::string& told) {
  // Puts what the player was told first, then the detail and the hint in brackets. The texts are
  // passed as arguments to a fixed format, so a percent sign in an address or a reply is printed
  // and not read as a conversion. The temporary strings live until the call has returned, which
  // keeps their c_str pointers valid.
  ZDLog("Login failed: %s [%s; %s]", told.c_str(), failureDetail(failure).c_str(),
        settingHint(cause, failure).c_str());
}
