// InGameHelp: the message table, the queue and the dismiss button.
#include "game/frontend/hud/InGameHelp.h"

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/hud/HudAnimation.h"
#include "game/frontend/hud/InGameHUDLayout.h"

namespace {

// Builds every help bubble up front, hidden, and then only switches them on and off.
// AddPendingMessage shows a message directly or queues it; Tick takes the next from the queue once
// `on_screen_` is kNoMessage, and a press on the dismiss button frees that slot. The slot is freed
// as soon as a fade-out starts, so a new bubble can appear while the last one still fades. The
// message number is the index into `messages_`, which ties the order of the definition table to
// the numbers callers use.
constexpr float kHelpTextSize = 20.0f;
constexpr float kFadeTime = 0.2f;
constexpr VyrVector3 kHelpCentre{0.5f, 0.5f, 0.0f};
// Bubbles shown during play sit below the HUD's top row of figures (its score pill reaches down to
// y 368), so that neither hides the other.
constexpr VyrVector3 kLeft{132.0f, 316.0f, 0.0f};
constexpr VyrVector3 kRight{198.0f, 316.0f, 0.0f};
constexpr VyrVector3 kFirstBullseye{150.0f, 276.0f, 0.0f};
// Practice's two pointers at its toolbar (the retry and shuffle buttons at the bottom right): each
// bubble sits left of its button, the button's picture at its lower right, next to the button.
constexpr VyrVector3 kRetryPointer{112.0f, 110.0f, 0.0f};
constexpr VyrVector3 kShufflePointer{112.0f, 152.0f, 0.0f};
constexpr VyrVector3 kToolbarPicture{88.0f, -41.0f, 0.0f};
// Kinds 0 and 2 point left, 1 and 3 right: the bubble image and the text's offset from its centre.
constexpr const char* kBubbleImages[] = {"zub_hud_bub_base_l.png", "zub_hud_bub_base_r.png"};
constexpr VyrVector3 kTextOffsets[] = {{17.0f, 4.0f, 0.0f}, {-10.0f, 4.0f, 0.0f}};
constexpr int kDismissButtonId = 0;

// Reduces a kind to an index into the two-entry tables above: kind 3 gives 1, kind 2 gives 0.
int Side(int kind) { return kind % 2; }

// Fills the number into a text key: the random format with 7 gives "[ID_RANDOM_BUBBLE07]".
VyrString Numbered(const char* format, int n) { return VyrString(0, format, n); }

}  // namespace

