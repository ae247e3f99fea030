// EdgeRules: nothing a page draws is cut by an edge. Every view that draws lies on the screen and
// inside the views that clip it, but for the views resting off their place for a slide and for
// scrolling content; in content that scrolls up and down only, a touchable control, a text or a
// picture at its own size is not cut at a side it cannot be scrolled to; nothing of a tab's page lies
// under the tab bar or the ticker; a segment's name keeps off its segment's rounded ends, and a
// row's text, count or icon inside the sides of the panel its background draws. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each view the page's edges cut.
void checkEdges(const ShownPage& page, std::vector<std::string>& findings);

}  // namespace page_check
