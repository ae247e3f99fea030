// PageContentRules: the page as a whole shows what it must and nothing else. Every table row shows
// a text or a picture; every navigation bar shows a title (unless the page names itself in a heading
// of its own); no hole in a table lets the game show through; no alert is up unless the page is
// expected to show it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"
#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each thing the page lacks or shows by mistake; of `options` it reads
// the expected alert and whether a heading stands in place of the title.
void checkPageContent(const ShownPage& page, const Options& options, std::vector<std::string>& findings);

}  // namespace page_check
