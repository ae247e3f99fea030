// MenuDriver: the application suite's handle on the main menu the game shows: the current menu,
// a fresh one built through the screen loop (title or return), window points of its buttons, and
// tap and drag scripts in the touch script's form (window points, y down).
#pragma once

#include <string>

#include "framework/IPhoneApp/ui/JovObject.h"
#include "game/app/MainMenu.h"
#include "tests/game/app/AppTestGame.h"

namespace menu_driver {

inline constexpr float kFrame = 1.0f / 60.0f;

// The current screen as the main menu, or null.
MainMenu* CurrentMenu();
// Builds the title menu (start-up) or the return menu through the screen loop and runs a frame.
MainMenu* FreshMenu(bool start_up);
// The window point (y down) at the centre of `object` as the screen shows it now.
std::pair<float, float> WindowPoint(const JovObject& object);
// The first shown button object below `root` reporting `id` (hidden pages skipped), or null.
JovObject* FindButton(JovObject* root, int id);
// The title dragged up by touch 1 on frames 160 to 172, as a run's script begins.
std::string TitleDraggedUp();
// A tap of touch `id` at the point, beginning on `frame` and ending two frames later.
std::string Tap(int frame, int id, std::pair<float, float> point);
// Ticks the menu directly `frames` times; the last Tick's answer.
int TickMenu(MainMenu& menu, int frames);

}  // namespace menu_driver
