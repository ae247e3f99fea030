// CharacterSet: see CharacterSet.h.
#include "apps/fontatlas/CharacterSet.h"

#include <algorithm>
#include <set>

#include "apps/assettext/AssetSource.h"

namespace {

// Turns a comma-separated list of code points and ranges into a sorted vector. Items gather in a
// set, so overlaps merge, and the caller's vector is replaced only after the whole list has
// parsed.
constexpr int32_t kLastCodePoint = 0x10FFFF;

bool ParseCodePoint(const std::string& word, int32_t& value) {
  return AssetSource::ParseInt(word, value) && value >= 0 && value <= kLastCodePoint;
}

}  // namespace

bool CharacterSet::Parse(const std::string& text, std::vector<uint32_t>& code_points) {
  std::set<uint32_t> chosen;
  std::size_t begin = 0;
  // The <= makes an empty item count as one: "65," has size 3, and a second pass begins at 3 with
  // an empty item.
  while (begin <= text.size()) {
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    const std::string item = text.substr(begin, comma - begin);
    const std::size_t dash = item.find('-');
    int32_t first = 0;
    int32_t last = 0;
    const bool parsed = dash == std::string::npos ? ParseCodePoint(item, first) && ParseCodePoint(item, last)
                                                  : ParseCodePoint(item.substr(0, dash), first) &&
                                                        ParseCodePoint(item.substr(dash + 1), last);
    if (!parsed || last < first) return false;
    for (int32_t code_point = first; code_point <= last; ++code_point)
      chosen.insert(static_cast<uint32_t>(code_point));
    // After the last item comma equals the text's size, so this steps past it and ends the loop.
    begin = comma + 1;
  }
  code_points.assign(chosen.begin(), chosen.end());
  return true;
}
