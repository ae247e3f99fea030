// PictureRules: each picture a page draws shows whole and as meant. A picture drawn at its own size
// fits its view; the words or pictogram of a badge picture keep inside its rim (BadgeInk); a row's
// icon is no lone letter (a generated picture made of one); a button's background shows as one
// piece, its top and bottom edges level but for its rounded ends (DrawnEdges); a bubble shows no
// empty label without a text. Main thread.
#pragma once

#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/ShownPage.h"

namespace page_check {

// Adds a line to `findings` for each picture that shows cut, broken or saying nothing.
void checkPictures(const ShownPage& page, std::vector<std::string>& findings);

}  // namespace page_check
