// ZubPhase: the game's screen base over the framework's world phase. It adds the quote id a screen
// hands to its successor and the hooks the game's screens may override; the object-draw hooks and
// the kill callback do nothing here.
#pragma once

#include "framework/GameCore3D/objects/GameMain.h"

class ZubPhase : public GameMain {
 public:
  void objectKilledCallback(GameObject* /*object*/) override {}
  void PreOpaqueObjectDraw() override {}
  void PreTransparentObjectDraw() override {}
  void PostTransparentObjectDraw() override {}
  // The quote the next screen shows (0: none chosen).
  virtual int GetQuoteID() { return quote_id; }
  // A challenge was accepted while this screen ran; 0 keeps the screen.
  virtual int OnChallengeAccepted(int /*challenge*/) { return 0; }

 protected:
  int quote_id = 0;
};
