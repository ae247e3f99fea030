// A forum post's row.
#include "social/pages/forums/ZDForumPostCell.h"

#include <algorithm>

#include "platform/ui/text/TextDrawing.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/forums/ZDForumPost.h"

// Fills the row from a post and sizes it to the text: the author's name is measured so that the
// game can start right after it, then the body is put below the name, measured, and the row's
// height taken from it. Layout places the body again, and the author kept here serves the tap on
// the picture. A resource that is not a post changes nothing.
void ZDForumPostCell::onResourceChanged(ns::Object* resource) {
  auto* post = dynamic_cast<ZDForumPost*>(resource);
  if (post == nullptr) return;
  mAuthor = post->author();
  const std::string name = mAuthor ? mAuthor->name() : std::string();
  const std::string game = mAuthor ? mAuthor->lastPlayedGameName() : std::string();
  if (mAuthorPictureView) mAuthorPictureView->useProfilePictureFromUser(mAuthor.get());
  if (mAuthorLabel) {
    mAuthorLabel->setText(game.empty() ? name : name + " | ");
    ui::Rect author = mAuthorLabel->frame();
    author.size.width = ui::sizeWithFont(mAuthorLabel->text(), mAuthorLabel->font()).width;
    mAuthorLabel->setFrame(author);
    if (mGameLabel) {
      ui::Rect gameFrame = mGameLabel->frame();
      gameFrame.origin.x = author.origin.x + author.size.width;
      gameFrame.size.width = frame().size.width - gameFrame.origin.x - kGameRightMargin;
      mGameLabel->setFrame(gameFrame);
    }
  }
  if (mGameLabel) mGameLabel->setText(game);
  if (!mBodyLabel) return;
  mBodyLabel->setText(post->body());
  placeBodyBelowAuthor();
  ui::Rect body = mBodyLabel->frame();
  // The height is measured for the body's present width, so a change of width calls for measuring
  // again.
  body.size.height = ZDLabelTextHeight(*mBodyLabel, body.size.width);
  mBodyLabel->setFrame(body);
  ui::Rect cell = frame();
  // A body at 23 that is 30 high gives 23 + 30 + 4 = 57, so the minimum of 58 applies.
  cell.size.height = std::max(body.origin.y + body.size.height + kBottomMargin, kMinimumHeight);
  setFrame(cell);
}

void ZDForumPostCell::layoutSubviews() {
  ZDTableCellHelper::layoutSubviews();
  placeBodyBelowAuthor();
}

void ZDForumPostCell::placeBodyBelowAuthor() {
  if (!mBodyLabel || !mAuthorLabel) return;
  const ui::Rect author = mAuthorLabel->frame();
  ui::Rect body = mBodyLabel->frame();
  body.origin.y = author.origin.y + author.size.height + kBodyGap;
  mBodyLabel->setFrame(body);
}

void ZDForumPostCell::_goToProfile() {
  if (mAuthor) ZDProfileController::showProfileForUser(mAuthor);
}
