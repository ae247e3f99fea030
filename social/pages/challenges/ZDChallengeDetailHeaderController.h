// ZDChallengeDetailHeaderController: the head of the challenge detail page (header
// "ChallengeDetailHeader"): the challenge's description block and, for a challenge of this game
// the local player received and has not completed, the start button (the page's acceptChallenge).
// Its height follows what it shows: the bottom of the start button, or of the description, plus 20
// points. Loaded with its page as owner; the link back is not retained. Main thread.
#pragma once

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/pages/challenges/ZDChallengeDetailFrame.h"

class ZDChallengeDetailController;

class ZDChallengeDetailHeaderController final : public ui::ViewController, public ZDTableControllerHeader {
 public:
  static constexpr double kBottomMargin = 20;

  // The header over the view layout of that name, built with the header as owner.
  explicit ZDChallengeDetailHeaderController(std::string viewLayoutName)
      : ui::ViewController(std::move(viewLayoutName)) {}

  // Fills the description from the page's challenge and shows the start button when it applies.
  void setChallengeToUser();
  void resizeView(ui::View& view) override;
  // The start button's action: the page accepts the challenge.
  void acceptChallenge();

  void setStartChallengeButton(ns::Ref<ui::Button> button) { mStartChallengeButton = std::move(button); }
  void setChallengeDescriptionContainer(ns::Ref<ZDChallengeDetailFrame> frame) {
    mChallengeDescriptionContainer = std::move(frame);
  }
  void setChallengeDetailController(ns::Ref<ZDChallengeDetailController> page);

  ui::Button* startChallengeButton() const { return mStartChallengeButton.get(); }
  ZDChallengeDetailFrame* challengeDescriptionContainer() const {
    return mChallengeDescriptionContainer.get();
  }

 protected:
  void viewDidLoad() override;

 private:
  ~ZDChallengeDetailHeaderController() override = default;

  // The bottom edge the header's height follows; the hidden button's place is taken by the block
  // (by its bubble when the page asks for a size).
  double contentBottom(bool toSpeechBubble) const;

  ns::Ref<ui::Button> mStartChallengeButton;
  ns::Ref<ZDChallengeDetailFrame> mChallengeDescriptionContainer;
  ns::Weak<ZDChallengeDetailController> mChallengeDetailController;
};
