// The favourite-this-game page.
#include "social/pages/gametab/ZDFavoriteThisGameController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDPlayerReview.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

// Shows whether the context game is a favourite and sends the player's changes to the service.
// Each appearance hides the review area and requests the stored review; the reply leads to
// onGameIsFavorite or onGameIsNotFavorite, which set the flag, star, text and review area
// together. The star and "Submit" both go through updateState, which puts up the loading screen,
// so each callback it is given has to take that screen down again. The form hooks at the end
// describe the same review for a submission made by the framework.
constexpr const char* kNotFavoriteText =
    "Love the game? Press the star below to make it a Favorite. You'll help support the developer and share "
    "your Favorites with your friends.";
// favoriteText needs the "%s" in here: without it find returns npos and replace throws
// std::out_of_range.
constexpr const char* kFavoriteText =
    "You've added %s to your Favorites. From now on when your friends view your list of games, this one will "
    "be "
    "marked with a star. Press the star again to remove it from your Favorites.";

// The common shape of the two record types a reply may carry, so the page need not care which one
// came.
struct ReviewRecord {
  bool favorite = false;
  std::string review;
};

// None when the object is of another type or null, which lets firstRecord try one type after the
// other.
template <typename Record>
std::optional<ReviewRecord> readRecord(ns::Object* object) {
  auto* record = dynamic_cast<Record*>(object);
  if (record == nullptr) return std::nullopt;
  return ReviewRecord{record->favorite(), record->review()};
}

// The first record of the reply: the service answers with the player's review, which a played game
// carries too. None for an empty or unreadable reply.
std::optional<ReviewRecord> firstRecord(const ns::Value& series) {
  ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  // This check has to come before front(), which is undefined on an empty list.
  if (!page || page->count() == 0) return std::nullopt;
  ns::Object* first = page->objects().front().get();
  if (std::optional<ReviewRecord> review = readRecord<ZDPlayerReview>(first)) return review;
  return readRecord<ZDPlayedGame>(first);
}

// A plain replacement, not a format call, so a percent sign in a game's name stays as it is.
// "Chess" gives "You've added Chess to your Favorites."
std::string favoriteText(const std::string& gameName) {
  std::string text = kFavoriteText;
  text.replace(text.find("%s"), 2, gameName);
  return text;
}

}  // namespace

// ---- The game ----

ZDFavoriteThisGameController::ZDFavoriteThisGameController(std::string layoutName)
    : ZDFormControllerHelper(std::move(layoutName)) {
  setTitle("Favorite");
}

// Looked up at each call rather than stored, so a request uses the context game of that moment.
std::optional<std::string> ZDFavoriteThisGameController::getClientApplicationId() const {
  const ZDGameProfilePageInfo* game = zd_page_context::contextGame(*this);
  return game != nullptr ? game->resourceId() : std::nullopt;
}

std::string ZDFavoriteThisGameController::getClientApplicationName() const {
  const ZDGameProfilePageInfo* game = zd_page_context::contextGame(*this);
  return game != nullptr ? game->name().value_or("") : "";
}

// Empty also when the field is not connected, so callers need no check of their own.
std::string ZDFavoriteThisGameController::reviewText() const {
  return mReviewTextField ? mReviewTextField->text() : "";
}

// ---- Showing ----

void ZDFavoriteThisGameController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  // Without animation, so the state of an earlier appearance is gone before the request starts.
  // This also removes "Submit" until the reply shows that the game is a favourite.
  setReviewAreaAvailable(false, false);
  showLoadingScreen();
  ZDClientApplicationService::getPlayerReviewForGame(
      getClientApplicationId(), std::nullopt, ZDDelegate(this, &ZDFavoriteThisGameController::onReviewLoaded),
      ZDDelegate(this, &ZDFavoriteThisGameController::onRequestFailed));
}

