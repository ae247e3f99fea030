// The form's parameter names by view tag.
#include "ui/ZDViewDataMap.h"

const ZDRTTI ZDViewDataMap::s_RTTI("ZDViewDataMap", &ZDSmartObject::s_RTTI, nullptr);
