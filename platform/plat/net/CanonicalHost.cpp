// The host parser: IPv4 and IPv6 addresses and names, each read and written one way.
#include "platform/plat/net/CanonicalHost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/plat/files/HexText.h"

namespace plat {
namespace {

using IPv6Address = std::array<uint16_t, 8>;

// Above any value an IPv4 part may take: a longer number stops growing here.
constexpr uint64_t kTooLarge = uint64_t{1} << 33;

CanonicalHost refusedHost(std::string problem) { return CanonicalHost{"", std::move(problem)}; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one empty part, so
// callers may use back() on any result.
std::vector<std::string_view> splitOnDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// One part of an IPv4 address: decimal, octal after "0", hexadecimal after "0x"; "0x" alone is 0.
std::optional<uint64_t> ipv4Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int radix = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    radix = 16;
  } else if (text.size() >= 2 && text[0] == '0') {
    // After the prefix is dropped, the radix test below refuses digits too large for it, so "08"
    // is no number.
    text.remove_prefix(1);
    radix = 8;
  }
  uint64_t value = 0;
  for (char c : text) {
    const int digit = hexDigitValue(c);
    if (digit < 0 || digit >= radix) return std::nullopt;
    // Capping at each digit keeps the product within 64 bits however long the text is, and the
    // capped value stays above every limit ipv4Host tests, so a huge number cannot wrap round into
    // a valid address.
    value = std::min(value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit), kTooLarge);
  }
  return value;
}

// Whether a name is to be read as an IPv4 address: its last label (before a final dot) is a number.
bool endsInANumber(std::string_view name) {
  std::vector<std::string_view> parts = splitOnDots(name);
  if (parts.back().empty()) {
    // Only an empty name splits into a single empty part; otherwise the empty part comes from a
    // final dot and the label before it decides.
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty() && std::all_of(last.begin(), last.end(), isDigit)) return true;
  return ipv4Number(last).has_value();
}

// Reads one to four numbers. Each but the last is one byte from the top, and the last fills all
// the bytes that remain.
CanonicalHost ipv4Host(std::string_view name) {
  std::vector<std::string_view> parts = splitOnDots(name);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return refusedHost("has more than four parts in its IPv4 address");
  std::vector<uint64_t> numbers;
  for (std::string_view part : parts) {
    const std::optional<uint64_t> number = ipv4Number(part);
    if (!number)
      return refusedHost("has \"" + std::string(part) + "\" in its IPv4 address, which is no number");
    numbers.push_back(*number);
  }
  for (std::size_t at = 0; at + 1 < numbers.size(); ++at) {
    if (numbers[at] > 255) return refusedHost("has a part above 255 in its IPv4 address");
  }
  const uint64_t last = numbers.back();
  // With n parts the last has 5 - n bytes: one part may go up to 2^32 - 1, while in "127.1" the 1
  // must be below 2^24.
  if (last >= uint64_t{1} << (8 * (5 - numbers.size())))
    return refusedHost("has an IPv4 address out of range");
  uint64_t address = last;
  for (std::size_t at = 0; at + 1 < numbers.size(); ++at) address += numbers[at] << (8 * (3 - at));
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    text += std::to_string((address >> shift) & 0xff);
    if (shift > 0) text += '.';
  }
  return CanonicalHost{text, ""};
}

// The URL standard's IPv6 parser, an embedded IPv4 address in the last 32 bits included.
std::optional<IPv6Address> parseIPv6(std::string_view text) {
  IPv6Address address{};
  std::size_t piece = 0;
  std::optional<std::size_t> compress;
  std::size_t at = 0;
  // Gives a NUL past the end, which is no digit, colon or dot, so the tests below can look ahead
  // without checking the length.
  const auto current = [&] { return at < text.size() ? text[at] : '\0'; };
  if (current() == ':') {
    if (text.substr(at, 2) != "::") return std::nullopt;
    at += 2;
    // The "::" uses up a piece itself, so it stands for at least one zero piece; compress is the
    // index of the piece after it.
    compress = ++piece;
  }
  while (at < text.size()) {
    if (piece == 8) return std::nullopt;
    if (current() == ':') {
      // A second "::" would leave the lengths of the two zero runs undecided.
      if (compress) return std::nullopt;
      ++at;
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && hexDigitValue(current()) >= 0) {
      value = value * 16 + static_cast<unsigned>(hexDigitValue(current()));
      ++at;
      ++length;
    }
    if (current() == '.') {
      // An embedded IPv4 address fills two pieces, so it can start at piece 6 at the latest, and
      // it needs a digit before its first dot.
      if (length == 0 || piece > 6) return std::nullopt;
      // Goes back over the digits just read as hexadecimal, to read them again as decimal.
      at -= length;
      int numbersSeen = 0;
      while (at < text.size()) {
        if (numbersSeen > 0) {
          if (current() != '.' || numbersSeen >= 4) return std::nullopt;
          ++at;
        }
        if (!isDigit(current())) return std::nullopt;
        std::optional<unsigned> part;
        while (isDigit(current())) {
          const unsigned digit = static_cast<unsigned>(current() - '0');
          // The part so far is 0 and another digit follows: "0" is accepted, "01" is not.
          if (part == 0u) return std::nullopt;  // no leading zero
          part = part ? *part * 10 + digit : digit;
          if (*part > 255) return std::nullopt;
          ++at;
        }
        // Two numbers share a piece, high byte first: 127 and then 0 make 0x7f00, and the piece
        // index moves on after the second and the fourth.
        address[piece] = static_cast<uint16_t>(address[piece] * 0x100 + *part);
        if (++numbersSeen % 2 == 0) ++piece;
      }
      if (numbersSeen != 4) return std::nullopt;
      break;
    }
    if (current() == ':') {
      ++at;
      // A single colon may not end the address. In "1::" the second colon is still to be read, and
      // the next pass takes it as the compression.
      if (at == text.size()) return std::nullopt;
    } else if (at < text.size()) {
      return std::nullopt;
    }
    address[piece++] = static_cast<uint16_t>(value);
  }
  if (compress) {
    // Moves the pieces read after "::" to the end, last one first, leaving the zeros between.
    // "1::2" is read as pieces 0 and 2 with compress at 2; one swap exchanges pieces 2 and 7.
    std::size_t swaps = piece - *compress;
    for (piece = 7; piece != 0 && swaps > 0; --piece, --swaps)
      std::swap(address[piece], address[*compress + swaps - 1]);
  } else if (piece != 8) {
    return std::nullopt;
  }
  return address;
}

