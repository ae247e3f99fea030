// ZDSendChallengeHeaderController: the head of the send page (header "SendChallengeHeader"): the
// challenge type's icon and title, fetched by the page's definition id ("Loading..." until then),
// the game's description of the shot, the message field, the send button and, when the game takes
// it, a try-again button that records a new shot instead. Header and page are kept alive while the
// definition request runs. Loaded with its page as owner; the link back is not retained.
// Main thread.
#pragma once

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/pages/challenges/ZDChallengeMessageHeader.h"
#include "social/services/challenges/ZDChallengeDefinition.h"

class ZDSendChallengeController;

class ZDSendChallengeHeaderController final : public ui::ViewController,
                                              public ZDTableControllerHeader,
                                              public ZDChallengeMessageHeader,
                                              public ZDCallbackable {
 public:
  static constexpr double kBottomMargin = 20;
  static constexpr const char* kDefaultIcon = "ZDDefaultChallengeIcon.png";

  // The header over the view layout of that name, built with the header as owner.
  explicit ZDSendChallengeHeaderController(std::string viewLayoutName)
      : ui::ViewController(std::move(viewLayoutName)) {}

  void awakeFromNib() override;
  void setChallenge(const ZDChallengeDefinition& definition);
  // Whether the game takes a request to record a new shot.
  static bool allowCreateStrongerChallenge();
  // The try-again button: the game records a new shot, and the page closes.
  void createStrongerChallenge();
  // The send button.
  void submitChallenge();
  // Closes the dashboard and tells the game the send page closed.
  void cancel();
  void resizeView(ui::View& view) override;
  bool canReceiveCallbacksNow() override { return true; }
  bool finishedDownloadingChallenge() const { return mFinishedDownloadingChallenge; }

  ZDDefaultTextField* userMessageTextField() const override { return mUserMessageTextField.get(); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  ui::Button* tryAgainButton() const { return mTryAgainButton.get(); }

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  void setSendChallengeButton(ns::Ref<ui::Button> button) { mSendChallengeButton = std::move(button); }
  void setChallengeIconImageView(ns::Ref<ZDImageView> view) { mChallengeIconImageView = std::move(view); }
  void setDescriptionContainer(ns::Ref<ui::View> view) { mDescriptionContainer = std::move(view); }
  void setUserMessageTextField(ns::Ref<ZDDefaultTextField> field) {
    mUserMessageTextField = std::move(field);
  }
  void setTryAgainButton(ns::Ref<ui::Button> button) { mTryAgainButton = std::move(button); }
  void setSendChallengeController(ns::Ref<ZDSendChallengeController> page);

  void _definitionArrived(const ns::Value& series, const ns::Value& unused);
  void _definitionFailed(const ns::Value& failure, const ns::Value& unused);

 protected:
  void viewDidLoad() override;

 private:
  ~ZDSendChallengeHeaderController() override = default;

  void releaseHolds();

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Button> mSendChallengeButton;
  ns::Ref<ZDImageView> mChallengeIconImageView;
  ns::Ref<ui::View> mDescriptionContainer;
  ns::Ref<ZDDefaultTextField> mUserMessageTextField;
  ns::Ref<ui::Button> mTryAgainButton;
  ns::Weak<ZDSendChallengeController> mSendChallengeController;
  bool mFinishedDownloadingChallenge = false;
  ns::Ref<ns::Object> mSelfHold;
  ns::Ref<ns::Object> mPageHold;
};
