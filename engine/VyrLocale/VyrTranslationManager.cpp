// VyrTranslationManager: token expansion, escapes and the translator lists.
#include "engine/VyrLocale/VyrTranslationManager.h"

#include <algorithm>

namespace {

// Expands display texts in one left-to-right scan. Translate starts Expand at depth 0; Expand
// copies plain text, resolves escapes and passes a token to AppendToken, which asks the
// translators of the named list in order and sends the answer back through Expand one level
// deeper. The scan builds a separate output string, so giving up on a malformed token can still
// return the untouched input.
int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// "\x" takes four characters (backslash, x and two digits) whatever the digits are; only the hex
// digits directly after the x count, at most two of them.
constexpr std::size_t kHexEscapeLength = 4;

}  // namespace

VyrTranslationManager::VyrTranslationManager() : translators_(-1) {}

VyrTranslationManager::~VyrTranslationManager() {
  // A translator registered more than once is destroyed once, at its first place in map and list
  // order.
  VyrSet<VyrTranslator*> destroyed(-1);
  for (auto& [name, list] : translators_) {
    for (VyrTranslator* translator : list) {
      // insert().second is true just the first time a pointer is seen, which keeps a translator
      // listed under two names from being deleted twice.
      if (translator != nullptr && destroyed.insert(translator).second) delete translator;
    }
  }
}

void VyrTranslationManager::AddTranslator(const VyrString& name, VyrTranslator* translator) {
  auto it = translators_.find(name);
  if (it == translators_.end()) it = translators_.emplace(name, VyrVector<VyrTranslator*>(-1)).first;
  it->second.push_back(translator);
}

bool VyrTranslationManager::RemoveTranslator(VyrTranslator* translator) {
  bool removed = false;
  for (auto& [name, list] : translators_) {
    // std::remove moves the kept pointers forward in their order and returns the new end. The
    // comparison has to come before erase, which invalidates that iterator.
    const auto first_removed = std::remove(list.begin(), list.end(), translator);
    if (first_removed != list.end()) removed = true;
    list.erase(first_removed, list.end());
  }
  return removed;
}

VyrString VyrTranslationManager::Translate(const VyrString& text, int flags) const {
  return Expand(text, flags, 0);
}

bool VyrTranslationManager::AppendToken(const VyrString& name, const VyrString& key, int flags, int depth,
                                        VyrString& out) const {
  const auto list = translators_.find(name);
  // False makes Expand abandon its whole text, whereas an unknown key in a known list is written
  // back as "[NAME_KEY]" and the scan goes on.
  if (list == translators_.end()) return false;
  if (depth < kMaxExpansionDepth) {
    VyrString result;
    for (VyrTranslator* translator : list->second) {
      // The first translator to return true ends the search. If it leaves result untouched, result
      // is still empty and the token expands to nothing.
      if (translator != nullptr && translator->Translate(key, result)) {
        out += Expand(result, flags, depth + 1);
        return true;
      }
    }
  }
  out += '[';
  out += name;
  out += '_';
  out += key;
  out += ']';
  return true;
}

VyrString VyrTranslationManager::Expand(const VyrString& text, int flags, int depth) const {
  VyrString out;
  const std::size_t length = text.size();
  std::size_t mark = 0;  // start of the text not yet copied
  std::size_t pos = 0;
  // Copies the pending run [mark, end) in one piece. Branches that skip input must then move mark
  // past it, or the skipped characters would be copied later.
  const auto copy_up_to = [&](std::size_t end) {
    out.append(text, mark, end - mark);
    mark = end;
  };
  while (pos < length) {
    const char ch = text[pos];
    const char next = pos + 1 < length ? text[pos + 1] : '\0';
    // Tested before the single "[", otherwise an escaped bracket would be read as the start of a
    // token. The first bracket is copied and the second skipped.
    if (ch == '[' && next == '[') {
      copy_up_to(pos + 1);
      pos += 2;
      mark = pos;
    } else if (ch == '[') {
      copy_up_to(pos);
      const std::size_t close = text.find(']', pos + 1);
      const std::size_t underscore = text.find('_', pos + 1);
      // The first "_" splits the token, so "[UI_MAIN_TITLE]" gives the name "UI" and the key
      // "MAIN_TITLE". In a nested call, returning text leaves just that answer unexpanded; the
      // outer text continues.
      if (close == VyrString::npos || underscore == VyrString::npos || underscore > close) return text;
      const VyrString name(text.substr(pos + 1, underscore - pos - 1));
      const VyrString key(text.substr(underscore + 1, close - underscore - 1));
      if (!AppendToken(name, key, flags, depth, out)) return text;
      pos = close + 1;
      mark = pos;
    } else if (ch == '\\' && next == '\\') {
      copy_up_to(pos + 1);
      pos += 2;
      mark = pos;
    } else if (ch == '\\' && (next == 'n' || next == 't')) {
      copy_up_to(pos);
      out += next == 'n' ? '\n' : '\t';
      pos += 2;
      mark = pos;
    } else if (ch == '\\' && next == 'x') {
      copy_up_to(pos);
      int value = 0;
      for (std::size_t digit = pos + 2; digit < std::min(pos + kHexEscapeLength, length); ++digit) {
        const int digit_value = HexDigitValue(text[digit]);
        if (digit_value < 0) break;
        // For "\x41" the value goes 4, then 4 * 16 + 1 = 65, which is "A". For "\x4g" it stops at
        // 4, yet the "g" is skipped as well.
        value = value * 16 + digit_value;
      }
      // A value of zero adds nothing, so neither "\x00" nor an escape without hex digits puts a
      // null character in the output.
      if (value != 0) out += static_cast<char>(value);
      pos = std::min(pos + kHexEscapeLength, length);
      mark = pos;
    } else {
      ++pos;
    }
  }
  copy_up_to(length);
  return out;
}