// The URL standard's IPv6 serializer: lower-case hexadecimal, the first longest run of two or more
// zero pieces written "::".
std::string serializeIPv6(const IPv6Address& address) {
  std::optional<std::size_t> compress;
  // Starting at 1 keeps a lone zero piece from being compressed, and the strict comparison below
  // keeps the first of equally long runs.
  std::size_t longest = 1;
  for (std::size_t start = 0; start < 8;) {
    std::size_t end = start;
    while (end < 8 && address[end] == 0) ++end;
    if (end - start > longest) {
      longest = end - start;
      compress = start;
    }
    start = end == start ? start + 1 : end;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t piece = 0; piece < 8; ++piece) {
    if (compress && piece >= *compress && piece < *compress + longest) {
      // The piece before the run has already written its own colon, so one more completes the
      // "::"; at the start of the address both are needed.
      if (piece == *compress) text += piece == 0 ? "::" : ":";
      continue;
    }
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const int digit = (address[piece] >> shift) & 0xf;
      // Skips leading zeros but always writes the last digit: 0x0010 becomes "10" and 0 becomes
      // "0".
      if (digit != 0 || started || shift == 0) {
        text += kHex[digit];
        started = true;
      }
    }
    if (piece != 7) text += ':';
  }
  return text;
}

// A zone as a URL writes it after "%25": unreserved characters and escapes.
bool isZone(std::string_view zone) {
  if (zone.empty()) return false;
  for (std::size_t at = 0; at < zone.size(); ++at) {
    const char c = zone[at];
    if (c == '%') {
      // Both digits of an escape must lie within the zone, so "a%4" is refused.
      if (at + 2 >= zone.size() || hexDigitValue(zone[at + 1]) < 0 || hexDigitValue(zone[at + 2]) < 0)
        return false;
      at += 2;
    } else if (!isLetterOrDigit(c) && std::string_view("-._~").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

CanonicalHost ipv6Host(std::string_view bracketed) {
  const std::size_t close = bracketed.find(']');
  if (close == std::string_view::npos) return refusedHost("has an unclosed \"[\"");
  // The first "]" must be the last character, so a port left on the host, as in "[::1]:80", is
  // refused.
  if (close + 1 != bracketed.size()) return refusedHost("has text after its \"]\"");
  std::string_view inside = bracketed.substr(1, bracketed.size() - 2);
  std::string_view zone;
  if (const std::size_t percent = inside.find('%'); percent != std::string_view::npos) {
    // The zone keeps its "%25", so it can be put back unchanged after the rewritten address.
    zone = inside.substr(percent);
    inside = inside.substr(0, percent);
    if (!zone.starts_with("%25") || !isZone(zone.substr(3)))
      return refusedHost("has an IPv6 zone that is not \"%25\" and a name");
  }
  const std::optional<IPv6Address> address = parseIPv6(inside);
  if (!address)
    return refusedHost("has \"" + std::string(inside) + "\" in brackets, which is no IPv6 address");
  return CanonicalHost{"[" + serializeIPv6(*address) + std::string(zone) + "]", ""};
}

// Characters no name may hold once decoded: the URL standard's forbidden domain code points.
bool isForbiddenInName(unsigned char c) {
  return c <= 0x20 || c == 0x7f ||
         std::string_view("#%/:<>?@[\\]^|").find(static_cast<char>(c)) != std::string_view::npos;
}

// The character as a reason may quote it: a control or space as its escape.
std::string quoted(unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (c > 0x20 && c != 0x7f) return std::string("\"") + static_cast<char>(c) + "\"";
  return std::string("%") + kHex[c >> 4] + kHex[c & 0xf];
}

}  // namespace

// Brackets choose the IPv6 reader before any decoding. All other hosts are decoded first, and the
// checks run on the result, so an escaped "/" is refused like a plain one and "%3127.1" is read as
// "127.1".
CanonicalHost canonicalHost(std::string_view host) {
  if (host.empty()) return refusedHost("is empty");
  if (host.front() == '[') return ipv6Host(host);
  std::string name = percentDecoded(host);
  // By reference, since the loop also lowers the letters in place.
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return refusedHost("is not ASCII: write a name of other letters in its \"xn--\" form");
    if (isForbiddenInName(byte))
      return refusedHost("holds " + quoted(byte) + ", which no host name may hold");
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (endsInANumber(name)) return ipv4Host(name);
  if (name.ends_with('.')) name.pop_back();
  // Checked again because the name "." is empty once its dot is gone.
  if (name.empty()) return refusedHost("is empty");
  return CanonicalHost{name, ""};
}

}  // namespace plat
