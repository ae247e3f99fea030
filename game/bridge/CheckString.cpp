// The check string's masking and its byte-per-character text form.
#include "game/bridge/CheckString.h"

#include <cstring>

#include "engine/VyrCore/common/VyrCrypt.h"

namespace check_string {

// Makes the two text forms of a check string. MaskDigest cuts at the first zero, so digest "5a"
// under key "xa" leaves one byte, as 'a' XOR 'a' is 0.
VyrString MaskDigest(const VyrString& digest, const char* key) {
  VyrString masked = digest;
  VyrCrypt::XorEncrypt(key, masked.data(), static_cast<int>(masked.size()));
  return VyrString(masked.c_str(), std::strlen(masked.c_str()));
}

VyrString BytesAsText(const VyrString& bytes) {
  VyrString text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      text.push_back(static_cast<char>(code));
    } else {
      // The top two bits go in the lead byte, the low six in the second: 0xE9 becomes 0xC3 0xA9.
      text.push_back(static_cast<char>(0xC0 | (code >> 6)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return text;
}

}  // namespace check_string
