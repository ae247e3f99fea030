// The check box of rows that pick several.
#include "social/pages/common/ZDCheckBox.h"

#include "social/core/views/ZDImageLoader.h"

namespace zd_checkbox {

void show(ui::ImageView* checkbox, bool checked) {
  if (checkbox != nullptr) checkbox->setImage(ZDImageLoader::loadImage(checked ? kCheckedImage : kUncheckedImage));
}

}  // namespace zd_checkbox
