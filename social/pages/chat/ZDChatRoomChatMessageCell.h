// ZDChatRoomChatMessageCell: one line said in a chat room (cell "ChatRoomChatMessage"): the author's
// picture, name and the game the author plays with its icon, then the message; the cell grows with
// the message. A tap on the name opens the author's profile; a tap on the game opens the game's
// profile when the player owns it, else its description page. The table page that shows the cell
// is its owner (not retained). Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/services/chat/ZDChatMessage.h"

class ZDChatRoomChatMessageCell final : public ZDTableCellHelper {
 public:
  static constexpr double kMinimumHeight = 59;
  static constexpr double kBottomMargin = 5;
  static constexpr const char* kBannerPlacement = "chatRoomChatMessageCell";

  ZDChatRoomChatMessageCell() = default;

  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setGamePictureView(ns::Ref<ZDImageView> view) { mGamePictureView = std::move(view); }
  ZDImageView* gamePictureView() const { return mGamePictureView.get(); }
  void setPlayerNameLabel(ns::Ref<ui::Label> label) { mPlayerNameLabel = std::move(label); }
  ui::Label* playerNameLabel() const { return mPlayerNameLabel.get(); }
  void setGameNameLabel(ns::Ref<ui::Label> label) { mGameNameLabel = std::move(label); }
  ui::Label* gameNameLabel() const { return mGameNameLabel.get(); }
  void setChatMessageLabel(ns::Ref<ui::Label> label) { mChatMessageLabel = std::move(label); }
  ui::Label* chatMessageLabel() const { return mChatMessageLabel.get(); }
  // The clear buttons over the two names, kept over them as the names are laid out.
  void setPlayerNameButton(ns::Ref<ui::View> button) { mPlayerNameButton = std::move(button); }
  void setGameNameButton(ns::Ref<ui::View> button) { mGameNameButton = std::move(button); }

  // Whether the author's game opens a page: a real game id, and the player owns the game or the
  // message carries its icon.
  static bool shouldGameNameLink(const ZDChatMessage& message);

  void onResourceChanged(ns::Object* resource) override;
  void onClickedGameName();
  void onClickedRivezName();

 private:
  ~ZDChatRoomChatMessageCell() override = default;

  void layOutLabels();
  ZDChatMessage* message() const { return dynamic_cast<ZDChatMessage*>(resource()); }

  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ZDImageView> mGamePictureView;
  ns::Ref<ui::Label> mPlayerNameLabel;
  ns::Ref<ui::Label> mGameNameLabel;
  ns::Ref<ui::Label> mChatMessageLabel;
  ns::Ref<ui::View> mPlayerNameButton;
  ns::Ref<ui::View> mGameNameButton;
};
