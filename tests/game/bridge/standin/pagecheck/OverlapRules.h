// OverlapRules: nothing a page draws lies over something else it draws. Lines of text do not
// overlap, and a text keeps 2 points from a touchable control beside it unless it is drawn on the
// control; no two touchable controls overlap (the items of one tab strip share their edges); a count
// badge covers no control but the one it counts, no text and no picture's words but its own; a
// picture hanging past its view (a picture's frame) hides no text beside it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each thing the page draws over another.
void checkOverlaps(const ShownPage& page, std::vector<std::string>& findings);

}  // namespace page_check
