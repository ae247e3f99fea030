// A failed login's cause, its words and its log line.
#include "social/core/facade/ZDLoginFailureLog.h"

#include <optional>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/strings/Format.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDReachability.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

namespace {

constexpr const char* kLoginFailedNotice = "Unable to login to ZuraDuzav. Restart to try again.";

std::string serverUrlSetting() {
  ZDSettings* settings = ZDSettings::Instance();
  return settings != nullptr ? settings->getSetting("server-url").stringValue() : "";
}

// The server as a player may read it: the "server-url" setting with any password masked.
std::string shownServer() { return ns::loggableURL(serverUrlSetting()); }

std::string shownHost() {
  const std::optional<ns::URL> url = ns::URL::URLWithString(serverUrlSetting());
  return url && !url->host().empty() ? url->host() : shownServer();
}

std::optional<int> httpStatusOfLoader(OAuthAPIRequestLoader* loader) {
  if (loader == nullptr || !loader->oauthResponse()) return std::nullopt;
  const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse();
  if (!response) return std::nullopt;
  return response->statusCode();
}

ZDLoginFailure failureOfError(int code) {
  switch (code) {
    case ns::URLErrorServerCertificateHasBadDate:
      return ZDLoginFailure::CertificateDate;
    case ns::URLErrorSecureConnectionFailed:
    case ns::URLErrorServerCertificateUntrusted:
      return ZDLoginFailure::UntrustedCertificate;
    case ns::URLErrorNotConnectedToInternet:
      return ZDLoginFailure::Offline;
    case ns::URLErrorCannotFindHost:
      return ZDLoginFailure::HostNotFound;
    case ns::URLErrorTimedOut:
    case ns::URLErrorCannotConnectToHost:
      return ZDLoginFailure::NoAnswer;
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

// What puts the cause right, for whoever reads the log: the setting to look at.
std::string settingHint(ZDLoginFailure cause) {
  const std::string server = "the \"server-url\" setting (--server-url) " + shownServer();
  switch (cause) {
    case ZDLoginFailure::UntrustedCertificate:
      return "the \"ca-file\" setting (--ca-file) must name the CA that signed the server's certificate, and "
             "the certificate must name the host of " +
             server;
    case ZDLoginFailure::CertificateDate:
      return "the certificate of " + server + " is out of its dates: the server's certificate or this "
             "device's clock is wrong";
    case ZDLoginFailure::Offline:
      return "no route to the host of " + server;
    case ZDLoginFailure::HostNotFound:
      return "the host name of " + server + " does not resolve";
    case ZDLoginFailure::NoAnswer:
    case ZDLoginFailure::ConnectionLost:
      return "no server answers at " + server;
    case ZDLoginFailure::Refused:
      return "the server at " + server + " does not take this game's key";
    default:
      return "from " + server;
  }
}

// What the failure callback got: the loader's error with its domain and code, or the reply's status,
// or what was wrong with the reply.
std::string failureDetail(const ns::Value& failure) {
  if (const std::string* reply = failure.string()) return *reply;
  ns::Ref<OAuthAPIRequestLoader> held = failure.objectAs<OAuthAPIRequestLoader>();
  OAuthAPIRequestLoader* loader = held.get();
  if (loader == nullptr) return "no request was sent";
  if (const std::optional<ns::Error>& error = loader->error()) {
    return ns::format("error %s %d: %s", error->domain.c_str(), error->code,
                      error->localizedDescription.c_str());
  }
  if (const std::optional<int> status = httpStatusOfLoader(loader)) {
    if (*status >= 200 && *status < 300) return ns::format("status %d, a reply without a usable login", *status);
    return ns::format("status %d", *status);
  }
  return "no reply";
}

}  // namespace

bool ZDIsCertificateProblem(int code) {
  return code == ns::URLErrorSecureConnectionFailed || code == ns::URLErrorServerCertificateHasBadDate ||
         code == ns::URLErrorServerCertificateUntrusted;
}

ZDLoginFailure ZDLoginFailureOf(const ns::Value& failure) {
  if (failure.string() != nullptr) return ZDLoginFailure::UnreadableReply;
  ns::Ref<OAuthAPIRequestLoader> held = failure.objectAs<OAuthAPIRequestLoader>();
  OAuthAPIRequestLoader* loader = held.get();
  if (loader == nullptr) return ZDLoginFailure::Other;
  if (const std::optional<ns::Error>& error = loader->error()) return failureOfError(error->code);
  const std::optional<int> status = httpStatusOfLoader(loader);
  if (!status) return ZDLoginFailure::Other;
  if (*status == 401 || *status == 403) return ZDLoginFailure::Refused;
  // A reply that came back as a success but held no usable login was not readable.
  if (*status >= 200 && *status < 300) return ZDLoginFailure::UnreadableReply;
  return ZDLoginFailure::ServerError;
}

ZDLoginFailure ZDUnreachableServerFailure() {
  ZDReachability* reachability = ZDReachability::Instance();
  return reachability != nullptr && reachability->isGameServerHostNotFound() ? ZDLoginFailure::HostNotFound
                                                                             : ZDLoginFailure::Offline;
}

std::string ZDLoginFailureText(ZDLoginFailure cause) {
  const std::string server = "The ZuraDuzav server at " + shownServer();
  switch (cause) {
    case ZDLoginFailure::Offline:
      return "You're offline. ZuraDuzav logs in when you are back online.";
    case ZDLoginFailure::HostNotFound:
      return "ZuraDuzav cannot find a server named " + shownHost() +
             ". Check the server address given with --server-url, then restart this application.";
    case ZDLoginFailure::NoAnswer:
      return server +
             " did not answer. Please restart this application once it can be reached, or name another server "
             "with --server-url.";
    case ZDLoginFailure::ConnectionLost:
      return server +
             " closed the connection before its answer was complete. Please restart this application to try "
             "again.";
    case ZDLoginFailure::UntrustedCertificate:
      return server +
             " has a certificate this game does not trust. The --ca-file setting must name the CA that signed "
             "it, and the certificate must name the host of --server-url. Restart this application once they "
             "do.";
    case ZDLoginFailure::CertificateDate:
      return server +
             " has a certificate that has expired or is not yet valid. Check your date & time settings, then "
             "restart this application.";
    case ZDLoginFailure::Refused:
      return server + " does not accept this game, so you are not logged in. You can play on without ZuraDuzav.";
    case ZDLoginFailure::ServerError:
      return server +
             " could not log you in because of a problem on the server. You can play on; ZuraDuzav tries "
             "again the next time this application starts.";
    case ZDLoginFailure::UnreadableReply:
      return server +
             " sent a reply this game cannot read. The fault is the server's, not this device's: you can play "
             "on, and ZuraDuzav tries again the next time this application starts.";
    case ZDLoginFailure::None:
    case ZDLoginFailure::Other:
      break;
  }
  return kLoginFailedNotice;
}

std::string ZDLoginFailureNoticeText(ZDLoginFailure cause) {
  switch (cause) {
    case ZDLoginFailure::Offline:
      return ZDLoginFailureText(cause);
    case ZDLoginFailure::HostNotFound:
      return "ZuraDuzav's server was not found. Check --server-url.";
    case ZDLoginFailure::NoAnswer:
      return "ZuraDuzav's server did not answer. Restart to try again.";
    case ZDLoginFailure::ConnectionLost:
      return "ZuraDuzav's server cut the connection. Restart to retry.";
    case ZDLoginFailure::UntrustedCertificate:
      return "ZuraDuzav's server is not trusted. Check --ca-file.";
    case ZDLoginFailure::CertificateDate:
      return ZuraDuzav::kCertificateDateNotice;
    case ZDLoginFailure::Refused:
      return "ZuraDuzav's server refused this game. Play on without it.";
    case ZDLoginFailure::ServerError:
      return "ZuraDuzav's server failed. Play on; it retries next start.";
    case ZDLoginFailure::UnreadableReply:
      return "ZuraDuzav's server sent a broken reply. Play on.";
    case ZDLoginFailure::None:
    case ZDLoginFailure::Other:
      break;
  }
  return kLoginFailedNotice;
}

void ZDLogLoginFailure(ZDLoginFailure cause, const ns::Value& failure, const std::string& told) {
  ZDLog("Login failed: %s [%s; %s]", told.c_str(), failureDetail(failure).c_str(), settingHint(cause).c_str());
}
