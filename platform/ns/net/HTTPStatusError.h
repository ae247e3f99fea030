// ns::HTTPStatusMeaningOf and ns::HTTPStatusError: what a reply's HTTP status alone says when it
// refused a request (the one reading of statuses, for the login and every other request), and the
// error of such a reply, described as a player reads it, with no status number (the log keeps the
// number): whether trying again can help, and what to do. Its code is URLErrorBadServerResponse.
//
//   404, 405, 410, 501         NotOffered: the server does not offer what was asked: trying again will
//                              not help
//   401, 403                   NotAllowed: the server does not allow it
//   408                        TimedOut: the server gave up waiting for the request: try again
//   429, 503                   Busy: the server asks to be asked later (its Retry-After, when it
//                              sends one, says when: ns::retryAfterSeconds)
//   any other 5xx              ServerTrouble: the server ran into a problem: try again later
//   any other 4xx              RefusedWithoutReason
//   any other status           Unreadable: an answer the client cannot read: try again later
#pragma once

#include "platform/ns/objects/Error.h"

namespace ns {

enum class HTTPStatusMeaning {
  NotOffered,
  NotAllowed,
  TimedOut,
  Busy,
  ServerTrouble,
  RefusedWithoutReason,
  Unreadable
};

HTTPStatusMeaning HTTPStatusMeaningOf(int status);

Error HTTPStatusError(int status);

}  // namespace ns
