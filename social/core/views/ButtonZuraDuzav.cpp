// Button values for all states.
#include "social/core/views/ButtonZuraDuzav.h"

#include "social/core/device/ZDSystemVersion.h"

namespace ButtonZuraDuzav {
namespace {

using ui::ControlState;
// Applies one value to a button state by state, walking a fixed list of four states. Images have
// their own list; titles, title colours and shadow colours share the other, so changing that list
// changes the order for all three. The shadow offset has no states and is set once, by system
// version.
constexpr ControlState kImageOrder[] = {ControlState::Normal, ControlState::Disabled, ControlState::Selected,
                                        ControlState::Highlighted};
constexpr ControlState kTitleOrder[] = {ControlState::Normal, ControlState::Highlighted,
                                        ControlState::Disabled, ControlState::Selected};

}  // namespace

void setBackgroundImageForAllStates(ui::Button& button, const ns::Ref<ui::Image>& image) {
  for (ControlState state : kImageOrder) button.setBackgroundImage(image, state);
}

void setTitleForAllStates(ui::Button& button, const std::optional<std::string>& title) {
  for (ControlState state : kTitleOrder) button.setTitle(title, state);
}

void setTitleColorForAllStates(ui::Button& button, ui::Colour colour) {
  for (ControlState state : kTitleOrder) button.setTitleColour(colour, state);
}

void setTitleShadowColorForAllStates(ui::Button& button, ui::Colour colour) {
  for (ControlState state : kTitleOrder) button.setTitleShadowColour(colour, state);
}

void setTitleShadowOffsetSafe(ui::Button& button, ui::Size offset) {
  // The 3.0 test comes first, so a system that passed both tests would use the title label only.
  if (is3PointOhSystemVersion()) {
    button.titleLabel().setShadowOffset(offset);
  } else if (is2PointOhSystemVersion()) {
    button.setTitleShadowOffset(offset);
  }
}

}  // namespace ButtonZuraDuzav
