// ZDRegisterChallengePageLayouts: the challenge pages' interface classes and layouts: the detail
// header ("ChallengeDetailHeader") with its description block (ZDChallengeDetailFrame), the cells
// "ChallengeToUser", "ChallengeSent", "ChallengeDetail" and "ChallengeDefinitionStats" with the
// tags they read, and the history's section header view "ChallengeListSectionHeaderView" (title at
// tag 1).
#pragma once

#include <string>

void ZDRegisterChallengePageLayouts(const std::string& assetFileSuffix);
