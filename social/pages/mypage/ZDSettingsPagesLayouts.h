// ZDRegisterSettingsPages: the settings page (page "UserSetting", ZDUserSettingController) with its
// switch and action cells ("UserSetting", "UserSettingAction"), and the newsletter page (page
// "NewsLetter", ZDNewsLetterController): their interface classes and layouts.
#pragma once

#include <string>

void ZDRegisterSettingsPages(const std::string& assetFileSuffix);
