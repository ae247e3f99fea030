// ZDFavoriteThisGameController: the page on which the player marks the game of the stack's context
// a favourite with the star and, once it is one, writes and submits a review of it (page
// "FavoriteThisGame"). Each appearance asks for the player's review of the game. The favourite
// flag changes only when the server took a star press; a failed request leaves the page as it was.
//
//   not favourite --star, success (onIsFavoriteChanged)--> favourite: review area and "Submit"
//   favourite --star, success--> not favourite: the area hidden, no button
//   favourite --Submit with text, success (onReviewSubmitted)--> favourite
//
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/forms/ZDTextViews.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDFavoriteThisGameController final : public ZDFormControllerHelper {
 public:
  static constexpr double kReviewAreaSeconds = 0.325;
  // The star's share of the page's width in landscape while the review area stands beside it.
  static constexpr double kLandscapeStarShare = 0.3;
  static constexpr int kReviewTag = 1;

  explicit ZDFavoriteThisGameController(std::string layoutName);

  // Outlets.
  ui::Button* favoriteButton() const { return mFavoriteButton.get(); }
  void setFavoriteButton(ns::Ref<ui::Button> button) { mFavoriteButton = std::move(button); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  ZDMultilineTextField* reviewTextField() const { return mReviewTextField.get(); }
  void setReviewTextField(ns::Ref<ZDMultilineTextField> field) { mReviewTextField = std::move(field); }
  ui::View* reviewArea() const { return mReviewArea.get(); }
  void setReviewArea(ns::Ref<ui::View> area) { mReviewArea = std::move(area); }

  bool isFavorite() const { return mIsFavorite; }

  // The star button.
  void onFavoritePressed();
  // The "Submit" bar button: a blank review, or one the form's rules keep back (ZDFieldRule: what
  // it cannot show, past its bound), is refused with an alert and nothing is sent.
  void onSubmitReviewPressed();

  // Form hooks: the page sends its own requests; these serve only a submission by the framework.
  std::string singularResourceName() override { return ""; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void registerActionsNow() override {}
  std::string getFormSubmissionUrl() override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  bool canReceiveCallbacksNow() override { return true; }

  void viewWillAppear(bool animated) override;

  // Service callbacks.
  void onReviewLoaded(const ns::Value& series, const ns::Value& unused);
  void onIsFavoriteChanged(const ns::Value& reply, const ns::Value& unused);
  void onReviewSubmitted(const ns::Value& reply, const ns::Value& unused);
  void onRequestFailed(const ns::Value& failure, const ns::Value& unused);

 private:
  ~ZDFavoriteThisGameController() override = default;

  // The context game's id (none: the running game) and name.
  std::optional<std::string> getClientApplicationId() const;
  std::string getClientApplicationName() const;
  std::string reviewText() const;

  void updateState(bool sendReview, bool makeFavorite, const ZDDelegate& onSuccess);
  void onRequestSucceeded();
  void onGameIsFavorite(const std::string& review);
  void onGameIsNotFavorite();
  void setButtonImage(const std::string& imageName);
  void setReviewAreaAvailable(bool available, bool animate);

  ns::Ref<ui::Button> mFavoriteButton;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ZDMultilineTextField> mReviewTextField;
  ns::Ref<ui::View> mReviewArea;
  bool mIsFavorite = false;
};
