// FBSessionReply: the session a get-session reply grants, read strictly. The reply's dictionary must
// hold "uid" (decimal digits, not 0, within 64 bits), "session_key" (non-empty text), "secret"
// (non-empty text; needed only when the session has no API secret to sign with) and "expires"
// (seconds since 1970 in decimal, 0 for no expiry, otherwise later than now). Anything else gives
// nothing: a session that cannot be used is never begun. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/time/Date.h"

struct FBSessionReply {
  uint64_t uid = 0;
  std::string sessionKey;
  std::optional<std::string> sessionSecret;
  std::optional<ns::Date> expires;  // none: no expiry

  // The session in `reply`, or nothing (with the reason in *why) when it is not usable at `now`.
  static std::optional<FBSessionReply> read(const ns::Value& reply, bool needsSecret, const ns::Date& now,
                                            std::string* why);
};
