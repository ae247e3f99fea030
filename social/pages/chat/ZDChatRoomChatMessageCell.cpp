// A chat room's message row.
#include "social/pages/chat/ZDChatRoomChatMessageCell.h"

#include <algorithm>

#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/gametab/ZDGameProfileController.h"

// Shows one chat message in a table row and opens pages from the two names in it. A new resource
// fills the pictures and labels, then layOutLabels places player name, game name and message in
// turn and ends with the cell's height, which follows from the measured text. The tap handlers
// read the message from the row's resource again. The game tap first asks shouldGameNameLink,
// which refuses a missing author and a game id that is empty or the text "null".
bool ZDChatRoomChatMessageCell::shouldGameNameLink(const ZDChatMessage& message) {
  const ZDUser* user = message.user().get();
  if (user == nullptr) return false;
  const std::string& gameId = user->lastPlayedGameId();
  if (gameId.empty() || gameId == "null") return false;
  return message.doesLocalPlayerOwnGame() || !message.playerCurrentGameIconUrl().empty();
}

void ZDChatRoomChatMessageCell::onResourceChanged(ns::Object* resource) {
  auto* chat = dynamic_cast<ZDChatMessage*>(resource);
  if (chat == nullptr) return;
  ZDUser* user = chat->user().get();
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(user);
  if (mGamePictureView) {
    mGamePictureView->setDefaultImage(ZDImageLoader::loadImage("ZDDefaultApplicationIcon.png"));
    // An empty icon address is handed over as nullopt, meaning no image to fetch, rather than as
    // an address.
    mGamePictureView->setImageUrl(chat->playerCurrentGameIconUrl().empty()
                                      ? std::nullopt
                                      : std::optional<std::string>(chat->playerCurrentGameIconUrl()));
  }
  const std::string name = user != nullptr ? user->name() : "";
  const std::string game = user != nullptr ? user->lastPlayedGameName() : "";
  // The separator is part of the name label, so it is measured with the name and the game follows
  // directly, as in "Player1 | " and then "Chess". Without a game the name stands alone.
  if (mPlayerNameLabel) mPlayerNameLabel->setText(game.empty() ? name : name + " | ");
  if (mGameNameLabel) mGameNameLabel->setText(game);
  if (mChatMessageLabel) mChatMessageLabel->setText(chat->message());
  layOutLabels();
}

void ZDChatRoomChatMessageCell::layOutLabels() {
  if (!mPlayerNameLabel || !mChatMessageLabel) return;
  ui::Rect player = mPlayerNameLabel->frame();
  player.size.width = ui::sizeWithFont(mPlayerNameLabel->text(), mPlayerNameLabel->font()).width;
  mPlayerNameLabel->setFrame(player);
  if (mPlayerNameButton) mPlayerNameButton->setFrame(player);
  ui::Rect message = mChatMessageLabel->frame();
  if (mGameNameLabel) {
    ui::Rect game = mGameNameLabel->frame();
    game.origin.x = player.origin.x + player.size.width;
    // Name and game share the message's width: with a message 240 wide and a name of 90, the game
    // gets 150.
    game.size.width = message.size.width - player.size.width;
    mGameNameLabel->setFrame(game);
    if (mGameNameButton) mGameNameButton->setFrame(game);
  }
  message.size.height = ZDLabelTextHeight(*mChatMessageLabel, message.size.width);
  mChatMessageLabel->setFrame(message);
  ui::Rect cell = frame();
  // A message at y 25 with height 20 needs 25 + 20 + 5 = 50 and gets the minimum of 59; with
  // height 60 it gets 90.
  cell.size.height = std::max(message.origin.y + message.size.height + kBottomMargin, kMinimumHeight);
  setFrame(cell);
}

void ZDChatRoomChatMessageCell::onClickedGameName() {
  ZDChatMessage* chat = message();
  if (chat == nullptr || !shouldGameNameLink(*chat)) return;
  // The author can't be null here, since shouldGameNameLink has returned true.
  const std::string& gameId = chat->user()->lastPlayedGameId();
  if (chat->doesLocalPlayerOwnGame()) {
    ZDGameProfileController::showGameProfileWithClientApplicationId(gameId, chat->user());
    return;
  }
  // The description page is pushed by the table that shows this row. Without a table or a
  // navigation controller the tap does nothing.
  ns::Ref<ZDTableControllerHelper> owner = owningTable();
  ui::NavigationController* navigation = owner ? owner->navigationController() : nullptr;
  if (navigation == nullptr) return;
  navigation->pushViewController(ZDApplicationDescriptionController::applicationDescriptionForId(gameId, kBannerPlacement),
                                 true);
}

void ZDChatRoomChatMessageCell::onClickedRivezName() {
  ZDChatMessage* chat = message();
  // The local reference keeps the author alive during the call. An author without a resource id
  // has no profile to open.
  ns::Ref<ZDUser> user = chat != nullptr ? chat->user() : nullptr;
  if (user && user->resourceId()) ZDProfileController::showProfileForUser(user);
}
