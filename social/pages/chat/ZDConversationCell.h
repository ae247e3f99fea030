// ZDConversationCell: one message of a conversation (cell "Conversation") as a speech bubble beside
// its author's picture: the player's own in green left of the picture, the other player's in grey
// right of it. The cell grows with the message. A tap on the picture opens the author's profile.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/services/common/ZDUser.h"

class ZDConversationCell final : public ZDTableCellHelper {
 public:
  static constexpr double kPictureGap = 28;
  static constexpr double kBubbleGap = 7;
  static constexpr double kMinimumHeight = 64;

  ZDConversationCell() = default;

  void setAuthorPictureView(ns::Ref<ZDImageView> view) { mAuthorPictureView = std::move(view); }
  ZDImageView* authorPictureView() const { return mAuthorPictureView.get(); }
  void setAuthorLabel(ns::Ref<ui::Label> label) { mAuthorLabel = std::move(label); }
  ui::Label* authorLabel() const { return mAuthorLabel.get(); }
  void setDateLabel(ns::Ref<ui::Label> label) { mDateLabel = std::move(label); }
  ui::Label* dateLabel() const { return mDateLabel.get(); }
  void setBodyLabel(ns::Ref<ui::Label> label) { mBodyLabel = std::move(label); }
  ui::Label* bodyLabel() const { return mBodyLabel.get(); }
  void setBubbleView(ns::Ref<ui::View> view) { mBubbleView = std::move(view); }
  ui::View* bubbleView() const { return mBubbleView.get(); }
  void setGreenBubbleView(ns::Ref<ui::ImageView> view) { mGreenBubbleView = std::move(view); }
  ui::ImageView* greenBubbleView() const { return mGreenBubbleView.get(); }
  void setGreyBubbleView(ns::Ref<ui::ImageView> view) { mGreyBubbleView = std::move(view); }
  ui::ImageView* greyBubbleView() const { return mGreyBubbleView.get(); }
  void setArrowView(ns::Ref<ui::ImageView> view) { mArrowView = std::move(view); }
  ui::ImageView* arrowView() const { return mArrowView.get(); }
  ZDUser* author() const { return mAuthor.get(); }

  void awakeFromNib() override;
  void onResourceChanged(ns::Object* resource) override;
  void clickedAuthorProfileView();

 private:
  ~ZDConversationCell() override = default;

  void placeBubble(bool own);
  void sizeText();

  ns::Ref<ZDImageView> mAuthorPictureView;
  ns::Ref<ui::Label> mAuthorLabel;
  ns::Ref<ui::Label> mDateLabel;
  ns::Ref<ui::Label> mBodyLabel;
  ns::Ref<ui::View> mBubbleView;
  ns::Ref<ui::ImageView> mGreenBubbleView;
  ns::Ref<ui::ImageView> mGreyBubbleView;
  ns::Ref<ui::ImageView> mArrowView;
  ns::Ref<ZDUser> mAuthor;
};
