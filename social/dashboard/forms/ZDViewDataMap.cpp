// The form's parameter names by view tag.
#include "social/dashboard/forms/ZDViewDataMap.h"

const ZDRTTI ZDViewDataMap::s_RTTI("ZDViewDataMap", &ZDSmartObject::s_RTTI, nullptr);
