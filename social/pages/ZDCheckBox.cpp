// The check box of rows that pick several.
#include "pages/ZDCheckBox.h"

#include "core/ZDImageLoader.h"

namespace zd_checkbox {

void show(ui::ImageView* checkbox, bool checked) {
  if (checkbox != nullptr) checkbox->setImage(ZDImageLoader::loadImage(checked ? kCheckedImage : kUncheckedImage));
}

}  // namespace zd_checkbox
