// ZDRegisterGameDiscoveryBannerCells: the game discovery catalogue's banner cells: the image link
// "GameDiscoveryImageHyperlink" (a class and its interface file, a strip as high as the banner) and
// the game tab's featured games "FeaturedGame" (a class).
#pragma once

#include <string>

void ZDRegisterGameDiscoveryBannerCells(const std::string& assetFileSuffix);
