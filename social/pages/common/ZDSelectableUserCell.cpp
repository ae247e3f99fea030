// A user's row with a check box.
#include "social/pages/common/ZDSelectableUserCell.h"

void ZDSelectableUserCell::setChecked(bool checked) {
  mChecked = checked;
  zd_checkbox::show(mCheckbox.get(), checked);
}
