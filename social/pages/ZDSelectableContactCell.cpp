// A contact's row with a check box.
#include "pages/ZDSelectableContactCell.h"

#include "pages/ZDCheckBox.h"

void ZDSelectableContactCell::setChecked(bool checked) {
  mChecked = checked;
  zd_checkbox::show(mCheckbox.get(), checked);
}
