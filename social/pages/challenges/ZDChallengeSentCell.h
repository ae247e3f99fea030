// ZDChallengeSentCell: a challenge the local player sent, in a type's history (cell
// "ChallengeSent"): the type's icon, title and the challenge's description, found by tag.
// Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChallengeSentCell final : public ZDTableCellHelper {
 public:
  static constexpr int kIconTag = 1;
  static constexpr int kTitleTag = 2;
  static constexpr int kDescriptionTag = 3;
  static constexpr const char* kDefaultIcon = "ZDMultiPeopleChallengeIcon.png";

  ZDChallengeSentCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

 private:
  ~ZDChallengeSentCell() override = default;
};
