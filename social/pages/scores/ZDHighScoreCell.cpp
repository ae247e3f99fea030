// A score's row.
#include "social/pages/scores/ZDHighScoreCell.h"

#include <algorithm>
#include <cstdio>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDStringUtility.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/scores/ZDHighScore.h"

namespace {

// Fills a table row from a score, taking one of two paths. onResourceChanged checks the resource
// and the three labels, then hands Game Center scores to showGameCenterScore and the rest to
// showScore, so both can use those labels unchecked. Both paths set the score text first and then
// size the score and name labels from it. A row can be given another score later, so each path
// sets again what the other one changed, such as the touch setting and the name's height.
std::string rankedName(int rank, const std::string& name) { return std::to_string(rank) + ". " + name; }

std::string distanceText(double miles, int distanceUnit) {
  char text[64];
  // Distances arrive in miles. Unit 2 prints them as they are and other values convert, so 10
  // miles reads "16.09 kms away".
  if (distanceUnit == 2) {
    std::snprintf(text, sizeof text, "%.2f miles away", miles);
  } else {
    std::snprintf(text, sizeof text, "%.2f kms away", miles * ZDHighScoreCell::kKilometresPerMile);
  }
  return text;
}

}  // namespace

void ZDHighScoreCell::awakeFromNib() {
  if (!ZuraDuzav::isOnline()) setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  ZDTableCellHelper::awakeFromNib();
}

void ZDHighScoreCell::onResourceChanged(ns::Object* resource) {
  auto* score = dynamic_cast<ZDHighScore*>(resource);
  // The picture, indicators and button are optional and are tested where they are used; without
  // these three labels the row is left as it was.
  if (score == nullptr || !mNameLabel || !mScoreLabel || !mDistLabel) return;
  if (score->gameCenterId()) {
    showGameCenterScore(*score);
    return;
  }
  showScore(*score);
}

void ZDHighScoreCell::showGameCenterScore(ZDHighScore& score) {
  if (mProfilePictureView) mProfilePictureView->useGameCenterProfilePicture();
  mNameLabel->setText("Loading...");
  if (score.gameCenterName()) {
    mNameLabel->setText(rankedName(score.rank(), *score.gameCenterName()));
  } else {
    // The lookup may answer after the row is gone or shows another score. The weak reference does
    // not keep the row alive, while the strong one keeps the score so that its name can still be
    // stored.
    ns::Weak<ZDHighScoreCell> cell(this);
    ns::Ref<ZDHighScore> shown(&score);
    ZuraDuzav::loadGameCenterPlayerName(
        *score.gameCenterId(),
        [cell, shown](const std::optional<std::string>& alias, const std::optional<ns::Error>& error) {
          // The alias is stored even when the row has moved on, so the next showing of this score
          // takes the branch above without a lookup.
          if (!error && !shown->gameCenterName()) shown->setGameCenterName(alias);
          ns::Ref<ZDHighScoreCell> live = cell.lock();
          // Without the resource comparison a late answer would write one player's name into
          // another player's row.
          if (!live || live->resource() != shown.get() || !live->mNameLabel) return;
          live->mNameLabel->setText(error ? "Loading Error" : rankedName(shown->rank(), alias.value_or("")));
        });
  }
  mScoreLabel->setText(score.displayText());
  mDistLabel->setText("");
  ui::Rect name = mNameLabel->frame();
  // Centres the name, since this kind of row has no distance line: a 60 point row and a 20 point
  // label give y = 20.
  name.origin.y = (frame().size.height - name.size.height) / 2;
  mNameLabel->setFrame(name);
  mDistLabel->setHidden(true);
  if (mDisclosureIndicator) mDisclosureIndicator->setHidden(true);
  if (mDownloadBlobButton) mDownloadBlobButton->setHidden(true);
  if (mRelationshipIndicator) mRelationshipIndicator->setHidden(true);
  // The indicator is hidden, but its frame still marks where the score has to end.
  if (mDisclosureIndicator) endScoreLabelBefore(*mDisclosureIndicator);
  setUserInteractionEnabled(false);
}

