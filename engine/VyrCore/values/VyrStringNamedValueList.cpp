// VyrStringNamedValueList: the "name=value|..." parser.
#include "engine/VyrCore/values/VyrStringNamedValueList.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrStringList.h"

// Text is split into items, each item is cut into a name and a text value, and the results go to
// the list in order, which lets a later duplicate overwrite an earlier one. A value refused by
// AddValue is skipped and the rest still go in.
void VyrStringNamedValueList::ToList(VyrNamedValueList& list, const VyrString& text,
                                     const VyrString& separator) {
  if (separator.empty()) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrStringNamedValueList: empty separator for \"%s\"",
                text.c_str());
    return;
  }
  VyrVector<VyrString> items(-1);
  VyrStringList::ExpandList(items, text.c_str(), separator[0]);
  for (const VyrString& item : items) list.AddValue(ConvertToNamedValue(item));
}

VyrNamedValue VyrStringNamedValueList::ConvertToNamedValue(const VyrString& item) {
  const std::size_t equals = item.find('=');
  if (equals == VyrString::npos) return VyrNamedValue(item.c_str(), "", -1);
  const VyrString name(item.substr(0, equals));
  std::string_view value = std::string_view(item).substr(equals + 1);
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  // Emptiness is tested again because a value of one lone quote is already used up by the step
  // above. The two quotes are removed independently, so "abc with no closing quote gives abc.
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  return VyrNamedValue(name.c_str(), VyrString(value), -1);
}
