// ns::HTTPStatusError: the error of a reply whose HTTP status alone refused a request, described as
// a player reads it, with no status number (the log keeps the number): whether trying again can
// help, and what to do. Its code is URLErrorBadServerResponse.
//
//   404, 405, 410, 501         the server does not offer what was asked: trying again will not help
//   401, 403                   the server does not allow it
//   408, 429, 5xx              the server ran into a problem: try again later
//   any other 4xx              refused without a reason
//   any other status           an answer the client cannot read: try again later
#pragma once

#include "platform/ns/objects/Error.h"

namespace ns {

Error HTTPStatusError(int status);

// Whether the status says the server does not offer what was asked (404, 405, 410, 501): asking
// again cannot help.
bool HTTPStatusSaysNotOffered(int status);

}  // namespace ns
