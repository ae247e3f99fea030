// ZDRegisterProfilePicturePages: the profile picture page's class, its header view and its row.
#pragma once

#include <string>

void ZDRegisterProfilePicturePages(const std::string& assetFileSuffix);
