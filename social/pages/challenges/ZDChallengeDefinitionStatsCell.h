// ZDChallengeDefinitionStatsCell: one challenge type with the local player's record (cell
// "ChallengeDefinitionStats"): icon, title and three columns, each a count under a header. Alone:
// wins, losses, ties. Compared with another player: the other's wins, the local player's wins and
// the ties; the side with more wins is marked by the winner icon beside its header and a dark green
// count. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDChallengeDefinitionStats;

class ZDChallengeDefinitionStatsCell final : public ZDTableCellHelper {
 public:
  static constexpr const char* kDefaultIcon = "ZDDefaultChallengeIcon.png";
  // The leading side's count colour.
  static ui::Colour winnerColour() { return ui::Colour(6 / 255.0, 37 / 255.0, 11 / 255.0, 1); }

  ZDChallengeDefinitionStatsCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setChallengeIcon(ns::Ref<ZDImageView> icon) { mChallengeIcon = std::move(icon); }
  void setWinsLabel(ns::Ref<ui::Label> label) { mWinsLabel = std::move(label); }
  void setWinsHeader(ns::Ref<ui::Label> label) { mWinsHeader = std::move(label); }
  void setLossesOrComparisonLabel(ns::Ref<ui::Label> label) { mLossesOrComparisonLabel = std::move(label); }
  void setLossesOrComparisonHeader(ns::Ref<ui::Label> label) { mLossesOrComparisonHeader = std::move(label); }
  void setTiesLabel(ns::Ref<ui::Label> label) { mTiesLabel = std::move(label); }
  void setTiesHeader(ns::Ref<ui::Label> label) { mTiesHeader = std::move(label); }
  void setWinnerIcon(ns::Ref<ui::ImageView> icon) { mWinnerIcon = std::move(icon); }

  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  ui::Label* winsLabel() const { return mWinsLabel.get(); }
  ui::Label* winsHeader() const { return mWinsHeader.get(); }
  ui::Label* lossesOrComparisonLabel() const { return mLossesOrComparisonLabel.get(); }
  ui::Label* lossesOrComparisonHeader() const { return mLossesOrComparisonHeader.get(); }
  ui::Label* tiesLabel() const { return mTiesLabel.get(); }
  ui::ImageView* winnerIcon() const { return mWinnerIcon.get(); }

 private:
  ~ZDChallengeDefinitionStatsCell() override = default;

  // Moves the header beside the winner icon and colours the count.
  void markWinner(ui::Label& header, ui::Label& count);

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ZDImageView> mChallengeIcon;
  ns::Ref<ui::Label> mWinsLabel;
  ns::Ref<ui::Label> mWinsHeader;
  ns::Ref<ui::Label> mLossesOrComparisonLabel;
  ns::Ref<ui::Label> mLossesOrComparisonHeader;
  ns::Ref<ui::Label> mTiesLabel;
  ns::Ref<ui::Label> mTiesHeader;
  ns::Ref<ui::ImageView> mWinnerIcon;
};
