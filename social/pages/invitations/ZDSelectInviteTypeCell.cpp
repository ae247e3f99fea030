// The invite-type row.
#include "social/pages/invitations/ZDSelectInviteTypeCell.h"

#include "platform/ns/strings/CountedWords.h"

// Writes the count line, such as "1 Friend Selected" or "3 Friends Selected"; without a label it
// does nothing.
void ZDSelectInviteTypeCell::setAmountSelected(size_t count) {
  if (mAmountSelectedLabel)
    mAmountSelectedLabel->setText(ns::countedNoun(static_cast<long long>(count), "Friend", "Friends") +
                                  " Selected");
}
