// Percent-escaping of text for URLs and HTTP parameters: every byte the caller's rule does not keep
// becomes "%" and two upper-case hexadecimal digits. Each caller supplies its own set of kept bytes.
#pragma once

#include <string>
#include <string_view>

namespace ns {

// stays(byte) answers whether the byte is written as it is.
std::string percentEscape(std::string_view text, bool (*stays)(unsigned char byte));

}  // namespace ns
