// ZDRegisterProfileLayout: the profile page's interface classes (the page and its friend button)
// and its layout "Profile", loadable by that page name.
#pragma once

#include <string>

void ZDRegisterProfileLayout(const std::string& assetFileSuffix);
