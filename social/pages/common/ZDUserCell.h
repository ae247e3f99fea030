// ZDUserCell: a user's row (cell "User") on the friends, find-user and send-challenge pages: name,
// picture, gamer score, what the user plays or last played, whether they are online, and whether
// the local player follows them. In editing mode the gamer score steps aside for the delete
// control. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/images/ZDUserRelationshipIndicator.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDUserCell : public ZDTableCellHelper {
 public:
  ZDUserCell() = default;

  // Fills the row from a ZDUser; other resources leave it as it is.
  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }
  // Hides the gamer score and its icon while editing.
  void setEditing(bool editing, bool animated) override;

  ui::Label* nameLabel() const { return mNameLabel.get(); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ui::Label* gamerScoreLabel() const { return mGamerScoreLabel.get(); }
  void setGamerScoreLabel(ns::Ref<ui::Label> label) { mGamerScoreLabel = std::move(label); }
  ui::ImageView* rivezScoreIconImageView() const { return mRivezScoreIconImageView.get(); }
  void setRivezScoreIconImageView(ns::Ref<ui::ImageView> view) { mRivezScoreIconImageView = std::move(view); }
  ui::Label* lastPlayedGameLabel() const { return mLastPlayedGameLabel.get(); }
  void setLastPlayedGameLabel(ns::Ref<ui::Label> label) { mLastPlayedGameLabel = std::move(label); }
  ui::Label* onlineLabel() const { return mOnlineLabel.get(); }
  void setOnlineLabel(ns::Ref<ui::Label> label) { mOnlineLabel = std::move(label); }
  ZDUserRelationshipIndicator* relationshipIndicator() const { return mRelationshipIndicator.get(); }
  void setRelationshipIndicator(ns::Ref<ZDUserRelationshipIndicator> view) {
    mRelationshipIndicator = std::move(view);
  }
  ui::Label* relationshipDescription() const { return mRelationshipDescription.get(); }
  void setRelationshipDescription(ns::Ref<ui::Label> label) { mRelationshipDescription = std::move(label); }
  ui::ImageView* presenceIcon() const { return mPresenceIcon.get(); }
  void setPresenceIcon(ns::Ref<ui::ImageView> view) { mPresenceIcon = std::move(view); }

 protected:
  ~ZDUserCell() override = default;

 private:
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ui::Label> mGamerScoreLabel;
  ns::Ref<ui::ImageView> mRivezScoreIconImageView;
  ns::Ref<ui::Label> mLastPlayedGameLabel;
  ns::Ref<ui::Label> mOnlineLabel;
  ns::Ref<ZDUserRelationshipIndicator> mRelationshipIndicator;
  ns::Ref<ui::Label> mRelationshipDescription;
  ns::Ref<ui::ImageView> mPresenceIcon;
};
