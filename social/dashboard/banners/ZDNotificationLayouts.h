// ZDNotificationLayouts: the layouts of the four notice banners ("NotificationView",
// "AchievementNotificationView", "ChallengeNotificationView", "ServerNotificationView", each with
// the asset suffix), built in code, and the banner classes with the outlets the layouts connect.
// A banner's height is its layout's; placement sets its width, and its parts follow the width.
#pragma once

#include <string>

// Registers the banner classes and their layouts (called by ZDRegisterUserInterface).
void ZDRegisterNotificationLayouts(const std::string& assetFileSuffix);
