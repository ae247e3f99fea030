// The URL loading system's error domain and codes, as callers test them (-1009 no connection: no
// route to the host, or no server configured; -1004 cannot connect, -999 cancelled, ...).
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

// An error of the URL domain with the given code and description.
inline Error URLError(URLErrorCode code, std::string description) {
  return Error{kURLErrorDomain, code, std::move(description)};
}

}  // namespace ns
