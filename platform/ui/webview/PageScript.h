// ui::PageScript: the page-script expressions a web view answers. There is no script engine: an
// expression is read into tokens (names, numbers, quoted strings, punctuation; white space and
// trailing semicolons do not count) and must have the tokens of one allowed shape, whose string or
// number slots it fills; nothing else matches. The shapes:
//
//   document.title                                   -> DocumentTitle
//   document.body.className                          -> BodyClassName
//   document.body.getAttribute('orientation')        -> GetOrientation
//   document.body.setAttribute('orientation', V)     -> SetOrientationAttribute (V a number or string)
//   document.body.removeAttribute('orientation')     -> RemoveOrientationAttribute
//   email.blur()                                     -> BlurEmail
//   setOrientation('S')                              -> SetOrientation
//   ZD.flags.globalBarButton                         -> GlobalBarButton
//   ZD.navigateToUrl('S', {})                        -> NavigateToUrl
//   ZD.goBack()                                      -> GoBack
//   ZD.tappedBarButton()                             -> TappedBarButton
//
// Any thread (pure functions).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum class PageScriptCall {
  DocumentTitle,
  BodyClassName,
  GetOrientation,
  SetOrientationAttribute,
  RemoveOrientationAttribute,
  BlurEmail,
  SetOrientation,
  GlobalBarButton,
  NavigateToUrl,
  GoBack,
  TappedBarButton,
};

struct PageScriptMatch {
  PageScriptCall call;
  // The shape's slot: the string's text (escapes decoded) or the number as written; "" without one.
  std::string argument;
  bool operator==(const PageScriptMatch&) const = default;
};

// Expressions longer than this are not read at all: no allowed shape comes near it.
inline constexpr std::size_t kLongestPageScript = 4096;

// The shape the expression has; nothing when it has none of them.
std::optional<PageScriptMatch> matchPageScript(std::string_view expression);

}  // namespace ui
