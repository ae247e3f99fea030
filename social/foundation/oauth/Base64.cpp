// Base64 encoder with 72-character lines.
#include "social/foundation/oauth/Base64.h"

namespace oauth {

namespace {

// Encodes bytes as Base64 in lines of 72 characters, each full line followed by CR LF, the last
// one included. The size function and the encoder must agree on this layout, since the encoder
// checks the buffer once and then writes unchecked.
constexpr char kBase64EncodeTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kGroupsPerLine = 18;  // 72 characters
constexpr std::size_t kLineWithBreak = kGroupsPerLine * 4 + 2;

}  // namespace

// For 55 bytes there are 19 groups: one full line of 74 and one group of 4, 78 in all.
std::size_t EstimateBas64EncodedDataSize(std::size_t len) {
  const std::size_t groups = len / 3 + (len % 3 != 0 ? 1 : 0);
  return (groups % kGroupsPerLine) * 4 + (groups / kGroupsPerLine) * kLineWithBreak;
}

// outLen brings the buffer's capacity and returns the size written; on false it is unchanged. No
// terminating null is added.
bool Base64EncodeData(const void* data, std::size_t len, char* out, std::size_t* outLen) {
  const std::size_t size = EstimateBas64EncodedDataSize(len);
  if (*outLen < size) return false;
  *outLen = size;

  const auto* in = static_cast<const unsigned char*>(data);
  std::size_t groupsOnLine = 0;
  for (std::size_t i = 0; i < len; i += 3) {
    // Missing bytes count as 0 and their characters become '=': the single byte 0x41 gives "QQ==".
    const std::size_t remaining = len - i;
    const unsigned first = in[i];
    const unsigned second = remaining > 1 ? in[i + 1] : 0;
    const unsigned third = remaining > 2 ? in[i + 2] : 0;
    *out++ = kBase64EncodeTable[first >> 2];
    *out++ = kBase64EncodeTable[((first & 0x03) << 4) | (second >> 4)];
    *out++ = remaining > 1 ? kBase64EncodeTable[((second & 0x0F) << 2) | (third >> 6)] : '=';
    *out++ = remaining > 2 ? kBase64EncodeTable[third & 0x3F] : '=';
    if (++groupsOnLine == kGroupsPerLine) {
      *out++ = '\r';
      *out++ = '\n';
      groupsOnLine = 0;
    }
  }
  return true;
}

}  // namespace oauth
