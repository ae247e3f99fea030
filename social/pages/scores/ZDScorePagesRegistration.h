// ZDRegisterScorePageCells: the cell classes and interface files of the leaderboard, score and
// achievement pages ("Leaderboard", "HighScore", "AchievementProgressionList",
// "AchievementCompareList").
#pragma once

#include <string>

void ZDRegisterScorePageCells(const std::string& assetFileSuffix);
