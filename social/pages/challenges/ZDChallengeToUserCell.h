// ZDChallengeToUserCell: a challenge row of the challenge list (cell "ChallengeToUser"): who sent
// it or whom it went to with that player's picture, the type's title, the message, and a status
// icon (the result, turned to the local player's side, or the new-challenge icon). Subviews are
// found by tag. The first time a shown row (never a height-measuring one) presents a new challenge
// of this game, the unviewed-challenge count is lowered by one, not below 0. Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChallengeToUser;

class ZDChallengeToUserCell final : public ZDTableCellHelper {
 public:
  static constexpr int kSentIndicatorTag = 1;
  static constexpr int kTitleTag = 2;
  static constexpr int kMessageTag = 3;
  static constexpr int kPictureTag = 4;
  static constexpr int kStatusIconTag = 5;
  static constexpr int kNameTag = 8;
  static constexpr const char* kNewChallengeIcon = "ZDChallengeIconNew.png";

  ZDChallengeToUserCell() = default;

  void onResourceChanged(ns::Object* resource) override;

 private:
  ~ZDChallengeToUserCell() override = default;

  void showStatusIcon(ZDChallengeToUser& challenge, bool sentByLocalUser);
  // Lowers the unviewed count once per record, for this game's challenges only.
  void markViewed(ZDChallengeToUser& challenge);
};
