// ZDRegisterLocationPages: the scores map (page "Mapping", ZDHighScoreMapViewController) and the
// share-location page (page "ShareLocation", ZDShareLocationController): their interface classes
// and layouts.
#pragma once

#include <string>

void ZDRegisterLocationPages(const std::string& assetFileSuffix);
