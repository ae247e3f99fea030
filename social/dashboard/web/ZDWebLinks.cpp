// Reading "zuraduzav" links and escaping values for page script and markup.
#include "social/dashboard/web/ZDWebLinks.h"

#include <cstdio>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URLOrigin.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"

namespace ZDWebLinks {
namespace {

// Gives one piece more than there are separators, empty pieces included: "a&&b" split at '&' gives
// "a", "" and "b", and an empty text gives one empty piece. The callers read the first piece
// without a check because of this.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    pieces.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that held the sought text would
  // not be replaced again. The sought text must not be empty, or the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string settingText(const char* key) {
  const ZDSettings* settings = ZDSettings::Instance();
  return settings != nullptr ? settings->getSetting(key).stringValue() : std::string();
}

}  // namespace

bool isZuraDuzavLink(const ns::URL& url) { return url.hasScheme(kScheme); }

std::optional<PageLink> readPageLink(const ns::URL& url) {
  const std::string& text = url.absoluteString();
  // Were there no colon, npos + 1 would wrap to 0 and the whole text would be taken.
  // "zuraduzav:open?7&8" gives the action "open" with the arguments "7" and "8"; "zuraduzav:open?"
  // gives one empty argument, not an absent list.
  const std::string_view specifier = std::string_view(text).substr(text.find(':') + 1);
  const std::vector<std::string> parts = split(specifier, '?');
  if (parts.size() > 2) return std::nullopt;
  PageLink link{parts[0], std::nullopt};
  if (parts.size() == 2) link.arguments = split(parts[1], '&');
  return link;
}

std::optional<ns::Dictionary> optionsForAction(const ns::URL& url) {
  const std::optional<std::string> query = url.query();
  if (!query) return std::nullopt;
  ns::Dictionary options;
  for (const std::string& piece : split(replacedAll(*query, "%20", " "), '&')) {
    const std::vector<std::string> parts = split(piece, '=');
    options.setObject(parts.size() > 1 ? parts[1] : std::string(), parts[0]);
  }
  return options;
}

bool isFromService(const std::optional<ns::URL>& page) {
  if (!page) return false;
  const std::optional<ns::URL> service = ns::URL::URLWithString(settingText("server-url"));
  // When "server-url" cannot be read as a URL, no page counts as the service's, and mayAct then
  // refuses every link.
  return service && ns::isSameOrigin(*page, *service);
}

bool mayAct(const ns::URL& link, const std::optional<ns::URL>& document) {
  if (isFromService(document)) return true;
  ZDLog("A page not from the service asked for %s; ignored", ns::loggableURL(link).c_str());
  return false;
}

bool hasHostOfSetting(const ns::URL& url, const char* settingKey) {
  // Both hosts as ns::URLOrigin reads them: "Store.Example." is "store.example".
  const std::optional<ns::URLOrigin> link = ns::URLOrigin::of(url);
  // The setting holds a bare host, so it is wrapped into a URL to be read by the same rules as the
  // link. Only the hosts are compared: the link's scheme and port do not matter.
  const std::optional<ns::URLOrigin> setting =
      ns::URLOrigin::ofText("https://" + settingText(settingKey) + "/");
  return link && setting && link->host() == setting->host();
}

std::string scriptStringLiteral(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    // The byte is compared unsigned: where char is signed, 0xE2 would be negative and would pass
    // for a control character below.
    const auto c = static_cast<unsigned char>(text[at]);
    // U+2028 and U+2029 end a line inside a script string too.
    const bool lineSeparator = c == 0xE2 && at + 2 < text.size() &&
                               static_cast<unsigned char>(text[at + 1]) == 0x80 &&
                               (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xA8;
    if (c == '\\' || c == '\'' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || lineSeparator) {
      char escaped[8];
      // The two separators differ in the low bit of their third byte: E2 80 A8 gives 2028, E2 80
      // A9 gives 2029.
      const unsigned code = lineSeparator ? 0x2028u + (static_cast<unsigned char>(text[at + 2]) & 1u) : c;
      std::snprintf(escaped, sizeof escaped, "\\u%04X", code);
      out += escaped;
      // The loop's own step passes the first byte; these are the other two.
      if (lineSeparator) at += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string htmlEscaped(std::string_view text) {
  std::string out;
  // One pass over the input, so the "&" of an entity just written is not escaped again: "<" ends
  // as "&lt;", not "&amp;lt;".
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace ZDWebLinks
