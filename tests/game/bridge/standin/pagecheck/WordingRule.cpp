// Each shown text matched against the forms of what was meant for the program.
#include "tests/game/bridge/standin/pagecheck/WordingRule.h"

#include <regex>

#include "platform/ui/text/Label.h"

namespace page_check {
namespace {

void checkWords(const std::string& text, const std::vector<std::string>& errorBodies,
                std::vector<std::string>& findings) {
  // Must match the whole trimmed text. The underscore part is optional, so a single lower-case
  // word such as "ok" counts as a key too, while "High Scores" does not.
  static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)*|[a-z]+[A-Z][A-Za-z0-9]*");
  // Searched for anywhere in the text: "%@ scored" and "Fish &amp; Chips" are found, "Fish &
  // Chips" is not.
  static const std::regex raw("%[@dusif]|%l[du]|%[0-9A-Fa-f]{2}|&(amp|lt|gt|quot|apos|#[0-9]+);");
  std::string trimmed = text;
  // For a blank text the first erase removes everything, and the second then starts at npos + 1,
  // which is 0, and does nothing.
  trimmed.erase(0, trimmed.find_first_not_of(" \n\t"));
  trimmed.erase(trimmed.find_last_not_of(" \n\t") + 1);
  if (trimmed.empty()) return;
  if (std::regex_match(trimmed, key)) findings.push_back("\"" + trimmed + "\" is a raw key");
  if (std::regex_search(trimmed, raw)) findings.push_back("\"" + trimmed + "\" shows a placeholder or an escape");
  for (const std::string& body : errorBodies) {
    // Only the first line of a reply is looked for, and one under 8 characters is skipped, since
    // so short a string could turn up in ordinary wording.
    const std::string first = body.substr(0, body.find('\n'));
    if (first.size() >= 8 && trimmed.find(first) != std::string::npos)
      findings.push_back("\"" + trimmed + "\" is the server's error reply");
  }
}

}  // namespace

void checkWording(const ShownPage& page, const std::vector<std::string>& errorBodies,
                  std::vector<std::string>& findings) {
  for (const Text& text : page.texts()) {
    if (!page.counts(*text.shown)) continue;
    checkWords(text.text, errorBodies, findings);
    // A caption whose value is missing (a button's title may make room for its picture).
    const bool caption = dynamic_cast<ui::Label*>(text.shown->view) != nullptr;
    // Tests the untrimmed text, as the trailing space is the sign: "Score: " is found, "Score:
    // 120" is not. back() needs a text that is not empty.
    if (caption && text.text.back() == ' ') findings.push_back("\"" + text.text + "\" ends where a value should follow");
  }
  for (const Shown& item : page.views()) {
    if (item.visible.isEmpty() || !page.counts(item)) continue;
    for (const std::string& text : otherTexts(item)) checkWords(text, errorBodies, findings);
  }
}

}  // namespace page_check
