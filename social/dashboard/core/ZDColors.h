// ZDColors: the client's named colours, made once and kept for the life of the process.
#pragma once

#include "platform/ui/drawing/Colour.h"

namespace ZDColors {

const ui::Colour& darkGreen();
const ui::Colour& middleGreen();
const ui::Colour& brightGreen();
const ui::Colour& yellow();
const ui::Colour& semiTransparentBlack();
const ui::Colour& lightBlue();
const ui::Colour& navBarColor();
const ui::Colour& defaultGreyColor();

}  // namespace ZDColors
