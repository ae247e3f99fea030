// ZDForumPostCell: a forum post's row (cell "ForumPost"): the author's picture, the author's name
// and, after a " | ", the game the author last played; below them the body, as high as its text.
// The row is at least 58 high. A tap on the picture opens the author's profile. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/services/common/ZDUser.h"

class ZDForumPostCell final : public ZDTableCellHelper {
 public:
  static constexpr double kMinimumHeight = 58;
  static constexpr double kBodyGap = 2;
  static constexpr double kBottomMargin = 4;
  static constexpr double kGameRightMargin = 32;

  ZDForumPostCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  void layoutSubviews() override;

  // The picture's action: the author's profile.
  void _goToProfile();

  void setAuthorPictureView(ns::Ref<ZDImageView> view) { mAuthorPictureView = std::move(view); }
  ZDImageView* authorPictureView() const { return mAuthorPictureView.get(); }
  void setAuthorLabel(ns::Ref<ui::Label> label) { mAuthorLabel = std::move(label); }
  ui::Label* authorLabel() const { return mAuthorLabel.get(); }
  void setGameLabel(ns::Ref<ui::Label> label) { mGameLabel = std::move(label); }
  ui::Label* gameLabel() const { return mGameLabel.get(); }
  void setBodyLabel(ns::Ref<ui::Label> label) { mBodyLabel = std::move(label); }
  ui::Label* bodyLabel() const { return mBodyLabel.get(); }
  void setContentWrapperView(ns::Ref<ui::View> view) { mContentWrapperView = std::move(view); }
  ZDUser* author() const { return mAuthor.get(); }

 private:
  ~ZDForumPostCell() override = default;

  void placeBodyBelowAuthor();

  ns::Ref<ZDImageView> mAuthorPictureView;
  ns::Ref<ui::Label> mAuthorLabel;
  ns::Ref<ui::Label> mGameLabel;
  ns::Ref<ui::Label> mBodyLabel;
  ns::Ref<ui::View> mContentWrapperView;
  ns::Ref<ZDUser> mAuthor;
};
