// Fuzzes the page-script matcher, the only way page-script text reaches native answers. Besides
// memory errors it checks that whatever matches is one of the allowed shapes: the shape written out
// again with the matched argument (quoted and escaped) matches to the same call and argument, and
// shapes without a slot carry no argument.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/webview/PageScript.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

// The canonical text of the call, with the argument in its slot.
std::string written(const ui::PageScriptMatch& match) {
  switch (match.call) {
    case ui::PageScriptCall::DocumentTitle:
      return "document.title";
    case ui::PageScriptCall::BodyClassName:
      return "document.body.className";
    case ui::PageScriptCall::GetOrientation:
      return "document.body.getAttribute('orientation')";
    case ui::PageScriptCall::SetOrientationAttribute:
      return "document.body.setAttribute('orientation', " + quoted(match.argument) + ")";
    case ui::PageScriptCall::RemoveOrientationAttribute:
      return "document.body.removeAttribute('orientation')";
    case ui::PageScriptCall::BlurEmail:
      return "email.blur()";
    case ui::PageScriptCall::SetOrientation:
      return "setOrientation(" + quoted(match.argument) + ")";
    case ui::PageScriptCall::GlobalBarButton:
      return "ZD.flags.globalBarButton";
    case ui::PageScriptCall::NavigateToUrl:
      return "ZD.navigateToUrl(" + quoted(match.argument) + ", {})";
    case ui::PageScriptCall::GoBack:
      return "ZD.goBack()";
    case ui::PageScriptCall::TappedBarButton:
      return "ZD.tappedBarButton()";
  }
  std::abort();
}

bool hasSlot(ui::PageScriptCall call) {
  return call == ui::PageScriptCall::SetOrientationAttribute || call == ui::PageScriptCall::SetOrientation ||
         call == ui::PageScriptCall::NavigateToUrl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<ui::PageScriptMatch> match =
      ui::matchPageScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!match) return 0;
  if (!hasSlot(match->call) && !match->argument.empty()) std::abort();
  // Escaping can take the written form past the longest expression read; that one matches nothing.
  const std::string again = written(*match);
  if (again.size() <= ui::kLongestPageScript && ui::matchPageScript(again) != match) std::abort();
  return 0;
}
