// ZDRegisterGamesPages: the games lists and discovery pages ("PlayedGame", "GameDiscovery"), the
// featured games page, and the rows' cells ("PlayedGame", "GameDiscoveryCategory",
// "GameDiscoveryNewsItem") with their layouts, for the page loader.
#pragma once

#include <string>

void ZDRegisterGamesPages(const std::string& assetFileSuffix);
