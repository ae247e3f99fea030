// The invite-type row.
#include "pages/ZDSelectInviteTypeCell.h"

#include <string>

// Writes the count before fixed words, so 3 gives "3 Friends Selected"; without a label nothing
// happens.
void ZDSelectInviteTypeCell::setAmountSelected(size_t count) {
  if (mAmountSelectedLabel) mAmountSelectedLabel->setText(std::to_string(count) + " Friends Selected");
}
