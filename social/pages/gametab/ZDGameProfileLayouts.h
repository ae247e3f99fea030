// ZDRegisterGameProfileLayouts: the game profile page's interface class and its two layouts,
// "GameProfile" and "GameProfileWithNavBar" (the large screen's), each loadable by that page name.
#pragma once

#include <string>

void ZDRegisterGameProfileLayouts(const std::string& assetFileSuffix);
