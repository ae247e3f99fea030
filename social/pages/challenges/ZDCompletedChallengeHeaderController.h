// ZDCompletedChallengeHeaderController: the result of a played challenge (header and page
// "CompletedChallengeHeader"): the challenge's description block and one action button. A won
// multi-attempt challenge, on the send page in result mode, offers "Send Result As Challenge" (the
// page's submitChallengeBack) with the message field, and ticks the challenger; another
// multi-attempt result offers "Try Again" (the game restarts the challenge); a one-shot challenge
// "OK". Loaded as a header its send page is its owner (not retained); as a page of its own it has
// none. Main thread.
#pragma once

#include <functional>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/pages/challenges/ZDChallengeDetailFrame.h"
#include "social/pages/challenges/ZDChallengeMessageHeader.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDCompletedChallengeHeaderPage.h"

class ZDSendChallengeController;

class ZDCompletedChallengeHeaderController final : public ZDViewController,
                                                   public ZDCompletedChallengeHeaderPage,
                                                   public ZDTableControllerHeader,
                                                   public ZDChallengeMessageHeader {
 public:
  static constexpr double kButtonGap = 20;
  static constexpr double kBottomMargin = 10;

  // The header over the view layout of that name, built with the header as owner.
  explicit ZDCompletedChallengeHeaderController(std::string viewLayoutName)
      : ZDViewController(std::move(viewLayoutName)) {}

  void setSendChallengeController(ZDSendChallengePage* sendPage) override;
  ns::Ref<ZDSendChallengeController> sendChallengeController() const {
    return mSendChallengeController.lock();
  }
  void setChallenge(ns::Ref<ZDChallengeToUser> challenge) override;
  // The action button: performs the action setChallenge chose.
  void onActionButtonPressed();
  // The game restarts the challenge, and the page closes.
  void tryAgainPressed();
  // Closes the dashboard and tells the game the result page closed.
  void cancel() override;
  void resizeView(ui::View& view) override;

  ZDDefaultTextField* userMessageTextField() const override { return mUserMessageTextField.get(); }
  ui::Label* personalMessageLabel() const { return mPersonalMessageLabel.get(); }
  ui::Button* actionButton() const { return mActionButton.get(); }
  ZDChallengeDetailFrame* challengeDescriptionContainer() const {
    return mChallengeDescriptionContainer.get();
  }

  void setPersonalMessageLabel(ns::Ref<ui::Label> label) { mPersonalMessageLabel = std::move(label); }
  void setUserMessageTextField(ns::Ref<ZDDefaultTextField> field) {
    mUserMessageTextField = std::move(field);
  }
  void setActionButton(ns::Ref<ui::Button> button) { mActionButton = std::move(button); }
  void setChallengeDescriptionContainer(ns::Ref<ZDChallengeDetailFrame> frame) {
    mChallengeDescriptionContainer = std::move(frame);
  }
  // The interface file's link to the owning send page.
  void setSendChallengeControllerOutlet(ns::Ref<ZDSendChallengeController> page);

 private:
  ~ZDCompletedChallengeHeaderController() override = default;

  ns::Ref<ui::Label> mPersonalMessageLabel;
  ns::Ref<ZDDefaultTextField> mUserMessageTextField;
  ns::Ref<ui::Button> mActionButton;
  ns::Ref<ZDChallengeDetailFrame> mChallengeDescriptionContainer;
  // Not retained: the page owns the header.
  ns::Weak<ZDSendChallengeController> mSendChallengeController;
  std::function<void()> mAction;
};
