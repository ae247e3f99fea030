// MOTD: the title screen's message-of-the-day hook. The main menu creates one and tells it each
// frame the title screen shows; this game has no message, so it does nothing.
#pragma once

class MOTD {
 public:
  virtual ~MOTD() = default;
  virtual void OnTitleScreenVisible() {}
};
