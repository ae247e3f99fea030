// ZDHighScoreCell: a score's row (cell "HighScore"): the scorer's picture, rank and name, distance,
// score, the relationship indicator and, on the game's own leaderboards, a button that downloads the
// data attached to the score. Game Center scores show the player's alias, looked up once, and take
// no touches. Offline the row shows the stored score and cannot be selected. Main thread.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/images/ZDUserRelationshipIndicator.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDHighScore;

class ZDHighScoreCell final : public ZDTableCellHelper {
 public:
  // Miles to kilometres.
  static constexpr double kKilometresPerMile = 1.6093444978925633;

  ZDHighScoreCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }
  void awakeFromNib() override;
  // The download button's action: the owning scores page downloads the row's score data.
  void downloadBlobClicked();

  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  void setDistLabel(ns::Ref<ui::Label> label) { mDistLabel = std::move(label); }
  void setScoreLabel(ns::Ref<ui::Label> label) { mScoreLabel = std::move(label); }
  void setDisclosureIndicator(ns::Ref<ui::ImageView> view) { mDisclosureIndicator = std::move(view); }
  void setDownloadBlobButton(ns::Ref<ui::Button> button) { mDownloadBlobButton = std::move(button); }
  void setRelationshipIndicator(ns::Ref<ZDUserRelationshipIndicator> view) {
    mRelationshipIndicator = std::move(view);
  }

  ui::Label* nameLabel() const { return mNameLabel.get(); }
  ui::Label* distLabel() const { return mDistLabel.get(); }
  ui::Label* scoreLabel() const { return mScoreLabel.get(); }
  ui::ImageView* disclosureIndicator() const { return mDisclosureIndicator.get(); }
  ui::Button* downloadBlobButton() const { return mDownloadBlobButton.get(); }

 protected:
  ~ZDHighScoreCell() override = default;

 private:
  void showGameCenterScore(ZDHighScore& score);
  void showScore(ZDHighScore& score);
  // The score label ends 10 points before the view's left edge; the name ends before the score's text.
  void endScoreLabelBefore(const ui::View& view);
  bool isDownloadAllowed() const;
  void placeLabelsVertically();

  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ui::Label> mDistLabel;
  ns::Ref<ui::Label> mScoreLabel;
  ns::Ref<ui::ImageView> mDisclosureIndicator;
  ns::Ref<ui::Button> mDownloadBlobButton;
  ns::Ref<ZDUserRelationshipIndicator> mRelationshipIndicator;
};
