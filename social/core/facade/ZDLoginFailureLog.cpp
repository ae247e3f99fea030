// What a failed login logs.
#include "social/core/facade/ZDLoginFailureLog.h"

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URLError.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

bool ZDIsCertificateProblem(int code) {
  return code == ns::URLErrorSecureConnectionFailed || code == ns::URLErrorServerCertificateHasBadDate ||
         code == ns::URLErrorServerCertificateUntrusted;
}

bool ZDIsOffline(int code) { return code == ns::URLErrorNotConnectedToInternet; }

bool ZDIsServerUnreachable(int code) {
  return code == ns::URLErrorTimedOut || code == ns::URLErrorCannotFindHost ||
         code == ns::URLErrorCannotConnectToHost || code == ns::URLErrorNetworkConnectionLost;
}

ZDLoginFailure ZDLoginFailureOf(OAuthAPIRequestLoader* loader) {
  if (loader == nullptr) return ZDLoginFailure::Other;
  if (const std::optional<ns::Error>& error = loader->error()) {
    if (error->code == ns::URLErrorServerCertificateHasBadDate) return ZDLoginFailure::CertificateDate;
    if (ZDIsCertificateProblem(error->code)) return ZDLoginFailure::UntrustedCertificate;
    if (ZDIsOffline(error->code)) return ZDLoginFailure::Offline;
    if (ZDIsServerUnreachable(error->code)) return ZDLoginFailure::Unreachable;
    return ZDLoginFailure::Other;
  }
  const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse();
  const int status = response ? response->statusCode() : 0;
  if (status == 401 || status == 403) return ZDLoginFailure::Refused;
  if (status >= 500 && status < 600) return ZDLoginFailure::ServerError;
  return ZDLoginFailure::Other;
}

void ZDLogLoginFailure(OAuthAPIRequestLoader* loader, const char* serverUrl) {
  const std::string shownUrl = ns::loggableURL(serverUrl);
  const char* shown = shownUrl.c_str();
  if (loader == nullptr) {
    ZDLog("Login failed without a usable reply from the \"server-url\" setting (--server-url) %s", shown);
    return;
  }
  if (const std::optional<ns::Error>& error = loader->error()) {
    if (ZDIsCertificateProblem(error->code)) {
      ZDLog(
          "Login failed: %s (%d). The \"ca-file\" setting (--ca-file) must name the CA that signed the "
          "server's "
          "certificate, and the certificate must name the host of the \"server-url\" setting (--server-url) "
          "%s",
          error->localizedDescription.c_str(), error->code, shown);
    } else if (ZDIsOffline(error->code) || ZDIsServerUnreachable(error->code)) {
      ZDLog("Login failed: %s (%d). No server answers at the \"server-url\" setting (--server-url) %s",
            error->localizedDescription.c_str(), error->code, shown);
    } else {
      ZDLog("Login failed: %s (%d) from the \"server-url\" setting (--server-url) %s",
            error->localizedDescription.c_str(), error->code, shown);
    }
    return;
  }
  const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse();
  const int status = response ? response->statusCode() : 0;
  if (status == 401 || status == 403) {
    ZDLog(
        "Login refused with status %d: the server at the \"server-url\" setting (--server-url) %s does not "
        "take "
        "this game's key",
        status, shown);
  } else {
    ZDLog("Login failed with status %d from the \"server-url\" setting (--server-url) %s", status, shown);
  }
}
