// ZDInviteFriendsHeaderController: the compose page's header ("InviteFriendsHeader"): the title and
// the invitation's text, which shows the definition's suggested message until the player writes
// their own; leaving the field empty (or as suggested) puts the suggestion back. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/controls/ZDTouchReceiverView.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDInviteFriendsController;

class ZDInviteFriendsHeaderController final : public ui::ViewController,
                                              public ZDTableControllerHeader,
                                              public ui::TextViewDelegate,
                                              public ZDTouchReceiverDelegate {
 public:
  static constexpr double kBottomMargin = 10;

  explicit ZDInviteFriendsHeaderController(std::string viewLayoutName)
      : ui::ViewController(std::move(viewLayoutName)) {}

  // Shows the suggestion, which counts as such.
  void setSuggestedMessage(std::string message);
  bool showsSuggestedMessage() const { return mShowsSuggestedMessage; }
  void resizeView(ui::View& view) override;

  void textViewDidBeginEditing(ui::TextView& textView) override;
  void textViewDidEndEditing(ui::TextView& textView) override;
  void touchReceiverWasTapped(ZDTouchReceiverView& view) override;

  ui::TextView* inviteText() const { return mInviteText.get(); }
  // What the invite says: the player's text, or the suggested message where the text shows nothing
  // (ZDFieldText::isBlank), as the page shows it once editing ends.
  std::string message() const;
  void setInviteText(ns::Ref<ui::TextView> view) { mInviteText = std::move(view); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setInviteFriendsController(ns::Ref<ZDInviteFriendsController> page);
  // The invisible view behind the header's content that reports its taps here.
  void setTouchReceiver(ns::Ref<ZDTouchReceiverView> receiver);

 protected:
  // The text view's look; the outlets are there once the view has loaded.
  void viewDidLoad() override;

 private:
  ~ZDInviteFriendsHeaderController() override;

  ns::Ref<ui::TextView> mInviteText;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ZDTouchReceiverView> mTouchReceiver;
  ns::Weak<ZDInviteFriendsController> mInviteFriendsController;
  std::string mSuggestedMessage;
  bool mShowsSuggestedMessage = true;
};
