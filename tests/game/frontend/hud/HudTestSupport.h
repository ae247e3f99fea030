// Test support of the HUD suites: a HUD on the game's test context, built the way a game mode
// builds it (with the twenty-two event lists, a pause menu and a recording world), and small readers
// of widget state (alpha, uniform scale, text, playing sources).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/menus/PauseMenu.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"
#include "tests/game/gameplay/GameEventLists.h"

namespace hud_test {

using menu_test::kFrame;
using menu_test::RunFor;

inline float Alpha(const JovObject* object) { return object->GetColour().a; }
inline float ScaleOf(const JovObject* object) { return object->GetScale().x; }
inline std::string Text(const JovLabel* label) { return std::string(label->GetText()); }

// A line of the engine's log since the last ClearLog holds `part`.
inline bool LogHas(const std::string& part) {
  for (const std::string& line : GameTestContext::log()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Sources playing now, over every source slot.
inline int PlayingSources() {
  OALManager* manager = AudioManager::GetOALManager();
  int playing = 0;
  for (int source = 0; source < OALManager::kSlotCount; ++source)
    playing += manager->isPlaying(source) ? 1 : 0;
  return playing;
}

// Stops the sounds of the registered sound `name`; the number of sources that were playing it.
inline int StopSoundsOf(const char* name) {
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(name));
  if (sound == nullptr) return -1;
  const int before = PlayingSources();
  AudioManager::GetOALManager()->stopSoundsFromBuffer(sound->GetBufferId());
  return before - PlayingSources();
}

class HudTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sound_was_on_ = AudioManager::GetSoundEnabled();
    AudioManager::SetSoundEnabled(true);
    pause_menu_ = std::make_unique<PauseMenu>(&mode_, 0);
    hud_ = std::make_unique<InGameHUD>(&world_, pause_menu_.get(), events_.Record());
  }
  void TearDown() override {
    hud_.reset();
    AudioManager::StopAllSounds();
    AudioManager::SetSoundEnabled(sound_was_on_);
    MenuTest::TearDown();
  }

  const InGameHUDLayout::Widgets& Widgets() const { return hud_->GetLayout().GetWidgets(); }
  // Ticks the HUD's tree in whole frames.
  void Run(float seconds) { RunFor(hud_->GetRoot(), seconds); }

  GameEventLists events_;
  menu_test::RecordingDelegate world_;
  menu_test::CountingMode mode_;
  std::unique_ptr<PauseMenu> pause_menu_;
  std::unique_ptr<InGameHUD> hud_;
  bool sound_was_on_ = true;
};

}  // namespace hud_test