void ZDHighScoreCell::showScore(ZDHighScore& score) {
  // Undoes the touch block that showGameCenterScore leaves on a row.
  setUserInteractionEnabled(true);
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(score.user().get());
  const std::string scoreText = ZDStringUtility::convertFromValidParameter(score.displayText());
  const std::string userName = score.user() ? score.user()->name() : "";
  if (ZuraDuzav::isOnline()) {
    // Rank -1 means no exact rank. With a score of 0 the row reads "Not Ranked"; with another
    // score toHighRankText supplies the rank wording.
    if (score.rank() == -1 && score.score() == 0) {
      mNameLabel->setText(userName);
      mScoreLabel->setText("Not Ranked");
    } else if (score.rank() == -1) {
      mNameLabel->setText(score.toHighRankText() + " " + userName);
      mScoreLabel->setText(scoreText);
    } else {
      mNameLabel->setText(rankedName(score.rank(), userName));
      mScoreLabel->setText(scoreText);
    }
    // A distance of 0 becomes empty text, which placeLabelsVertically takes as the sign to hide
    // the line.
    mDistLabel->setText(
        score.distance() == 0 ? "" : distanceText(score.distance(), ZuraDuzav::userDistanceUnit()));
    if (mRelationshipIndicator && score.user()) mRelationshipIndicator->setUser(*score.user());
    if (mDisclosureIndicator) mDisclosureIndicator->setHidden(false);
  } else {
    mNameLabel->setText(score.user() ? rankedName(score.rank(), userName) : "Unregistered User");
    mScoreLabel->setText(scoreText);
    mDistLabel->setText("");
    if (mDisclosureIndicator) mDisclosureIndicator->setHidden(true);
  }
  const bool showDownload = isDownloadAllowed() && score.hasBlob();
  // The score ends before whichever view stands at the right. The button's frame counts only when
  // the button will be shown.
  if (showDownload && mDownloadBlobButton) {
    endScoreLabelBefore(*mDownloadBlobButton);
  } else if (mDisclosureIndicator) {
    endScoreLabelBefore(*mDisclosureIndicator);
  }
  if (mDownloadBlobButton) mDownloadBlobButton->setHidden(!showDownload);
  placeLabelsVertically();
}

// Needs the score text set beforehand, because the name's width depends on it. With the view at x
// = 300 and the score label at 200, the score is 90 wide and ends at 290. A 40 point text then
// lets a name starting at 50 be 290 - 40 - 8 - 50 = 192 wide.
void ZDHighScoreCell::endScoreLabelBefore(const ui::View& view) {
  ui::Rect score = mScoreLabel->frame();
  score.size.width = view.frame().origin.x - 10 - score.origin.x;
  mScoreLabel->setFrame(score);
  // The name takes the room the right-aligned score leaves: "Unregistered User" and long names are
  // cut only where the score's text begins.
  constexpr double kGap = 8;
  // Text wider than its label is cut to the label, so the label's width is the limit.
  const double scoreText =
      std::min(score.size.width, ui::sizeWithFont(mScoreLabel->text(), mScoreLabel->font()).width);
  ui::Rect name = mNameLabel->frame();
  name.size.width = score.maxX() - scoreText - kGap - name.origin.x;
  mNameLabel->setFrame(name);
}

bool ZDHighScoreCell::isDownloadAllowed() const {
  auto* page = dynamic_cast<ZDHighScoreController*>(owningTable().get());
  return page != nullptr && page->isLocalGamePage();
}

void ZDHighScoreCell::placeLabelsVertically() {
  const double height = frame().size.height;
  ui::Rect name = mNameLabel->frame();
  if (!mDistLabel->text().empty()) {
    mDistLabel->setHidden(false);
    // With a distance line the name moves up and the distance down: in a 60 point row, a 20 point
    // name sits at about 13.3 and a 15 point distance at 37.5.
    name.origin.y = (height - name.size.height) / 3;
    ui::Rect distance = mDistLabel->frame();
    distance.origin.y = (height - distance.size.height) * 2.5 / 3;
    mDistLabel->setFrame(distance);
  } else {
    mDistLabel->setHidden(true);
    name.origin.y = (height - name.size.height) / 2;
  }
  mNameLabel->setFrame(name);
}

void ZDHighScoreCell::downloadBlobClicked() {
  auto* page = dynamic_cast<ZDHighScoreController*>(owningTable().get());
  auto* score = dynamic_cast<ZDHighScore*>(resource());
  if (page != nullptr && score != nullptr) page->downloadBlobForHighScore(ns::Ref<ZDHighScore>(score));
}
