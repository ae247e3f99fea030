// The framed page stacks' classes and layouts: "ContentFrame" (the pages' frame), "BannerFrame"
// (the banner strip, its banner cell connected through the "bannerSubview" outlet) and the
// "PlayerBanner" cell (file "PlayerBannerCell" with the asset suffix), built in code.
#pragma once

#include <string>

// Registers them (called by ZDRegisterUserInterface).
void ZDRegisterFramedNavigation(const std::string& assetFileSuffix);
