// Matching page-script expressions against the allowed shapes, token by token.
#include "platform/ui/webview/PageScript.h"

#include <array>
#include <cctype>
#include <vector>

namespace ui {
namespace {

// Answers whether an expression equals one entry of a fixed table, and pulls out the one value
// that entry leaves open. The expression and each pattern go through the same tokenizer, so
// spacing and quote style drop out before the two token lists are compared position by position.
// Only pattern mode yields the AnyValue and AnyString slot kinds. An empty optional from any stage
// means no match, and no state survives a call.
struct Token {
  enum class Kind { Name, Number, String, Punctuation, AnyValue, AnyString };
  Kind kind;
  std::string text;
};

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isNamePart(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The quoted string at `at` (its quote there), escapes decoded; `at` moves past it. Nothing when the
// string does not end.
std::optional<std::string> readString(std::string_view text, std::size_t& at) {
  // The caller has already seen a quote at this position; the same character must close the
  // string, so "it's" in double quotes keeps its apostrophe.
  const char quote = text[at++];
  std::string value;
  while (at < text.size()) {
    const char c = text[at++];
    if (c == quote) return value;
    if (c == '\\') {
      if (at == text.size()) return std::nullopt;
      value += text[at++];
    } else {
      value += c;
    }
  }
  return std::nullopt;
}

// The tokens of the text; nothing when a character fits no token. In patterns, '#' stands for any
// number or string and '@' for any string.
std::optional<std::vector<Token>> tokenize(std::string_view text, bool isPattern) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (isNameStart(c)) {
      const std::size_t start = at;
      while (at < text.size() && isNamePart(text[at])) ++at;
      tokens.push_back({Token::Kind::Name, std::string(text.substr(start, at - start))});
    } else if (isDigit(c) || (c == '-' && at + 1 < text.size() && isDigit(text[at + 1]))) {
      // Steps over the first digit or the minus sign, so -90 becomes one Number token; a minus
      // with no digit after it fits no token and fails the whole text.
      const std::size_t start = at++;
      while (at < text.size() && (isDigit(text[at]) || text[at] == '.')) ++at;
      tokens.push_back({Token::Kind::Number, std::string(text.substr(start, at - start))});
    } else if (c == '\'' || c == '"') {
      std::optional<std::string> value = readString(text, at);
      if (!value) return std::nullopt;
      tokens.push_back({Token::Kind::String, std::move(*value)});
    } else if (isPattern && (c == '#' || c == '@')) {
      tokens.push_back({c == '#' ? Token::Kind::AnyValue : Token::Kind::AnyString, ""});
      ++at;
    } else if (std::string_view(".(),{}[];").find(c) != std::string_view::npos) {
      tokens.push_back({Token::Kind::Punctuation, std::string(1, c)});
      ++at;
    } else {
      return std::nullopt;
    }
  }
  // Drops only semicolons at the end: "ZD.goBack();;" becomes the tokens of "ZD.goBack()". One in
  // the middle stays as a token, and as no pattern holds one, two joined statements never match.
  while (!tokens.empty() && tokens.back().kind == Token::Kind::Punctuation && tokens.back().text == ";") {
    tokens.pop_back();
  }
  return tokens;
}

struct Shape {
  PageScriptCall call;
  const char* pattern;
};

// Each pattern must tokenize in pattern mode, since matchPageScript dereferences the result
// unchecked, and has at most one slot, since there is one argument to fill.
constexpr std::array<Shape, 11> kShapes{{
    {PageScriptCall::DocumentTitle, "document.title"},
    {PageScriptCall::BodyClassName, "document.body.className"},
    {PageScriptCall::GetOrientation, "document.body.getAttribute('orientation')"},
    {PageScriptCall::SetOrientationAttribute, "document.body.setAttribute('orientation', #)"},
    {PageScriptCall::RemoveOrientationAttribute, "document.body.removeAttribute('orientation')"},
    {PageScriptCall::BlurEmail, "email.blur()"},
    {PageScriptCall::SetOrientation, "setOrientation(@)"},
    {PageScriptCall::GlobalBarButton, "ZD.flags.globalBarButton"},
    {PageScriptCall::NavigateToUrl, "ZD.navigateToUrl(@, {})"},
    {PageScriptCall::GoBack, "ZD.goBack()"},
    {PageScriptCall::TappedBarButton, "ZD.tappedBarButton()"},
}};

// Whether the tokens have the pattern's; the slot's text goes to `argument`.
bool matches(const std::vector<Token>& pattern, const std::vector<Token>& tokens, std::string& argument) {
  if (pattern.size() != tokens.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const Token& want = pattern[i];
    const Token& have = tokens[i];
    switch (want.kind) {
      case Token::Kind::AnyValue:
        if (have.kind != Token::Kind::String && have.kind != Token::Kind::Number) return false;
        // May be written before a later token fails to match, which is why the caller passes a
        // fresh string for each shape.
        argument = have.text;
        break;
      case Token::Kind::AnyString:
        if (have.kind != Token::Kind::String) return false;
        argument = have.text;
        break;
      default:
        // String tokens hold their text without quotes, so "orientation" and 'orientation' compare
        // equal, while the bare name orientation differs in kind.
        if (have.kind != want.kind || have.text != want.text) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<PageScriptMatch> matchPageScript(std::string_view expression) {
  if (expression.size() > kLongestPageScript) return std::nullopt;
  const std::optional<std::vector<Token>> tokens = tokenize(expression, false);
  if (!tokens) return std::nullopt;
  for (const Shape& shape : kShapes) {
    std::string argument;
    if (matches(*tokenize(shape.pattern, true), *tokens, argument)) return PageScriptMatch{shape.call, argument};
  }
  return std::nullopt;
}

}  // namespace ui
