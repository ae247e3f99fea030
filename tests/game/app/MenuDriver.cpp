// MenuDriver: the current menu, button lookup and points, touch scripts.
#include "tests/game/app/MenuDriver.h"

#include <cstdio>

#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"

namespace menu_driver {

// Turns live menu objects into touch scripts. FreshMenu switches the shared AppTestGame to a menu
// screen, FindButton searches below that menu's root, and WindowPoint converts the button found
// into the coordinates Tap writes out. Points follow the transforms of the moment, so run the
// frames that settle a menu before reading them.
MainMenu* CurrentMenu() { return dynamic_cast<MainMenu*>(AppTestGame::Get().controller().CurrentScreen()); }

MainMenu* FreshMenu(bool start_up) {
  AppTestGame& game = AppTestGame::Get();
  game.SwitchScreen(start_up ? ZubViewController::kLaunch : ZubViewController::kMainMenu);
  game.RunFrames(1);
  return CurrentMenu();
}

std::pair<float, float> WindowPoint(const JovObject& object) {
  const JovObject::JovBox& box = object.GetBox();
  // Corners 0 and 3 must be diagonal opposites for their mean to be the centre.
  const VyrVector3 centre = (box.corners[0] + box.corners[3]) * 0.5f;
  const VyrVector3 screen = object.GetAbsoluteTransform().TransformPos(centre);
  // Flips y on a 480-high screen: 60 becomes 420.
  return {screen.x, 480.0f - screen.y};
}

JovObject* FindButton(JovObject* root, int id) {
  for (int i = 0; i < root->GetNumberOfObjects(); ++i) {
    JovObject* child = root->GetObject(i);
    // Skips the whole subtree, so a hidden page's button with the same id cannot match.
    if (!child->IsVisible()) continue;
    const auto* button = dynamic_cast<const JovBaseButtonBehaviour*>(child->GetBehaviour(0));
    if (button != nullptr && button->GetButtonID() == id) return child;
    if (JovObject* found = FindButton(child, id)) return found;
  }
  return nullptr;
}

std::string TitleDraggedUp() {
  return "# title dragged up\n"
         "160 began 1 160 420\n162 moved 1 160 360\n164 moved 1 160 300\n166 moved 1 160 240\n"
         "168 moved 1 160 180\n170 moved 1 160 120\n172 ended 1 160 120\n";
}

std::string Tap(int frame, int id, std::pair<float, float> point) {
  char lines[128];
  // Tap(320, 2, ...) gives "320 began 2" and "322 ended 2", each with the point to one decimal.
  std::snprintf(lines, sizeof lines, "%d began %d %.1f %.1f\n%d ended %d %.1f %.1f\n", frame, id, point.first,
                point.second, frame + 2, id, point.first, point.second);
  return lines;
}

int TickMenu(MainMenu& menu, int frames) {
  // Stays the answer when `frames` is zero or less.
  int next = 0;
  for (int i = 0; i < frames; ++i) next = menu.Tick(kFrame);
  return next;
}

}  // namespace menu_driver
