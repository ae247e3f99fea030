// WordingRule: every text a page shows, its text views' and web pages' too, reads as words for the
// player: no raw key (a lower-case identifier), no format placeholder or escape, no body of one of
// the server's error replies; and no caption ends where its value is missing. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each text that shows what was meant for the program; `errorBodies`
// are the bodies of the replies the server answered with an error status.
void checkWording(const ShownPage& page, const std::vector<std::string>& errorBodies,
                  std::vector<std::string>& findings);

}  // namespace page_check
