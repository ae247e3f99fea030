// FBSessionReply: the strict reading of a get-session reply.
#include "social/foundation/fbclient/FBSessionReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/ns/collections/Dictionary.h"

namespace {

// Turns a get-session reply into a session, or into nothing plus a reason. FBSessionReply::read
// takes the fields one at a time as text and hands the numeric ones to the helpers, which accept
// plain decimal digits only. The first field that fails ends the reading through refuse, so the
// reason names the earliest problem. No state is kept between calls.
bool isDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The field's text; null when it is absent or not text.
const std::string* textField(const ns::Dictionary& fields, const char* key) {
  const ns::Value* value = fields.find(key);
  return value != nullptr ? value->string() : nullptr;
}

std::optional<uint64_t> readUid(const std::string* text) {
  uint64_t uid = 0;
  // Signs, spaces and empty text are turned away here, before the conversion.
  if (text == nullptr || !isDigits(*text)) return std::nullopt;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), uid);
  // The value 18446744073709551616, one past the 64-bit maximum, comes back as out of range. Zero
  // is refused in any spelling, such as "000".
  if (error != std::errc() || end != text->data() + text->size() || uid == 0) return std::nullopt;
  return uid;
}

// Seconds since 1970: digits, optionally a point and more digits.
std::optional<double> readSeconds(const std::string* text) {
  if (text == nullptr) return std::nullopt;
  // Without a point, find gives npos and substr takes the whole text. "12.5" passes as "12" and
  // "5"; "12.", ".5" and "1.2.3" fail, and so do "1e9" and "inf", which from_chars alone would
  // accept.
  const std::size_t point = text->find('.');
  if (!isDigits(text->substr(0, point))) return std::nullopt;
  if (point != std::string::npos && !isDigits(text->substr(point + 1))) return std::nullopt;
  double seconds = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(seconds))
    return std::nullopt;
  return seconds;
}

std::optional<FBSessionReply> refuse(std::string* why, const char* reason) {
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

}  // namespace

std::optional<FBSessionReply> FBSessionReply::read(const ns::Value& reply, bool needsSecret,
                                                   const ns::Date& now, std::string* why) {
  const ns::Dictionary* fields = reply.dictionary();
  if (fields == nullptr) return refuse(why, "the reply holds no session fields");
  FBSessionReply session;
  const std::optional<uint64_t> uid = readUid(textField(*fields, "uid"));
  if (!uid) return refuse(why, "no user id");
  session.uid = *uid;
  const std::string* key = textField(*fields, "session_key");
  if (key == nullptr || key->empty()) return refuse(why, "no session key");
  session.sessionKey = *key;
  // An empty secret counts as absent, which matters only when needsSecret is set.
  if (const std::string* secret = textField(*fields, "secret"); secret != nullptr && !secret->empty()) {
    session.sessionSecret = *secret;
  } else if (needsSecret) {
    return refuse(why, "no session secret");
  }
  const std::optional<double> expires = readSeconds(textField(*fields, "expires"));
  if (!expires) return refuse(why, "no expiry");
  // Zero leaves expires unset, while a missing field was already refused above. An expiry equal to
  // now counts as expired.
  if (*expires != 0) {
    if (*expires <= now.timeIntervalSince1970()) return refuse(why, "the session has expired");
    session.expires = ns::Date(*expires);
  }
  return session;
}
