// Base64 encoding (standard alphabet, "=" padding) of the OAuth signature, into the caller's
// buffer. Output lines hold 72 characters and each full line ends in CR LF; the output is not
// NUL-terminated. No allocation.
#pragma once

#include <cstddef>

namespace oauth {

// The exact number of characters Base64EncodeData writes for len input bytes, line breaks included:
// with q = ceil(len / 3) groups, (q mod 18) * 4 + (q div 18) * 74.
std::size_t EstimateBas64EncodedDataSize(std::size_t len);

// Encodes len bytes of data into out, whose capacity is *outLen. When the capacity is smaller than
// EstimateBas64EncodedDataSize(len) returns false and writes nothing (not even *outLen); otherwise
// sets *outLen to that size, writes that many characters and returns true.
bool Base64EncodeData(const void* data, std::size_t len, char* out, std::size_t* outLen);

}  // namespace oauth
