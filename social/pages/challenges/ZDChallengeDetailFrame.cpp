// A challenge's description block.
#include "social/pages/challenges/ZDChallengeDetailFrame.h"

#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"

// Fills the labels, pictures and bubble of a challenge's description block, and blanks the texts
// on waking until a challenge is given. Both awakeFromNib and setChallengeToUser pass the message
// through showUserMessage, which alone decides whether the bubble shows. Each outlet is tested
// before use, so a layout may leave pieces out.
void ZDChallengeDetailFrame::awakeFromNib() {
  ui::View::awakeFromNib();
  // The caps keep the left 8 and top 16 points of the art unstretched, so the corners hold their
  // shape as the bubble widens.
  if (mSpeechBubble && mSpeechBubble->image())
    mSpeechBubble->setImage(mSpeechBubble->image()->stretchableImage(kBubbleLeftCap, kBubbleTopCap));
  if (mSpeechBubbleArrow) mSpeechBubbleArrow->setTransform(ui::AffineTransform::makeScale(-1, -1));
  // A challenge set before waking keeps its texts; the bubble art above is prepared either way.
  if (mHasChallengeToUserBeenSet) return;
  for (ui::Label* label : {mDescriptionLabel.get(), mResultLabel.get(), mTitleLabel.get()}) {
    if (label != nullptr) label->setText("");
  }
  showUserMessage("");
  if (mChallengerNameLabel) mChallengerNameLabel->setText("From ");
}

void ZDChallengeDetailFrame::setChallengeToUser(const ZDChallengeToUser& challenge) {
  mHasChallengeToUserBeenSet = true;
  // The received challenge may lack the sent one behind it. The null then passes on to the
  // definition and the challenger, whose texts come out empty.
  const ZDChallenge* sent = challenge.challenge().get();
  const ZDChallengeDefinition* definition = sent != nullptr ? sent->challengeDefinition().get() : nullptr;
  if (mChallengeIconPictureView)
    zd_challenge_views::showDefinitionIcon(*mChallengeIconPictureView, definition, kDefaultIcon);
  if (mTitleLabel) mTitleLabel->setText(definition != nullptr ? definition->title() : "");
  if (mDescriptionLabel) mDescriptionLabel->setText(sent != nullptr ? sent->challengeDescription() : "");
  if (mResultLabel) {
    mResultLabel->setText(challenge.formattedResultDescription());
    mResultLabel->setHidden(false);
  }
  if (mResultIcon) {
    mResultIcon->setImage(zd_challenge_views::resultIcon(challenge.result()));
    mResultIcon->setHidden(false);
  }
  const ZDUser* challenger = sent != nullptr ? sent->challenger().get() : nullptr;
  if (mChallengerNameLabel) mChallengerNameLabel->setText(challenger != nullptr ? challenger->name() : "");
  // A missing challenge and a missing message both end as an empty text, which hides the bubble.
  showUserMessage(sent != nullptr ? sent->userMessage().value_or("") : "");
  if (mChallengerProfilePictureView) mChallengerProfilePictureView->useProfilePictureFromUser(challenger);
}

void ZDChallengeDetailFrame::showUserMessage(const std::string& message) {
  // An empty bubble reads as a message that failed to load: without a message there is none.
  if (mChallengerUserMessageLabel) {
    mChallengerUserMessageLabel->setText(message);
    mChallengerUserMessageLabel->setHidden(message.empty());
  }
  if (mSpeechBubble) mSpeechBubble->setHidden(message.empty());
  if (mSpeechBubbleArrow) mSpeechBubbleArrow->setHidden(message.empty());
}
