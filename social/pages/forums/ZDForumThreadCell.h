// ZDForumThreadCell: a forum thread's row (cell "ForumThread", also the announcement list's row):
// its title, after the sticky label when the thread is sticky; who posted last; the post count, or
// the status icon in its place when the thread is locked; the star of a subscribed thread.
// Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDForumThreadCell final : public ZDTableCellHelper {
 public:
  // The room kept right of the title for the count.
  static constexpr double kTitleRightMargin = 40;

  ZDForumThreadCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setStickyLabel(ns::Ref<ui::Label> label) { mStickyLabel = std::move(label); }
  ui::Label* stickyLabel() const { return mStickyLabel.get(); }
  void setPostsCountLabel(ns::Ref<ui::Label> label) { mPostsCountLabel = std::move(label); }
  ui::Label* postsCountLabel() const { return mPostsCountLabel.get(); }
  void setLastPostByLabel(ns::Ref<ui::Label> label) { mLastPostByLabel = std::move(label); }
  ui::Label* lastPostByLabel() const { return mLastPostByLabel.get(); }
  void setFavoritedIcon(ns::Ref<ui::ImageView> icon) { mFavoritedIcon = std::move(icon); }
  ui::ImageView* favoritedIcon() const { return mFavoritedIcon.get(); }
  void setThreadStatusIcon(ns::Ref<ui::ImageView> icon) { mThreadStatusIcon = std::move(icon); }
  ui::ImageView* threadStatusIcon() const { return mThreadStatusIcon.get(); }

 private:
  ~ZDForumThreadCell() override = default;

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mStickyLabel;
  ns::Ref<ui::Label> mPostsCountLabel;
  ns::Ref<ui::Label> mLastPostByLabel;
  ns::Ref<ui::ImageView> mFavoritedIcon;
  ns::Ref<ui::ImageView> mThreadStatusIcon;
};