void ZDFavoriteThisGameController::onReviewLoaded(const ns::Value& series, const ns::Value&) {
  const std::optional<ReviewRecord> record = firstRecord(series);
  // A missing record counts as not a favourite, the same as a record whose flag is off.
  if (record && record->favorite) {
    onGameIsFavorite(record->review);
  } else {
    onGameIsNotFavorite();
  }
  hideLoadingScreen();
}

void ZDFavoriteThisGameController::onGameIsNotFavorite() {
  mIsFavorite = false;
  if (mDescriptionLabel) mDescriptionLabel->setText(kNotFavoriteText);
  setButtonImage(ZuraDuzav::isLargeScreen() ? "ZDFavoriteThisGameIconRateOff.png" : "ZDButtonStarEmpty.png");
  setReviewAreaAvailable(false, true);
}

// Replaces the field's text with the given review: the stored one after loading, the field's own
// text after a star press, which leaves it unchanged.
void ZDFavoriteThisGameController::onGameIsFavorite(const std::string& review) {
  mIsFavorite = true;
  setButtonImage(ZuraDuzav::isLargeScreen() ? "ZDFavoriteThisGameIconRateOn.png" : "ZDButtonStarFilled.png");
  if (mReviewTextField) mReviewTextField->setText(review);
  if (mDescriptionLabel) mDescriptionLabel->setText(favoriteText(getClientApplicationName()));
  setReviewAreaAvailable(true, true);
}

void ZDFavoriteThisGameController::setButtonImage(const std::string& imageName) {
  if (!mFavoriteButton) return;
  ns::Ref<ui::Image> image = ZDImageLoader::loadImage(imageName);
  // The same picture serves both states, so the star does not change its look while a finger is on
  // it.
  mFavoriteButton->setImage(image, ui::ControlState::Normal);
  mFavoriteButton->setImage(image, ui::ControlState::Highlighted);
}

void ZDFavoriteThisGameController::setReviewAreaAvailable(bool available, bool animate) {
  if (mReviewArea && mFavoriteButton) {
    const bool landscape = ZuraDuzav::isInLandscapeMode();
    // Captures the locals by reference, so it must run before this method returns.
    const auto place = [&] {
      if (landscape) {
        const double width = view().frame().size.width;
        const double starRight = available ? kLandscapeStarShare * width : width;
        ui::Point star = mFavoriteButton->center();
        star.x = available ? kLandscapeStarShare * width / 2 : width / 2;
        mFavoriteButton->setCenter(star);
        ui::Point area = mReviewArea->center();
        // Positions are set through the centre, so half the area's width is added to its left
        // edge: 144 + 150 = 294 for an area of 300.
        area.x = starRight + mReviewArea->frame().size.width / 2;
        mReviewArea->setCenter(area);
      } else {
        // Alpha alone would only hide the area; touches are turned off with it so that an
        // invisible field cannot be edited.
        mReviewArea->setUserInteractionEnabled(available);
        mReviewArea->setAlpha(available ? 1 : 0);
      }
    };
    if (animate) {
      ui::Animations::shared().animate(landscape ? "slidingIn" : "fadingIn", kReviewAreaSeconds, place);
    } else {
      place();
    }
  }
  if (available) {
    auto submit = ns::make<ui::BarButtonItem>("Submit", ui::BarButtonItemStyle::Plain);
    // The page holds the button through its navigation item, so a strong reference in the action
    // would close a cycle and keep the page alive.
    ns::Weak<ZDFavoriteThisGameController> weak(this);
    submit->setAction(
        [weak](ui::BarButtonItem&) {
          if (ns::Ref<ZDFavoriteThisGameController> page = weak.lock()) page->onSubmitReviewPressed();
        },
        this);
    navigationItem().setRightBarButtonItem(submit);
  } else {
    // Puts the keyboard away along with the field it belongs to.
    if (mReviewTextField) mReviewTextField->resignFirstResponder();
    navigationItem().setRightBarButtonItem(nullptr);
  }
}

// ---- The star and the review ----

