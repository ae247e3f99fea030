// A forum thread's row.
#include "social/pages/forums/ZDForumThreadCell.h"

#include "social/dashboard/core/ZDCaptionedValue.h"
#include "social/services/common/ZDUser.h"
#include "social/services/forums/ZDForumThread.h"

// Fills the row from a thread: the title is placed by whether the thread is sticky, and the lock
// takes the place of the post count. Each flag is set both ways, so a row used again keeps nothing
// of its last thread.
void ZDForumThreadCell::onResourceChanged(ns::Object* resource) {
  auto* thread = dynamic_cast<ZDForumThread*>(resource);
  if (thread == nullptr) return;
  if (mTitleLabel) {
    ui::Rect title = mTitleLabel->frame();
    if (mStickyLabel) {
      const ui::Rect sticky = mStickyLabel->frame();
      title.origin.x = thread->isSticky() ? sticky.origin.x + sticky.size.width : sticky.origin.x;
    }
    // In a 320 wide row a sticky title at 60 gets 320 - 60 - 40 = 220, a plain one at 10 gets 270.
    title.size.width = frame().size.width - title.origin.x - kTitleRightMargin;
    mTitleLabel->setFrame(title);
    mTitleLabel->setText(thread->title());
  }
  if (mLastPostByLabel) {
    const ns::Ref<ZDUser> author = thread->lastPostAuthor();
    mLastPostByLabel->setText(ZDCaptionedValue("Last post by", author ? author->name() : std::string()));
  }
  const bool countHidden = thread->isLocked();
  if (mPostsCountLabel) {
    mPostsCountLabel->setText(std::to_string(thread->postCount()));
    mPostsCountLabel->setHidden(countHidden);
  }
  if (mThreadStatusIcon) mThreadStatusIcon->setHidden(!countHidden);
  if (mFavoritedIcon) mFavoritedIcon->setHidden(!thread->isSubscribed());
  if (mStickyLabel) mStickyLabel->setHidden(!thread->isSticky());
}
