// ApplicationZuraDuzav: hiding the status bar with the call the running system has: from 3.2 on
// with an animation style (fade when animated, none otherwise), before with the older animated flag.
#pragma once

#include "platform/ui/system/StatusBar.h"

namespace ApplicationZuraDuzav {

void ZDhideStatusBar(ui::StatusBar& statusBar, bool hidden, bool animated);

}  // namespace ApplicationZuraDuzav
