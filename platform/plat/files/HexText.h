// plat::hexText and friends: bytes as lower-case hexadecimal text and back, for files that keep
// binary values in text (the keychain, stored property lists) and for percent escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Two lower-case hexadecimal digits per byte.
std::string hexText(std::string_view bytes);

// The bytes of hexadecimal text (digits of either case); nothing when the text has an odd length or
// a character that is no hexadecimal digit.
std::optional<std::string> bytesFromHexText(std::string_view text);

// The value of one hexadecimal digit of either case (0 to 15); -1 for any other character.
int hexDigitValue(char c);

// The text with every percent escape ("%" and two hexadecimal digits) decoded to its byte; a "%"
// without two such digits after it stays as written.
std::string percentDecoded(std::string_view text);

}  // namespace plat
