// plat::canonicalHost: one host however it is spelt, the one reading every part of the client uses
// to tell which server a URL or a setting names. It reads a host as the URL standard's host parser
// reads a special URL's (http, https): an IPv4 address in any of its forms (decimal, octal "0177",
// hexadecimal "0x7f", fewer than four parts as in "127.1") becomes four decimal parts; an IPv6
// address in brackets is written compressed as that standard's serializer writes it ("[0:0::0001]"
// is "[::1]"); a name is percent-decoded and put in ASCII lower case, and when it then ends in a
// number it is read as an IPv4 address. Two readings of its own beside the standard's: a name's final
// dot goes ("localhost." is "localhost"), as the name look-up and TLS take the two alike; and an
// IPv6 zone, written "%25" and a name after the address as URLs write it, is kept as written, since
// interface names are case-sensitive. Pure: any thread.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// A host as read: its canonical text, or why it is no host.
struct CanonicalHost {
  // The canonical text: "127.0.0.1", "[::1]", "[fe80::1%25eth0]", "localhost"; "" when refused.
  std::string text;
  // Why the host was refused, in words that complete "the host ..." ("has an unclosed \"[\""); ""
  // when it was read.
  std::string problem;

  explicit operator bool() const { return problem.empty(); }
};

// Reads `host` as a URL's authority writes it (percent-escapes kept, an IPv6 address in brackets).
// Refused: an empty host, a bracket left open or a stray one, an IPv4 or IPv6 address that does not
// parse, a name holding a character no host may hold (space, controls, "#", "%" once decoded, "/",
// ":", "<", ">", "?", "@", "[", "\", "]", "^", "|") and a name of other than ASCII characters (its
// "xn--" form is read).
CanonicalHost canonicalHost(std::string_view host);

}  // namespace plat
