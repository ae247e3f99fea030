// VyrStringList: splits a separated list of items, with quoting, into strings.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrStringList {
 public:
  VyrStringList() = delete;

  // Replaces `out` with the items of `text` split at `separator`, each stripped of white space at
  // both ends. Directly after a separator a single or double quote opens a quoted run, closed by the
  // same quote not preceded by a backslash; separators inside it belong to the item and the quotes
  // themselves are dropped. Quotes anywhere else, and backslashes, are ordinary characters. An empty
  // item between two separators is kept; an empty last item is dropped. A null text gives no items.
  static void ExpandList(VyrVector<VyrString>& out, const char* text, char separator);
};
