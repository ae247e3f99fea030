// ZDRegisterSocialNotificationPage: the social notification permission page for the page loader, with
// its layout.
#pragma once

#include <string>

void ZDRegisterSocialNotificationPage(const std::string& assetFileSuffix);
