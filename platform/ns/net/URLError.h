// The URL loading system's error domain and codes, as callers test them (-1009 no connection: no
// network, or no server configured; -1004 cannot connect: nothing answered at the server's address;
// -1003 no such host name; -999 cancelled, ...).
#pragma once

#include <string>

#include "platform/ns/objects/Error.h"

namespace ns {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";

enum URLErrorCode : int {
  URLErrorCancelled = -999,
  URLErrorBadURL = -1000,
  URLErrorTimedOut = -1001,
  URLErrorUnsupportedURL = -1002,
  URLErrorCannotFindHost = -1003,
  URLErrorCannotConnectToHost = -1004,
  URLErrorNetworkConnectionLost = -1005,
  URLErrorDNSLookupFailed = -1006,  // no name server answered
  URLErrorHTTPTooManyRedirects = -1007,
  URLErrorNotConnectedToInternet = -1009,
  URLErrorBadServerResponse = -1011,
  URLErrorUserCancelledAuthentication = -1012,
  URLErrorUserAuthenticationRequired = -1013,
  URLErrorRequiresSecureConnection = -1022,  // sent on from https to a URL that is not https
  URLErrorDataLengthExceedsMaximum = -1103,
  URLErrorSecureConnectionFailed = -1200,
  URLErrorServerCertificateHasBadDate = -1201,  // expired or not yet valid
  URLErrorServerCertificateUntrusted = -1202,
};

// Facts a URL error may carry (Error::userInfo).
// The host a request asked for; with the names below.
inline constexpr const char* kURLErrorFailingHostKey = "FailingHost";
// A certificate made for another host than the one asked (URLErrorServerCertificateUntrusted): the
// names it was made for, separated by ", ".
inline constexpr const char* kURLErrorCertificateNamesKey = "CertificateNames";
// The server answered a secure connection in something else than TLS (plain HTTP on the port of an
// https URL): URLErrorSecureConnectionFailed, with the value "yes".
inline constexpr const char* kURLErrorServerSpeaksNoTLSKey = "ServerSpeaksNoTLS";

// The proxy a failure of the proxy itself names (its look-up, its connect, its refusal to go on, its
// silence): "host:port", and the environment variable that named it ("https_proxy"). A failure past
// the proxy carries neither.
inline constexpr const char* kURLErrorProxyKey = "Proxy";
inline constexpr const char* kURLErrorProxyVariableKey = "ProxyVariable";
// The status a proxy answered when it would not open the way to the server (a CONNECT refused).
inline constexpr const char* kURLErrorProxyStatusKey = "ProxyStatus";
// Where a server sent a request on to that was not followed (URLErrorRequiresSecureConnection): the
// URL, as the server wrote it, resolved.
inline constexpr const char* kURLErrorRedirectTargetKey = "RedirectTarget";
// A certificate out of its dates (URLErrorServerCertificateHasBadDate): "expired" or "not yet valid".
inline constexpr const char* kURLErrorCertificateDatesKey = "CertificateDates";

// No server is configured: the request named a placeholder host and was never sent
// (URLErrorNotConnectedToInternet), with the value "yes".
inline constexpr const char* kURLErrorNoServerConfiguredKey = "NoServerConfigured";

// An error of the URL domain with the given code and description.
inline Error URLError(URLErrorCode code, std::string description) {
  return Error{kURLErrorDomain, code, std::move(description)};
}

}  // namespace ns
