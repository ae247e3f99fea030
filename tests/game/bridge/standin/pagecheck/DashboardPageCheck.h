// DashboardPageCheck: what a player sees of the dashboard at rest, read from its view tree and from
// the picture the window composes. Each text counts by the rectangle its view draws it in (a label's
// lines centred in its bounds, a button's title in its content area, a field's line), each view by
// its rectangle on the screen, clipped by the views that clip it; what the keyboard's keys cover
// wholly does not show.
//
// The checks: every view that draws lies on the screen and inside the views that clip it (but for
// scrolling content and the views a row names as parked for a slide), a control, a text or a
// picture in scrolling content is not cut at a side the content cannot be scrolled to, and nothing of a tab's page lies under the tab bar or the ticker; a text fits its
// view, and only a text in a table row or a page's title in its bar may be cut short, with an
// ellipsis, and only where it has no room to wrap and a font a quarter smaller would not fit it; a
// picture drawn at its own size fits its view; the words or pictogram of a badge picture (clear
// corners, white over a dark outline) keep inside its rim; a row's icon is no lone letter (a
// generated picture made of one); a segment's name keeps off its segment's rounded ends, a row's
// text, count or icon inside the sides of the panel its background draws; a picture hanging past its
// view (a picture's frame) hides no text beside it; a bubble shows no empty label without a text; a
// button's background shows as
// one piece, its top and bottom edges level but for its rounded ends; lines of text do not
// overlap, and a text keeps 2 points from a touchable control beside it; no two touchable controls
// overlap, and a badge covers no control but the one it counts, no text and no picture's words
// but its own; each text stands at least 3:1
// against what is drawn behind it; no text is a raw key (a lower-case identifier), a format
// placeholder, an escape, a caption whose value is missing or the body of one of the server's error
// replies; every table row shows a text or a picture; every navigation bar shows a title; no hole
// in a table lets the game show through; no alert is up unless the row expects it. Each finding is
// one line of text.
// Threads: main thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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

// The composed window: premultiplied RGBA, top row first, one pixel a point.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Findings for the window's tree as `picture` shows it; `errorBodies` are the bodies of the replies
// the server answered with an error status.
std::vector<std::string> Check(ui::View& window, const Picture& picture, const std::vector<std::string>& errorBodies,
                               const Options& options);

}  // namespace page_check
