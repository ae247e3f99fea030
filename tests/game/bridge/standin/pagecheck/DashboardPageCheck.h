// DashboardPageCheck: what a player sees of a dashboard page at rest, read from the window's view
// tree and from the picture the window composes, checked rule by rule. Each finding is one line of
// text; none means the page shows as it should.
//
// What shows (ShownPage): each view by its rectangle on the screen, clipped by the views that clip
// it; each text by the rectangle its view draws it in; each picture where its pixels land; what the
// keyboard's keys cover wholly does not show, and while an alert is up only the alert counts. The
// rules, by concern: EdgeRules (nothing cut by an edge), OverlapRules (nothing drawn over something
// else), TextFitRule, ContrastRule and WordingRule (a text fits, stands out and reads as words),
// PictureRules (each picture whole and as meant), PageContentRules (rows, titles, tables and alerts).
// Main thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tests/game/bridge/standin/pagecheck/WindowPicture.h"

namespace ui {
class View;
}

namespace page_check {

struct Options {
  // Class names of views resting off their place for a slide (with their subviews).
  std::set<std::string> parked;
  // The message of the alert the row shows on purpose; empty: no alert may be up.
  std::string expectedAlert;
  // The page names itself in a heading of its own: its bar carries only the way back.
  bool headingInPlaceOfTitle = false;
};

// Findings for the window's tree as `picture` shows it; `errorBodies` are the bodies of the replies
// the server answered with an error status.
std::vector<std::string> Check(ui::View& window, const Picture& picture, const std::vector<std::string>& errorBodies,
                               const Options& options);

}  // namespace page_check
