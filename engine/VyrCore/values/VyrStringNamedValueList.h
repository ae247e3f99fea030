// VyrStringNamedValueList: builds named values from text of the form
// «name=logo|path="ui/a b.png"|auto_delete=1»; every value is stored as text.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/values/VyrNamedValue.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

class VyrStringNamedValueList {
 public:
  VyrStringNamedValueList() = delete;

  // Splits `text` at the first character of `separator` (VyrStringList::ExpandList: items are
  // trimmed, quoted runs keep separators) and adds each item to `list`; a repeated name replaces
  // the earlier value. An empty separator adds nothing and logs an error.
  static void ToList(VyrNamedValueList& list, const VyrString& text, const VyrString& separator);

  // "name=value" gives that name and value, split at the first '=' (the name is not trimmed again);
  // one leading and one trailing double quote are removed from the value. An item without '=' is
  // a name with the empty text as its value. Heap -1.
  static VyrNamedValue ConvertToNamedValue(const VyrString& item);
};
