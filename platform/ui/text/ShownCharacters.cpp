// Line breaks and the characters a player sees, as Pango parts a text.
#include "platform/ui/text/ShownCharacters.h"

#include <pango/pango.h>

#include <string>
#include <vector>

#include "platform/ns/strings/Utf8Character.h"

namespace ui {

std::size_t characterCount(std::string_view text) {
  // Pango takes valid UTF-8 without a zero byte: each byte that cannot be is one replacement character.
  std::string valid;
  valid.reserve(text.size());
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const ns::Utf8Character character = ns::readUtf8Character(text, at);
    if (character.value == ns::kNotUtf8 || character.value == 0) {
      valid += "\uFFFD";
    } else {
      valid.append(text.substr(at, character.length));
    }
    at += character.length;
  }
  if (characters == 0) return 0;
  // One attribute before each character and one after the last: a cluster ends at each cursor position.
  std::vector<PangoLogAttr> attributes(characters + 1);
  pango_get_log_attrs(valid.data(), static_cast<int>(valid.size()), -1, pango_language_get_default(),
                      attributes.data(), static_cast<int>(attributes.size()));
  std::size_t clusters = 0;
  for (std::size_t index = 1; index < attributes.size(); ++index)
    clusters += attributes[index].is_cursor_position;
  return clusters;
}

}  // namespace ui
