// How much of a text a box shows: the characters a layout keeps, walked line by line.
#include "platform/ui/text/ShownText.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/ns/strings/Utf8Character.h"
#include "platform/ui/core/config.h"
#include "platform/ui/text/ShownCharacters.h"
#include "platform/ui/text/TextFonts.h"

namespace ui {
namespace {

constexpr std::size_t kMaximumTextBytes = UI_MAXIMUM_LAID_OUT_TEXT_BYTES;
// Combining marks left out are read too, but no further than a few times the bound: a layout depends
// on this many bytes of a text at most.
constexpr std::size_t kMostBytesRead = 4 * kMaximumTextBytes;
// Unicode's stream-safe form: no character carries more than 30 combining marks in a row. Shaping a
// character with thousands of them takes time that grows with their square.
constexpr int kMaximumCombiningMarks = 30;
constexpr std::string_view kReplacement = "\uFFFD";

// The characters of a text as a layout keeps them, in order; the text ends at its first zero byte
// and once UI_MAXIMUM_LAID_OUT_TEXT_BYTES are kept. A byte that is not UTF-8 becomes U+FFFD here
// rather than in Pango, which warns on every layout of it.
class LaidOutCharacters {
 public:
  struct Character {
    std::string_view bytes;  // as laid out: U+FFFD for a byte that is not UTF-8
    gunichar value;
  };

  explicit LaidOutCharacters(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
    advance();
  }

  // The next character, or null at the end.
  const Character* peek() const { return next_ ? &*next_ : nullptr; }
  void take() { advance(); }

 private:
  void advance() {
    next_.reset();
    while (at_ < end_ && *at_ != '\0') {
      const std::string_view rest(at_, static_cast<std::size_t>(end_ - at_));
      const ns::Utf8Character read = ns::readUtf8Character(rest, 0);
      const bool valid = read.value != ns::kNotUtf8;
      const Character character{valid ? rest.substr(0, read.length) : kReplacement,
                                valid ? static_cast<gunichar>(read.value) : 0xFFFD};
      at_ += read.length;
      const bool mark = valid && g_unichar_combining_class(character.value) != 0;
      marksInARow_ = mark ? marksInARow_ + 1 : 0;
      if (marksInARow_ > kMaximumCombiningMarks) continue;
      if (kept_ + character.bytes.size() > kMaximumTextBytes) break;
      kept_ += character.bytes.size();
      next_ = character;
      return;
    }
    at_ = end_;
  }

  const char* at_;
  const char* end_;
  std::size_t kept_ = 0;
  int marksInARow_ = 0;
  std::optional<Character> next_;
};

// Ends a run of characters that offer no line break.
bool isAsciiSpace(gunichar value) { return value < 0x80 && g_ascii_isspace(static_cast<char>(value)); }

// The most a line of the box can hold, in letters and in tabs: a line of n letters is at least n
// times the narrowest letter wide, and one of n tabs at least n - 1 times the distance between tab
// stops (Pango's are eight spaces apart: 2.54 em in DejaVu Sans, 2.78 in its bold), whatever else it
// holds. So a line ends at the first letter or tab past either.
struct LineCapacity {
  std::size_t letters;
  std::size_t tabs;
};

LineCapacity lineCapacity(const TextBox& box) {
  constexpr double kNarrowestLetterEms = 0.25;
  constexpr double kNarrowestTabStopEms = 2.5;
  const double width = box.width > 0 ? std::min(box.width, kWidestLinePoints) : kWidestLinePoints;
  const double points = TextFonts::laidOutPoints(box.font);
  return {static_cast<std::size_t>(std::floor(width / (points * kNarrowestLetterEms))) + 1,
          static_cast<std::size_t>(std::floor(width / (points * kNarrowestTabStopEms))) + 2};
}

// The last `letters` letters of a paragraph's text, with the marks after them.
std::string_view lastLetters(std::string_view text, const std::vector<std::size_t>& letterStarts,
                             std::size_t letters) {
  if (letterStarts.size() <= letters) return text;
  return text.substr(letterStarts[letterStarts.size() - letters]);
}

}  // namespace

std::string_view textBound(std::string_view text) {
  if (text.size() <= kMostBytesRead) return text;
  std::size_t cut = kMostBytesRead;
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  return text.substr(0, cut);
}

ShownText shownText(std::string_view text, const TextBox& box) {
  const LineCapacity capacity = lineCapacity(box);
  const int lines = std::max(box.lines, 1);
  LaidOutCharacters characters(textBound(text));
  ShownText shown;
  int line = 0;  // the line the next character goes on, and its letters and tabs so far
  std::size_t letters = 0;
  std::size_t tabs = 0;
  gunichar last = 0;
  for (const LaidOutCharacters::Character* character; line < lines && (character = characters.peek());) {
    const gunichar value = character->value;
    shown.text += character->bytes;
    characters.take();
    if (box.breaksLines && isLineBreak(value)) {
      if (value != '\n' || last != '\r') {
        ++line;
        letters = tabs = 0;
      }
    } else if (value == '\t' ? ++tabs > capacity.tabs
                             : !g_unichar_iszerowidth(value) && ++letters > capacity.letters) {
      ++line;
      letters = value == '\t' ? 0 : 1;
      tabs = value == '\t' ? 1 : 0;
    }
    last = value;
  }
  // The box's lines are full, and the first character after them is in. A run of characters without
  // a space that it goes on is taken to its end, or past what counts as a long run.
  const bool inParagraph = !box.breaksLines || !isLineBreak(last);
  for (std::size_t more = 0; inParagraph && !isAsciiSpace(last) && more <= kLongestUnbrokenRun; ++more) {
    const LaidOutCharacters::Character* character = characters.peek();
    if (character == nullptr || isAsciiSpace(character->value) ||
        (box.breaksLines && isLineBreak(character->value)))
      break;
    shown.text += character->bytes;
    characters.take();
  }
  if (characters.peek() == nullptr) return shown;
  shown.whole = false;
  if (!box.showsEnd || !inParagraph) return shown;
  // The end of the paragraph, as much of it as a line holds.
  std::string end;
  std::vector<std::size_t> letterStarts;
  for (const LaidOutCharacters::Character* character;
       (character = characters.peek()) && !(box.breaksLines && isLineBreak(character->value));
       characters.take()) {
    if (!g_unichar_iszerowidth(character->value)) letterStarts.push_back(end.size());
    end += character->bytes;
  }
  shown.text += lastLetters(end, letterStarts, capacity.letters);
  return shown;
}

}  // namespace ui
