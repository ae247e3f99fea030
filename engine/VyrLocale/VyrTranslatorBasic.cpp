// VyrTranslatorBasic: named functions behind translation keys.
#include "engine/VyrLocale/VyrTranslatorBasic.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrStringList.h"

namespace {
// Answers translation keys from a list of named entries. AddFunction appends an entry and rebuilds
// a hash index over the array; Translate cuts the name out of the key, looks it up through Find,
// and either calls the entry's function or copies its stored value.
constexpr int kReservedIndexSlots = 32;
}  // namespace

VyrTranslatorBasic::VyrTranslatorBasic() : entries_(-1), index_(-1, kReservedIndexSlots) {}

void VyrTranslatorBasic::AddFunction(const VyrString& name, Function function) {
  entries_.push_back(TranslationString{name, VyrString(), function});
  BuildIndex();
}

void VyrTranslatorBasic::BuildIndex() {
  if (!index_.RebuildIndex(entries_.data(), static_cast<unsigned>(entries_.size()), 0)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrTranslatorBasic: only the first %u of %d keys can be found",
                static_cast<unsigned>(decltype(index_)::kNoItem), static_cast<int>(entries_.size()));
  }
}

const VyrTranslatorBasic::TranslationString* VyrTranslatorBasic::Find(const VyrString& name) const {
  const int item = index_.Lookup(name.c_str());
  // The pointer leads into entries_, so it must not be kept across AddFunction, whose push_back
  // may move the array.
  return item < 0 ? nullptr : &entries_[static_cast<std::size_t>(item)];
}

bool VyrTranslatorBasic::Translate(const VyrString& key, VyrString& result) {
  const std::size_t open = key.find('(');
  if (open != VyrString::npos) {
    const TranslationString* entry = Find(VyrString(key.substr(0, open)));
    const std::size_t close = key.find(')', open + 1);
    if (entry == nullptr || close == VyrString::npos || entry->function == nullptr) return false;
    VyrVector<VyrString> arguments(-1);
    // For "Add(1,2)" open is 3 and close is 7, so 3 characters are taken: "1,2". The first ")"
    // after the "(" ends the arguments, and text behind it is ignored.
    const VyrString argument_text(key.substr(open + 1, close - open - 1));
    VyrStringList::ExpandList(arguments, argument_text.c_str(), ',');
    return entry->function(arguments, result);
  }
  const TranslationString* entry = Find(key);
  if (entry == nullptr) return false;
  if (entry->function != nullptr) return entry->function(VyrVector<VyrString>(-1), result);
  result = entry->value;
  return true;
}
