// TextFitRule: a text fits its view. Only a text in a table row or a page's title in its bar (texts
// of any length the server sends) may be cut short, with an ellipsis, and only where it has no room
// to wrap and a font a quarter smaller would not fit it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each text the page cuts where it need not.
void checkTextFit(const ShownPage& page, std::vector<std::string>& findings);

}  // namespace page_check
