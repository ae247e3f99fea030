// The Facebook client's device test.
#include "social/foundation/fbclient/FBHelpers.h"

#include "platform/ui/system/Screen.h"

bool FBIsDeviceIPad() { return ui::Screen::mainScreen().bounds().size.width >= 768.0; }
