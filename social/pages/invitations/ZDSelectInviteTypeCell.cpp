// The invite-type row.
#include "social/pages/invitations/ZDSelectInviteTypeCell.h"

#include <string>

void ZDSelectInviteTypeCell::setAmountSelected(size_t count) {
  if (mAmountSelectedLabel) mAmountSelectedLabel->setText(std::to_string(count) + " Friends Selected");
}
