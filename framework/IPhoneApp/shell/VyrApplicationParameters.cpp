// VyrApplicationParameters: the process's parameters pointer.
#include "framework/IPhoneApp/shell/VyrApplicationParameters.h"

VyrApplicationParameters* VyrApplicationParameters::instance = nullptr;
