// The check box of rows that pick several: its ticked or empty image.
#pragma once

#include "platform/ui/drawing/ImageView.h"

namespace zd_checkbox {

constexpr const char* kCheckedImage = "ZDCheckBoxSelected.png";
constexpr const char* kUncheckedImage = "ZDCheckBox.png";

void show(ui::ImageView* checkbox, bool checked);

}  // namespace zd_checkbox
