// A refusal by HTTP status, in a player's words.
#include "platform/ns/net/HTTPStatusError.h"

#include "platform/ns/net/URLError.h"

namespace ns {

Error HTTPStatusError(int status) {
  const char* description = "The server's answer could not be read. Please try again later.";
  if (HTTPStatusSaysNotOffered(status)) {
    description = "The server does not offer this, so trying again will not help.";
  } else if (status == 401 || status == 403) {
    description = "The server does not allow this.";
  } else if (status == 408 || status == 429 || (status >= 500 && status <= 599)) {
    description = "The server ran into a problem. Please try again later.";
  } else if (status >= 400 && status <= 499) {
    description = "The server refused this without giving a reason.";
  }
  return URLError(URLErrorBadServerResponse, description);
}

bool HTTPStatusSaysNotOffered(int status) {
  return status == 404 || status == 405 || status == 410 || status == 501;
}

}  // namespace ns
