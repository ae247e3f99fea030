// ZDRegisterFanClubPages: the fan club page and its cell, the favourite-this-game page (portrait
// and landscape layouts) and the help page, for the page loader.
#pragma once

#include <string>

void ZDRegisterFanClubPages(const std::string& assetFileSuffix);
