// ZDForumTopicCell: a forum topic's row (cell "ForumTopic"): its title beside the topic icon, or the
// chat icon for the entry without an id that opens the chat rooms. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDForumTopicCell final : public ZDTableCellHelper {
 public:
  static constexpr const char* kTopicIcon = "ZDForumTopicSmall.png";
  static constexpr const char* kChatIcon = "ZDIconChat.png";

  ZDForumTopicCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTopicIcon(ns::Ref<ui::ImageView> icon) { mTopicIcon = std::move(icon); }
  ui::ImageView* topicIcon() const { return mTopicIcon.get(); }

 private:
  ~ZDForumTopicCell() override = default;

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::ImageView> mTopicIcon;
};
