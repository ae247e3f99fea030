// EncodingAdditions: the text encoding of a reply, from the character set its response names.
#pragma once

#include "platform/ns/net/URLResponse.h"
#include "platform/ns/strings/StringEncoding.h"

namespace EncodingAdditions {

// The encoding of the response's "charset"; UTF-8 when it names none or one the platform does not know.
ns::StringEncoding encoding(const ns::URLResponse& response);

}  // namespace EncodingAdditions
