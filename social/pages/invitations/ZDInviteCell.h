// ZDInviteCell: a received invitation's row (cell "Invite"): the sender's picture, the game, who
// invited, their message, and the freshness mark of an unread invitation. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDInviteCell final : public ZDTableCellHelper {
 public:
  ZDInviteCell() = default;

  // Fills the row from a ZDInvite; other resources leave it as it is.
  void onResourceChanged(ns::Object* resource) override;

  ZDImageView* inviteIcon() const { return mInviteIcon.get(); }
  void setInviteIcon(ns::Ref<ZDImageView> view) { mInviteIcon = std::move(view); }
  ui::Label* gameTitle() const { return mGameTitle.get(); }
  void setGameTitle(ns::Ref<ui::Label> label) { mGameTitle = std::move(label); }
  ui::Label* invitedBy() const { return mInvitedBy.get(); }
  void setInvitedBy(ns::Ref<ui::Label> label) { mInvitedBy = std::move(label); }
  ui::Label* userMessage() const { return mUserMessage.get(); }
  void setUserMessage(ns::Ref<ui::Label> label) { mUserMessage = std::move(label); }
  ui::View* freshnessIndicator() const { return mFreshnessIndicator.get(); }
  void setFreshnessIndicator(ns::Ref<ui::View> view) { mFreshnessIndicator = std::move(view); }

 private:
  ~ZDInviteCell() override = default;

  ns::Ref<ZDImageView> mInviteIcon;
  ns::Ref<ui::Label> mGameTitle;
  ns::Ref<ui::Label> mInvitedBy;
  ns::Ref<ui::Label> mUserMessage;
  ns::Ref<ui::View> mFreshnessIndicator;
};
