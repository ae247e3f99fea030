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

// An error of the URL domain with the given code and description.
inline Error URLError(URLErrorCode code, std::string description) {
  return Error{kURLErrorDomain, code, std::move(description)};
}

}  // namespace ns
