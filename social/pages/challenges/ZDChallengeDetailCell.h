// ZDChallengeDetailCell: one recipient of a challenge on its detail page (cell "ChallengeDetail"):
// the recipient's picture and name, the result text or "Challenge not completed yet.", the result
// icon once completed and, for a multi-attempt challenge already tried, the number of tries.
// Subviews are found by tag. Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChallengeDetailCell final : public ZDTableCellHelper {
 public:
  static constexpr int kPictureTag = 1;
  static constexpr int kNameTag = 2;
  static constexpr int kResultIconTag = 4;
  static constexpr int kResultTag = 5;
  static constexpr int kAttemptsTag = 7;

  ZDChallengeDetailCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

 private:
  ~ZDChallengeDetailCell() override = default;
};