InGameHelp::InGameHelp() {
  const char* const how_to_play = "[ID_HOW_TO_PLAY_BUBBLE%02d]";
  const char* const random = "[ID_RANDOM_BUBBLE%02d]";
  const char* const bullseye = "[ID_BULLSEYE_BUBBLE%02d]";
  const char* const practice = "[ID_PRACTICE_BUBBLE%02d]";
  const char* const send_a_shot = "[ID_SENDASHOT_BUBBLE%02d]";
  // The row decides the message number, starting at 1: the random tips take 7 to 15, the bullseye
  // tips 16 to 18, the practice tips 19 to 21, the turn messages 22 to 24 and the send-a-shot tips
  // 25 and 26. Inserting or moving a row renumbers the ones after it, including the two that get
  // icons below.
  const MessageDefinition definitions[] = {
      {Numbered(how_to_play, 1), {132.0f, 394.0f, 0.0f}, 2, true},
      {Numbered(how_to_play, 2), {198.0f, 392.0f, 0.0f}, 3, true},
      {Numbered(how_to_play, 3), {194.0f, 393.0f, 0.0f}, 3, true},
      {Numbered(how_to_play, 4), {135.0f, 390.0f, 0.0f}, 2, true},
      {Numbered(how_to_play, 5), {195.0f, 392.0f, 0.0f}, 3, true},
      {Numbered(how_to_play, 6), {133.0f, 395.0f, 0.0f}, 2, true},
      {Numbered(random, 1), kRight, 3, false},
      {Numbered(random, 2), kRight, 3, false},
      {Numbered(random, 3), kLeft, 2, false},
      {Numbered(random, 4), kLeft, 2, false},
      {Numbered(random, 5), kLeft, 2, false},
      {Numbered(random, 6), kRight, 3, false},
      {Numbered(random, 7), kRight, 1, false},
      {Numbered(random, 8), kLeft, 0, false},
      {Numbered(random, 9), kLeft, 2, false},
      {Numbered(bullseye, 1), kFirstBullseye, 2, true},
      {Numbered(bullseye, 2), kRight, 3, false},
      {Numbered(bullseye, 3), kLeft, 2, false},
      {Numbered(practice, 1), kLeft, 0, false},
      {Numbered(practice, 2), kRetryPointer, 1, false},
      {Numbered(practice, 3), kShufflePointer, 2, false},
      {"IT'S YOUR TURN,\nTAKE A SHOT!", kRight, 3, false},
      {"IT'S YOUR OPPONENT'S TURN", kLeft, 2, false},
      {"TIME'S UP!\nKICK FASTER!", kLeft, 2, false},
      {Numbered(send_a_shot, 1), kLeft, 0, false},
      {Numbered(send_a_shot, 2), kRight, 1, false},
  };
  messages_.reserve(kMessageCount);
  // The empty entry fills index 0, so that the first definition lands at index 1.
  messages_.emplace_back();
  for (const MessageDefinition& definition : definitions) messages_.push_back(BuildMessage(definition));
  // Messages 20 and 21 are the second and third practice tips, placed at kRetryPointer and
  // kShufflePointer.
  AddIcon(20, "hud_retry", kToolbarPicture);
  AddIcon(21, "hud_shuffle", kToolbarPicture);

  // This object is the button's delegate, so presses arrive at ButtonPressed. The button is ticked
  // but left out of Draw, which is what keeps it invisible.
  dismiss_button_.reset(JovHelperFunctions::CreateButton("rm_dots", "rm_dots", this, kDismissButtonId));
  dismiss_button_->SetDimensions(VyrVector3(320.0f, 448.0f, 0.0f));
  dismiss_button_->SetPosition(VyrVector3(0.0f, 32.0f, 0.0f));
}

InGameHelp::~InGameHelp() = default;

InGameHelp::HelpMessageData InGameHelp::BuildMessage(const MessageDefinition& definition) const {
  HelpMessageData message;
  message.repeatable = definition.repeatable;
  message.bubble = std::make_unique<JovImage>(kBubbleImages[Side(definition.kind)]);
  JovImage* bubble = message.bubble.get();
  bubble->SetAlignment(kHelpCentre);
  bubble->SetPosition(definition.position);
  bubble->SetScale(VyrVector3(1.0f, 1.0f, 1.0f));

  auto* label = new JovLabel(definition.text, kFontName, kHelpTextSize, true);
  label->SetAlignment(kHelpCentre);
  label->SetTextAlignment(kHelpCentre);
  // Half the bubble's size is its centre; the offset then shifts the text to suit the side the
  // bubble points to.
  label->SetPosition(bubble->GetDimensions() * 0.5f + kTextOffsets[Side(definition.kind)]);
  bubble->AddObject(label);
  // A borrowed pointer into the bubble. It stays valid when the message is moved into `messages_`,
  // since the move hands over the bubble without relocating it.
  message.label = label;
  bubble->SetVisible(false, true);
  return message;
}

void InGameHelp::AddIcon(HELP_MESSAGE message, const char* image, const VyrVector3& offset) {
  JovImage* bubble = messages_[message].bubble.get();
  auto* icon = new JovImage(image);
  icon->SetAlignment(kHelpCentre);
  icon->SetPosition(bubble->GetDimensions() * 0.5f + offset);
  icon->SetRotation(VyrVector3(0.0f, 0.0f, kIconRotation));
  bubble->AddObject(icon);
  messages_[message].icon = icon;
  // BuildMessage hid the bubble before the icon was added, so the hiding is repeated to take in
  // the icon.
  bubble->SetVisible(false, true);
}

bool InGameHelp::IsShowable(HELP_MESSAGE message, const char* operation) const {
  if (message < 0 || message >= kMessageCount) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "InGameHelp: %s refused message %d", operation, message);
    return false;
  }
  // The placeholder is turned down without a log line. It has no bubble, so callers must pass this
  // check before they use the entry.
  return message != 0;
}

