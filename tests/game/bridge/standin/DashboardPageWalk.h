// DashboardPageWalk: a player's way through the dashboard over the running game: opening it from
// the game's launcher, choosing a tab, tapping a button or a row by the text it shows (a touch on the
// key window, as the game hands on the player's), and playing frames until the page is at rest: the
// network quiet, no page loading, no banner over it and the composed window unchanged for a second.
// Main thread, inside a ClientOverGame test.
#pragma once

#include <string>

#include "tests/game/bridge/standin/pagecheck/WindowPicture.h"

class ZDTabbedDashboardController;
namespace ui {
class Window;
}

namespace page_walk {

// The dashboard's hub once it has opened from the game's launcher; null when it did not.
ZDTabbedDashboardController* openDashboard();
// Shows the tab at its root page.
void showTab(int index);
// Taps the visible button or row that shows the text on the key window; false when none shows it.
bool tap(const std::string& text);
// Taps the right-hand button of the navigation bar on top; false when it has none.
bool tapRightBarButton();
// Plays frames until the dashboard is at rest (false when it never came to rest) and composes the
// key window.
bool rest(page_check::Picture& picture);
// Plays frames one at a time, each request answered before the next frame (the stand-in's replies
// land in the frame that asked), until the composed window has held still for a second; the frames
// until it last changed, or -1 when it never came to rest.
int framesToRest();
// Closes the dashboard and any alert, ready for the next page.
void close();
// The key window.
ui::Window& window();

}  // namespace page_walk
