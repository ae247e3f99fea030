// InGameHelp: speech-bubble hints over the pitch during play: the how-to-play sequence, random tips,
// bullseye and practice tips, the head-to-head turn messages and send-a-shot tips. A game mode owns
// one, queues messages by number, ticks and draws it every frame. One bubble is on screen at a
// time, the rest wait in arrival order, and a tap anywhere on the play area (an invisible button)
// dismisses the bubble.
//
// Messages are numbered 1 to 26 (0 is an empty placeholder that never shows); a message once shown
// is not shown again by this object, but for the repeatable how-to-play bubbles 1 to 6 and the
// first bullseye bubble 16. Numbers outside 0 to 26 are refused with a log line.
//
// States of a bubble: hidden --ShowHelpMessage--> on screen --DismissHelpMessage--> fading out
// (0.2 s) --> hidden; DismissAllMessages hides it at once. The object is idle (kNoMessage) or shows
// one message; Tick brings up the first queued message once none shows.
//
// Shown flags live as long as the object. Threads: main thread only.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"

class JovLabel;

using HELP_MESSAGE = int;

class InGameHelp : public JovObjectDelegate {
 public:
  static constexpr int kMessageCount = 27;
  // The message on screen when none is.
  static constexpr HELP_MESSAGE kNoMessage = 28;
  // The turn of an icon inside its bubble, about the screen normal.
  static constexpr float kIconRotation = 0.1308997f;
  static constexpr const char* kFontName = "zubqc";

  struct HelpMessageData {
    bool shown = false;
    bool repeatable = false;
    // Null only for the placeholder 0. Owns the label and the icon.
    std::unique_ptr<JovImage> bubble;
    JovLabel* label = nullptr;
    JovImage* icon = nullptr;
  };

  // Builds the 27 messages, hidden, and the dismiss button; no message on screen.
  InGameHelp();
  ~InGameHelp() override;
  InGameHelp(const InGameHelp&) = delete;
  InGameHelp& operator=(const InGameHelp&) = delete;

  // Ignored when `message` was shown; shown at once when no bubble is on screen; otherwise queued
  // unless it already is.
  void AddPendingMessage(HELP_MESSAGE message);
  // Brings `message` up, only when no bubble is on screen, and records it as shown.
  void ShowHelpMessage(HELP_MESSAGE message);
  // Fades the bubble on screen out over 0.2 s; the next queued one may come up at the next tick.
  void DismissHelpMessage();
  // Empties the queue and hides the bubble on screen at once.
  void DismissAllMessages();
  bool MessageOnScreen() const { return on_screen_ != kNoMessage; }
  HELP_MESSAGE GetMessageOnScreen() const { return on_screen_; }
  // False for the placeholder and for numbers out of range.
  bool HasShownMessage(HELP_MESSAGE message) const;
  // A repeatable message is never recorded as shown; nothing for the placeholder.
  void SetMessageAsShown(HELP_MESSAGE message, bool shown);

  // Ticks the bubbles and the dismiss button, then brings up the first queued message when none
  // shows.
  void Tick(float dt);
  // Draws every bubble as a top-level object (hidden ones draw nothing).
  void Draw();

  // The dismiss button: one bubble per press.
  void ButtonPressed(int button) override;
  void ButtonReleased(int button) override;

  const HelpMessageData& GetMessage(HELP_MESSAGE message) const { return messages_[message]; }
  const std::deque<HELP_MESSAGE>& GetPendingMessages() const { return pending_; }
  JovObject* GetDismissButton() const { return dismiss_button_.get(); }

 private:
  struct MessageDefinition {
    VyrString text;
    VyrVector3 position;
    int kind;
    bool repeatable;
  };

  // A bubble of `kind`'s image at `position` with its label, hidden.
  HelpMessageData BuildMessage(const MessageDefinition& definition) const;
  // An icon image in `message`'s bubble, at `offset` from its centre.
  void AddIcon(HELP_MESSAGE message, const char* image, const VyrVector3& offset);
  // True for 1 to 26; logs numbers outside 0 to 26.
  bool IsShowable(HELP_MESSAGE message, const char* operation) const;

  std::deque<HELP_MESSAGE> pending_;
  HELP_MESSAGE on_screen_ = kNoMessage;
  std::vector<HelpMessageData> messages_;
  std::unique_ptr<JovObject> dismiss_button_;
  // The press now held has already dismissed a bubble.
  bool press_dismissed_ = false;
};
