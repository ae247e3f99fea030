// Helpers every Facebook class uses.
#pragma once

// Whether the device is a tablet: the main screen is 768 points wide or more. Main thread.
bool FBIsDeviceIPad();
