// A contact's row with a check box.
#include "social/pages/invitations/ZDSelectableContactCell.h"

#include "social/pages/common/ZDCheckBox.h"

void ZDSelectableContactCell::setChecked(bool checked) {
  mChecked = checked;
  zd_checkbox::show(mCheckbox.get(), checked);
}
