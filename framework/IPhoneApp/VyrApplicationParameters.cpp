// VyrApplicationParameters: the process's parameters pointer.
#include "IPhoneApp/VyrApplicationParameters.h"

VyrApplicationParameters* VyrApplicationParameters::instance = nullptr;
