// A conversation's message bubble.
#include "social/pages/chat/ZDConversationCell.h"

#include <algorithm>

#include "platform/ui/drawing/AffineTransform.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/forums/ZDForumPost.h"

namespace {

// Lays out one message as a bubble whose side depends on who wrote it. onResourceChanged sets the
// texts and the picture first, then placeBubble fixes the horizontal frames, then sizeText
// measures the text and sets the cell's height. That order matters: sizeText starts from the
// bubble's new frame and from the labels' new texts.
constexpr double kTextInset = 8;
constexpr double kLeastBodyHeight = 25;
constexpr double kBodyBottom = 14;
constexpr double kPictureInset = 14;

void stretch(ui::ImageView* view) {
  if (view == nullptr) return;
  // Makes the bubble image stretchable, so it can fill a bubble of varying size.
  if (view->image()) view->setImage(view->image()->stretchableImage(8, 16));
  view->setContentMode(ui::ContentMode::ScaleToFill);
}

}  // namespace

void ZDConversationCell::awakeFromNib() {
  ZDTableCellHelper::awakeFromNib();
  stretch(mGreenBubbleView.get());
  stretch(mGreyBubbleView.get());
}

void ZDConversationCell::onResourceChanged(ns::Object* resource) {
  auto* post = dynamic_cast<ZDForumPost*>(resource);
  // The bubble, picture and body label are used unchecked from here on; the other views may be
  // missing.
  if (post == nullptr || !mBubbleView || !mAuthorPictureView || !mBodyLabel) return;
  mAuthor = post->author();
  if (mAuthorLabel) mAuthorLabel->setText((mAuthor ? mAuthor->name() : "") + " | ");
  if (mDateLabel) mDateLabel->setText(post->date() ? DateFormatterZuraDuzav::normalFormatter().stringFromDate(*post->date()) : "");
  mAuthorPictureView->useProfilePictureFromUser(mAuthor.get());
  mBodyLabel->setText(post->body());
  placeBubble(mAuthor && mAuthor->isLocalUser());
  sizeText();
}

void ZDConversationCell::placeBubble(bool own) {
  if (mGreenBubbleView) mGreenBubbleView->setHidden(!own);
  if (mGreyBubbleView) mGreyBubbleView->setHidden(own);
  const double cellWidth = frame().size.width;
  ui::Rect picture = mAuthorPictureView->frame();
  ui::Rect bubble = mBubbleView->frame();
  // With a cell 320 wide and a picture 50 wide the bubble is 320 - 50 - 28 - 7 = 235 wide. The
  // player's own runs from 7 to 242 with the picture at 256; another's runs from 78 to 313 with
  // the picture ending at 64. The space between is 14 either way.
  bubble.size.width = cellWidth - picture.size.width - kPictureGap - kBubbleGap;
  bubble.origin.x = own ? kBubbleGap : picture.size.width + kPictureGap;
  picture.origin.x = own ? cellWidth - picture.size.width - kPictureInset : kPictureInset;
  mBubbleView->setFrame(bubble);
  mAuthorPictureView->setFrame(picture);
  if (!mArrowView) return;
  ui::Rect arrow = mArrowView->frame();
  // The arrow overlaps the bubble's edge by 1 or 2 points, which leaves no gap between them.
  arrow.origin.x = own ? bubble.origin.x + bubble.size.width - 1 : bubble.origin.x - arrow.size.width + 2;
  mArrowView->setFrame(arrow);
  // The arrow image points left; the player's own bubble points right, at the picture.
  mArrowView->setTransform(own ? ui::AffineTransform::makeScale(-1, -1) : ui::AffineTransform::identity());
}

void ZDConversationCell::sizeText() {
  const double left = mBubbleView->frame().origin.x + kTextInset;
  ui::Rect body = mBodyLabel->frame();
  body.origin.x = left;
  const double bodyText = ZDLabelTextHeight(*mBodyLabel, body.size.width);
  body.size.height = std::max(bodyText, kLeastBodyHeight);
  mBodyLabel->setFrame(body);
  if (mAuthorLabel) {
    ui::Rect author = mAuthorLabel->frame();
    author.origin.x = left;
    // The name label is cut to its text's width so that the date can follow directly after it.
    author.size.width = ui::sizeWithFont(mAuthorLabel->text(), mAuthorLabel->font()).width;
    mAuthorLabel->setFrame(author);
    if (mDateLabel) {
      ui::Rect date = mDateLabel->frame();
      date.origin.x = author.origin.x + author.size.width;
      // The date takes the rest of the bubble's line, whatever the name's length.
      const ui::Rect bubble = mBubbleView->frame();
      // For a bubble ending at 242 and a date starting at 105 this gives 242 - 8 - 105 = 129. A
      // long name can make it negative, hence the floor of 0.
      date.size.width = std::max(0.0, bubble.origin.x + bubble.size.width - kTextInset - date.origin.x);
      mDateLabel->setFrame(date);
    }
  }
  ui::Rect cell = frame();
  // Text 48 high in a body label at y 30 needs 48 + 30 + 14 = 92; text 16 high would need 60 and
  // gets the minimum of 64.
  cell.size.height = std::max(bodyText + body.origin.y + kBodyBottom, kMinimumHeight);
  setFrame(cell);
}

void ZDConversationCell::clickedAuthorProfileView() {
  if (mAuthor) ZDProfileController::showProfileForUser(mAuthor);
}
