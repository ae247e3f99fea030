// ZDStompFraming: the byte rules of STOMP frames shared by the client that writes them and the reader
// that cuts them from a stream: the protocol versions, the header escapes each version defines, and
// the encoding of one outgoing frame.
//
// Escapes (1.1: "\\" "\n" "\c"; 1.2 adds "\r") apply to header names and values of every frame but
// CONNECT and CONNECTED, which stay raw so that a 1.0 peer can read them; 1.0 has none. A frame with
// a body carries its exact length in "content-length" and ends with the body and one zero byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"

namespace ZDStompFraming {

enum class Version { V1_0, V1_1, V1_2 };

// The version a CONNECTED frame's "version" header names; 1.0 when absent or unknown.
Version versionNamed(std::string_view name);

// Whether the command's headers are escaped under the version.
bool escapesHeaders(Version version, std::string_view command);

// The text with the version's escapes applied.
std::string escapeHeader(Version version, std::string_view text);
// The text with the version's escapes undone; nothing for an escape the version does not define
// (a fatal protocol error).
std::optional<std::string> unescapeHeader(Version version, std::string_view text);

// One frame: "COMMAND\n", a "name:value\n" line per header in the dictionary's order (escaped as the
// version and command require), "content-length" when there is a body (replacing one given), "\n",
// the body, and a zero byte.
std::string encodeFrame(Version version, std::string_view command, const ns::Dictionary* headers,
                        const std::optional<std::string>& body);

}  // namespace ZDStompFraming
