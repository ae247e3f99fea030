// ContrastRule: each text stands at least 3:1 against what the composed window shows behind it, its
// colour blended by its opacity; a field's placeholder, drawn faint on purpose, is left out. Main
// thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each text that stands out too little from what lies behind it.
void checkContrast(const ShownPage& page, std::vector<std::string>& findings);

}  // namespace page_check
