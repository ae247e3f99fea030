// A refusal by HTTP status, in a player's words.
#include "platform/ns/net/HTTPStatusError.h"

#include "platform/ns/net/URLError.h"

namespace ns {

HTTPStatusMeaning HTTPStatusMeaningOf(int status) {
  if (status == 404 || status == 405 || status == 410 || status == 501) return HTTPStatusMeaning::NotOffered;
  if (status == 401 || status == 403) return HTTPStatusMeaning::NotAllowed;
  if (status == 408) return HTTPStatusMeaning::TimedOut;
  if (status == 429 || status == 503) return HTTPStatusMeaning::Busy;
  if (status >= 500 && status <= 599) return HTTPStatusMeaning::ServerTrouble;
  if (status >= 400 && status <= 499) return HTTPStatusMeaning::RefusedWithoutReason;
  return HTTPStatusMeaning::Unreadable;
}

Error HTTPStatusError(int status) {
  switch (HTTPStatusMeaningOf(status)) {
    case HTTPStatusMeaning::NotOffered:
      return URLError(URLErrorBadServerResponse,
                      "The server does not offer this, so trying again will not help.");
    case HTTPStatusMeaning::NotAllowed:
      return URLError(URLErrorBadServerResponse, "The server does not allow this.");
    case HTTPStatusMeaning::TimedOut:
      return URLError(URLErrorBadServerResponse,
                      "The server stopped waiting for the request. Please try again.");
    case HTTPStatusMeaning::Busy:
      return URLError(URLErrorBadServerResponse, "The server is busy. Please try again later.");
    case HTTPStatusMeaning::ServerTrouble:
      return URLError(URLErrorBadServerResponse, "The server ran into a problem. Please try again later.");
    case HTTPStatusMeaning::RefusedWithoutReason:
      return URLError(URLErrorBadServerResponse, "The server refused this without giving a reason.");
    case HTTPStatusMeaning::Unreadable:
      break;
  }
  return URLError(URLErrorBadServerResponse,
                  "The server's answer could not be read. Please try again later.");
}

}  // namespace ns
