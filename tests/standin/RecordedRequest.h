// RecordedRequest: one request the service stand-in received, as StandinServer::requests() reads
// it back: the request as sent, the parameters and multipart parts in arrival order, the verdict
// of the OAuth signature check and the status it was answered with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

using NameValueList = std::vector<std::pair<std::string, std::string>>;

struct RecordedPart {
  std::optional<std::string> name;  // none for a part written without headers
  std::optional<std::string> filename;
  std::optional<std::string> contentType;
  NameValueList headers;
  std::string data;  // bytes
};

struct RecordedRequest {
  std::size_t index = 0;  // its number since the stand-in started (a clear does not reset it)
  std::string method;
  std::string target;  // path and query as on the request line
  std::string path;
  std::optional<std::string> query;  // text after the first "?"
  std::string signedUrl;             // the URL the signature base string was built over
  NameValueList headers;
  std::string body;          // bytes
  NameValueList parameters;  // text parameters, unescaped, from the query or the body
  std::vector<RecordedPart> parts;
  // "ok", "missing_signature", "unknown_consumer", "unknown_token", "unsupported_method",
  // "mismatch", "blob_signature_mismatch" or "malformed_body"
  std::string signatureOutcome;
  std::string signatureDetail;
  std::string baseString;  // empty when the check stopped before building it
  int replyStatus = 0;
  std::string replySource;  // "scripted", "route", "issuer", "verification" or "unscripted"
  std::string replyBody;    // bytes of a failure (status 400 up) as answered; otherwise empty
  bool disconnected = false;
  std::string transport;  // "http" (the service port) or "stomp" (piped over the presence port)
  // The user id of the account whose token signed it (StandinServer::setAccounts); none when no
  // account's token did.
  std::optional<std::string> account;
  // The service port's health it was answered under (StandinServer::setHealth): "up", "error",
  // "cut" or "empty".
  std::string health;

  // The first header of that name (case-insensitive), or none.
  std::optional<std::string> header(std::string_view name) const;
  // The first parameter of that name, or none.
  std::optional<std::string> parameter(std::string_view name) const;
};

}  // namespace standin
