// Test support of the menu suites: the game's test context (bundle, preload, stored values), a
// delegate that records button calls, a mode that counts restarts, and short descriptions of
// interface nodes ("image mm_play", "button mm_play #0", "toggle im_sound_on/im_sound_off #11",
// "label [ID_QUOTE_3]", "node") so that a page's contents read as a list.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "game/frontend/menus/MainMenuLayout.h"
#include "game/frontend/menus/RestartableGame.h"
#include "tests/game/context/GameTestContext.h"

namespace menu_test {

constexpr float kFrame = 1.0f / 60.0f;

class RecordingDelegate : public JovObjectDelegate {
 public:
  void ButtonPressed(int button) override { calls.push_back("pressed " + std::to_string(button)); }
  void ButtonReleased(int button) override { calls.push_back("released " + std::to_string(button)); }
  std::vector<std::string> calls;
};

class CountingMode : public RestartableGame {
 public:
  void RestartGame() override { ++restarts; }
  int restarts = 0;
};

inline std::string ImageName(const JovObject* object) {
  const auto* image = dynamic_cast<const JovImage*>(object);
  if (image == nullptr || image->GetTexture() == nullptr) return "?";
  return image->GetTexture()->GetObjectName();
}

inline std::string Describe(const JovObject* object) {
  if (const auto* image = dynamic_cast<const JovImage*>(object)) return "image " + ImageName(image);
  if (const auto* label = dynamic_cast<const JovLabel*>(object))
    return "label " + std::string(label->GetText());
  const auto* button = dynamic_cast<const JovBaseButtonBehaviour*>(object->GetBehaviour(0));
  if (button != nullptr && dynamic_cast<const JovToggleBehaviour*>(button) != nullptr) {
    return "toggle " + ImageName(object->GetObject(0)) + "/" + ImageName(object->GetObject(1)) + " #" +
           std::to_string(button->GetButtonID());
  }
  if (button != nullptr)
    return "button " + ImageName(object->GetObject(0)) + " #" + std::to_string(button->GetButtonID());
  return "node";
}

inline std::vector<std::string> DescribeChildren(const JovObject* object) {
  std::vector<std::string> children;
  for (int i = 0; i < object->GetNumberOfObjects(); ++i) children.push_back(Describe(object->GetObject(i)));
  return children;
}

// Every button and toggle below `object`, depth first.
inline void CollectControls(const JovObject* object, std::vector<std::string>& controls) {
  for (int i = 0; i < object->GetNumberOfObjects(); ++i) {
    const JovObject* child = object->GetObject(i);
    const std::string description = Describe(child);
    if (description.starts_with("button") || description.starts_with("toggle")) {
      controls.push_back(description);
    } else {
      CollectControls(child, controls);
    }
  }
}

inline std::vector<std::string> Controls(const JovObject* object) {
  std::vector<std::string> controls;
  CollectControls(object, controls);
  return controls;
}

// Where the local point lands after the node's transforms (its parents' included once ticked).
inline VyrVector3 Transform(const VyrMatrix& matrix, const VyrVector3& point) {
  JovObject::JovBox box;
  box.corners[0] = point;
  box.TransformVerts(matrix);
  return box.corners[0];
}

// Ticks `object` in whole frames for `seconds`.
inline void RunFor(JovObject* object, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) object->Tick(kFrame);
}

// Each case meets the main menu as a new install shows it: the count of menus built with the
// start-up slide, past the first of which the multiplayer markers go, is a stored value that
// outlives the case.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameTestContext::Get().started());
    IPhoneApplication::RemoveStoredValueForKey(MainMenuLayout::kMultiplayerNewKey);
  }
  void TearDown() override { IPhoneApplication::RemoveStoredValueForKey(MainMenuLayout::kMultiplayerNewKey); }
};

}  // namespace menu_test
