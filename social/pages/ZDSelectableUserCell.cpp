// A user's row with a check box.
#include "pages/ZDSelectableUserCell.h"

#include "core/ZDImageLoader.h"

void ZDSelectableUserCell::setChecked(bool checked) {
  mChecked = checked;
  if (mCheckbox) mCheckbox->setImage(ZDImageLoader::loadImage(checked ? kCheckedImage : kUncheckedImage));
}
