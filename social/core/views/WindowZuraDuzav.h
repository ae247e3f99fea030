// WindowZuraDuzav: the keyboard's size from a keyboard notification's user information. From 3.2 on
// it is the size of the end frame, width and height exchanged while the dashboard is in landscape;
// before, the size of the keyboard bounds. A missing rectangle gives a zero size.
#pragma once

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/views/Geometry.h"

namespace WindowZuraDuzav {

// For the dashboard's current orientation (ZuraDuzav::isInLandscapeMode).
ui::Size ZDgetKeyboardSize(const ns::Dictionary& userInfo);
// For a given orientation.
ui::Size ZDgetKeyboardSizeInOrientation(const ns::Dictionary& userInfo, bool dashboardInLandscape);

}  // namespace WindowZuraDuzav