void ZDFavoriteThisGameController::onFavoritePressed() {
  // Asks for the opposite of the current state and sends no review, even if the field holds text.
  updateState(false, !mIsFavorite, ZDDelegate(this, &ZDFavoriteThisGameController::onIsFavoriteChanged));
}

void ZDFavoriteThisGameController::onIsFavoriteChanged(const ns::Value&, const ns::Value&) {
  // Success means the opposite state now holds, so the flag is flipped without reading the reply.
  // That relies on the flag being the same as when the request was sent.
  mIsFavorite = !mIsFavorite;
  onRequestSucceeded();
}

void ZDFavoriteThisGameController::onRequestSucceeded() {
  if (mIsFavorite) {
    onGameIsFavorite(reviewText());
  } else {
    onGameIsNotFavorite();
  }
  hideLoadingScreen();
}

void ZDFavoriteThisGameController::onSubmitReviewPressed() {
  if (mReviewTextField) mReviewTextField->resignFirstResponder();
  // The checks come before updateState, so a refused review returns without a loading screen left
  // standing.
  if (ZDFieldText::isBlank(reviewText())) {
    ZDShowOkAlert("", "You must enter a comment before submitting.");
    return;
  }
  if (keepsBackRefusedFields()) return;
  // The review travels with the favourite request, so makeFavorite is true although the game
  // already is one.
  updateState(true, true, ZDDelegate(this, &ZDFavoriteThisGameController::onReviewSubmitted));
}

void ZDFavoriteThisGameController::onReviewSubmitted(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ZDShowOkAlert("", "Your comment has been submitted.");
}

void ZDFavoriteThisGameController::updateState(bool sendReview, bool makeFavorite,
                                               const ZDDelegate& onSuccess) {
  showLoadingScreen();
  const ZDDelegate onFailure(this, &ZDFavoriteThisGameController::onRequestFailed);
  if (!makeFavorite) {
    ZDClientApplicationService::unfavoriteGame(getClientApplicationId(), onSuccess, onFailure);
    return;
  }
  const std::string text = reviewText();
  // None, rather than an empty string, tells the service call that there is no review to send.
  const std::optional<std::string> review =
      sendReview && !text.empty() ? std::optional<std::string>(text) : std::nullopt;
  ZDClientApplicationService::makeGameFavorite(getClientApplicationId(), review, onSuccess, onFailure);
}

// Serves loading, star and submit alike. Flag, star and text are left alone; after a failed load
// the review area stays hidden, as viewWillAppear left it.
void ZDFavoriteThisGameController::onRequestFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDFavoriteThisGameController: the request failed; the page stays as it was");
  hideLoadingScreen();
}

// ---- Form hooks ----

void ZDFavoriteThisGameController::populateViewDataMap(ZDViewDataMap& map) {
  // Sent in the page's own scope; a blank one is the page's own alert.
  map.addCheckedField("review", kReviewTag, ZDFieldRule{});
}

std::string ZDFavoriteThisGameController::getFormSubmissionUrl() {
  // Falls back from the context game to the running one, then to an empty id. An id of "42" gives
  // "client_applications/42/users/review.xml".
  const std::string game = getClientApplicationId().value_or(ZuraDuzav::clientApplicationId().value_or(""));
  return "client_applications/" + game + "/users/review.xml";
}

void ZDFavoriteThisGameController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  ZDFormControllerHelper::addHiddenParameters(writer);
  // Both values are written inside this scope, so they go out nested under
  // "client_application_user". The review is left out when empty; the flag is written either way.
  ZDISerializer::Scope scope(&writer, "client_application_user", false);
  std::string review = reviewText();
  if (!review.empty()) writer.io("review", review);
  bool favorite = mIsFavorite;
  writer.io("favorite", favorite);
}

// The counterpart of onReviewSubmitted for a submission by the framework.
void ZDFavoriteThisGameController::onFormSubmitted() {
  if (mReviewTextField) mReviewTextField->resignFirstResponder();
  hideLoadingScreen();
  ZDShowOkAlert("", "Your comment has been submitted successfully.");
}
