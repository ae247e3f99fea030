// Fuzzes reading what server pages send to native pages: a web navigation link's options and a web
// page link's action and arguments, and writes option values back into page script and markup.
// Besides memory errors it checks that options are split where they say (no key or value keeps an
// "&" or "=", no value a "%20"), that a page link rejoins to what it was read from, and that an
// escaped value stays one string literal of a page-script call (the same text when it carries no line
// ends) and holds no markup characters once escaped as HTML.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/webview/PageScript.h"
#include "social/dashboard/web/ZDWebLinks.h"

namespace {

// Longer expressions are not read by the page-script matcher at all.
constexpr size_t kLongestScript = 4000;

void checkEscaping(const std::string& value) {
  if (ZDWebLinks::htmlEscaped(value).find_first_of("<>\"'") != std::string::npos) std::abort();
  const std::string script = "setOrientation('" + ZDWebLinks::scriptStringLiteral(value) + "')";
  if (script.size() > kLongestScript) return;
  const std::optional<ui::PageScriptMatch> match = ui::matchPageScript(script);
  if (!match || match->call != ui::PageScriptCall::SetOrientation) std::abort();
  // Line ends and other control characters travel as \u escapes, which the matcher does not decode.
  const bool lineEnds = value.find("\xE2\x80\xA8") != std::string::npos || value.find("\xE2\x80\xA9") != std::string::npos ||
                        std::any_of(value.begin(), value.end(), [](char c) {
                          return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                        });
  if (!lineEnds && match->argument != value) std::abort();
}

void checkOptions(std::string_view text) {
  const std::optional<ns::URL> url = ns::URL::URLWithString("zuraduzav://action/fuzz?" + std::string(text));
  if (!url) return;
  const std::optional<ns::Dictionary> options = ZDWebLinks::optionsForAction(*url);
  if (!options) std::abort();
  for (const auto& [key, value] : *options) {
    const std::string text = value.stringValue();
    if (key.find_first_of("&=") != std::string::npos || text.find_first_of("&=") != std::string::npos) std::abort();
    if (text.find("%20") != std::string::npos) std::abort();
    checkEscaping(text);
  }
}

void checkPageLink(std::string_view text) {
  const std::optional<ns::URL> url = ns::URL::URLWithString("zuraduzav:" + std::string(text));
  if (!url) return;
  const std::optional<ZDWebLinks::PageLink> link = ZDWebLinks::readPageLink(*url);
  const std::string specifier = url->absoluteString().substr(url->absoluteString().find(':') + 1);
  const size_t marks = static_cast<size_t>(std::count(specifier.begin(), specifier.end(), '?'));
  if (link.has_value() != (marks <= 1)) std::abort();
  if (!link) return;
  std::string rejoined = link->action;
  if (link->arguments) {
    rejoined += '?';
    for (size_t i = 0; i < link->arguments->size(); ++i) rejoined += (i > 0 ? "&" : "") + (*link->arguments)[i];
  }
  if (rejoined != specifier) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkOptions(text);
  checkPageLink(text);
  checkEscaping(std::string(text));
  return 0;
}
