// ZDStringUtility: the escaping of HTTP parameter text. Callers that must make a text one opaque
// parameter value escape it with convertToValidParameter (the nested query writer does not: it takes
// values as they are and leaves escaping to the request road); display texts that arrive escaped are
// read back with convertFromValidParameter. Texts are UTF-8 and are escaped byte by byte.
#pragma once

#include <string>
#include <string_view>

class ZDStringUtility {
 public:
  // Percent-escapes every byte except ASCII letters, digits, '-' and '_' as "%XX" with upper-case
  // hexadecimal digits: all that a URL cannot carry plain, and also the URL's own punctuation
  // (!@#$%^&*()+=\][{}|';:"/.,<>?`~ and space), so that the text stays one opaque parameter value.
  static std::string convertToValidParameter(std::string_view text);

  // Replaces every "%XX" escape (hexadecimal digits of either case) with the byte it stands for. A
  // '%' that is not followed by two hexadecimal digits is no escape and is kept as it is.
  static std::string convertFromValidParameter(std::string_view text);
};
