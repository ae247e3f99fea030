// ButtonZuraDuzav: setting one value for every state of a button, in the orders the dashboard's
// buttons have always used (a state without its own value shows the normal one, so the order
// decides what a state shows while the calls run): background images for normal, disabled, selected,
// highlighted; titles and their colours for normal, highlighted, disabled, selected. And the title
// shadow offset wherever the running system keeps it.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/controls/Button.h"

namespace ButtonZuraDuzav {

void setBackgroundImageForAllStates(ui::Button& button, const ns::Ref<ui::Image>& image);
void setTitleForAllStates(ui::Button& button, const std::optional<std::string>& title);
void setTitleColorForAllStates(ui::Button& button, ui::Colour colour);
void setTitleShadowColorForAllStates(ui::Button& button, ui::Colour colour);
// On 3.0 and later the title label's shadow offset, on 2.x the button's own; nothing on older systems.
void setTitleShadowOffsetSafe(ui::Button& button, ui::Size offset);

}  // namespace ButtonZuraDuzav
