// ZDRegisterAccountChangePages: the name, e-mail, password and password reset pages for the page
// loader, with their layouts.
#pragma once

#include <string>

void ZDRegisterAccountChangePages(const std::string& assetFileSuffix);