void InGameHelp::AddPendingMessage(HELP_MESSAGE message) {
  // A repeatable message never counts as shown, so it can be queued again even while it is on
  // screen.
  if (!IsShowable(message, "AddPendingMessage") || HasShownMessage(message)) return;
  if (!MessageOnScreen()) {
    ShowHelpMessage(message);
    return;
  }
  if (std::find(pending_.begin(), pending_.end(), message) == pending_.end()) pending_.push_back(message);
}

void InGameHelp::ShowHelpMessage(HELP_MESSAGE message) {
  // The shown flag is not consulted here, so a direct call can bring back a message that
  // AddPendingMessage would ignore.
  if (MessageOnScreen() || !IsShowable(message, "ShowHelpMessage")) return;
  on_screen_ = message;
  // The message counts as shown from the moment it appears, however soon it is dismissed.
  SetMessageAsShown(message, true);
  HelpMessageData& data = messages_[message];
  // A repeatable bubble may come back while its last fade-out still runs: that fade must not hide it.
  data.bubble->RemoveAllFunctors();
  // DismissHelpMessage gives the label a fade of its own, so clearing the bubble's functors alone
  // would leave the text fading.
  data.label->RemoveAllFunctors();
  data.bubble->SetColour(VyrColour::White, true);
  data.bubble->SetVisible(true, true);
  HudAnimation::ColourTo(data.bubble.get(), VyrColour::White, kFadeTime, 0.0f);
}

void InGameHelp::DismissHelpMessage() {
  if (!MessageOnScreen()) return;
  HelpMessageData& data = messages_[on_screen_];
  HudAnimation::ColourTo(data.bubble.get(), TRANSPARENT, kFadeTime, 0.0f);
  HudAnimation::ColourTo(data.label, TRANSPARENT, kFadeTime, 0.0f);
  // The hiding is delayed by the fade time; hiding at once would cut the fade short.
  HudAnimation::VisibleAfter(data.bubble.get(), false, kFadeTime, true);
  // The slot is free from here on, although the bubble needs another 0.2 s to vanish.
  on_screen_ = kNoMessage;
}

void InGameHelp::DismissAllMessages() {
  // The queue is emptied before the check, so it is cleared even when no bubble is up.
  pending_.clear();
  if (!MessageOnScreen()) return;
  JovImage* bubble = messages_[on_screen_].bubble.get();
  bubble->SetVisible(false, true);
  bubble->SetColour(TRANSPARENT, false);
  on_screen_ = kNoMessage;
}

bool InGameHelp::HasShownMessage(HELP_MESSAGE message) const {
  if (message <= 0 || message >= kMessageCount) return false;
  return messages_[message].shown;
}

void InGameHelp::SetMessageAsShown(HELP_MESSAGE message, bool shown) {
  if (!IsShowable(message, "SetMessageAsShown")) return;
  HelpMessageData& data = messages_[message];
  // Passing false for a once-only message makes it eligible for AddPendingMessage again.
  data.shown = data.repeatable ? false : shown;
}

void InGameHelp::Tick(float dt) {
  // Every bubble is ticked, not just the one on screen, because a dismissed bubble still has its
  // fade and delayed hiding to finish.
  for (HelpMessageData& message : messages_) {
    if (message.bubble != nullptr) message.bubble->Tick(dt);
  }
  dismiss_button_->Tick(dt);
  if (pending_.empty() || MessageOnScreen()) return;
  const HELP_MESSAGE next = pending_.front();
  // The number leaves the queue before it is shown, so each tick brings up at most one message.
  pending_.pop_front();
  ShowHelpMessage(next);
}

void InGameHelp::Draw() {
  for (HelpMessageData& message : messages_) {
    if (message.bubble != nullptr) message.bubble->DrawTopLevelObject();
  }
}

void InGameHelp::ButtonPressed(int /*button*/) {
  // The flag stays set until the release, so one held press cannot also dismiss the bubble that
  // follows.
  if (!MessageOnScreen() || press_dismissed_) return;
  DismissHelpMessage();
  press_dismissed_ = true;
}

void InGameHelp::ButtonReleased(int /*button*/) { press_dismissed_ = false; }
