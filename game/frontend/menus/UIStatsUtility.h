// UIStatsUtility: lays out lists of texts in a scrolling container of the interface toolkit: the
// statistics page's rows (name, value and a dotted separator), the help page's headed sections,
// and the backgrounds, heading and blurb of a text page. Rows hang down from y 0 as they are made
// and are then lifted so that the list starts at the top of the container's box.
//
// The container owns everything added to it. Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class JovObject;

namespace UIStatsUtility {

// One row per name (key label, value label, separator, in that order) in `font`. Rows the
// container already holds only take the new texts, so a second call refills the same rows. Values
// beyond the names are ignored; a missing value shows empty. Returns the list's height.
float LoadStatistics(JovObject* container, const VyrVector<VyrString>& names,
                     const VyrVector<VyrString>& values, const VyrString& font);
// One block per heading: a heading label in "zubnfo" holding its text label in "zubcrsm" (texts
// beyond the headings are ignored, a missing one shows empty). Returns the block's height.
float LoadText(JovObject* container, const VyrVector<VyrString>& headings, const VyrVector<VyrString>& texts);
// The text page's top and bottom backgrounds centred on half of `width`, the heading image at the
// top right and a random blurb.
void CreateTextViewer(JovObject* container, const VyrString& heading_image, float width);

}  // namespace UIStatsUtility
