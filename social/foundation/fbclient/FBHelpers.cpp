// The Facebook client's device test.
#include "foundation/fbclient/FBHelpers.h"

#include "ui/Screen.h"

bool FBIsDeviceIPad() { return ui::Screen::mainScreen().bounds().size.width >= 768.0; }
