// VyrStringList: the list splitter.
#include "engine/VyrCore/strings/VyrStringList.h"

#include "engine/VyrCore/strings/VyrStringHelper.h"

namespace {

// Strips the item in place, appends it and empties it, so the caller can go on collecting into the
// same string.
void AppendStripped(VyrVector<VyrString>& out, VyrString& item) {
  VyrStringHelper::StripWhiteSpaceInPlace(item);
  out.push_back(item);
  item.clear();
}

}  // namespace

// Walks the text once, collecting characters into item. With ',' as separator, the text a, b,"c,d"
// gives a, b and c,d: the blank before b is stripped, and the open quote turns the last comma into
// an ordinary character.
void VyrStringList::ExpandList(VyrVector<VyrString>& out, const char* text, char separator) {
  out.clear();
  if (text == nullptr) return;
  VyrString item;
  char open_quote = '\0';
  bool after_separator = false;
  for (const char* ch = text; *ch != '\0'; ++ch) {
    if (after_separator && (*ch == '\'' || *ch == '"')) {
      // The flag stays set: a quote directly after this one opens again.
      open_quote = *ch;
    } else if (open_quote != '\0' && *ch == open_quote && ch[-1] != '\\') {
      open_quote = '\0';
    } else if (*ch == separator && open_quote == '\0') {
      AppendStripped(out, item);
      after_separator = true;
    } else {
      item.push_back(*ch);
      after_separator = false;
    }
  }
  if (!item.empty()) AppendStripped(out, item);
}
