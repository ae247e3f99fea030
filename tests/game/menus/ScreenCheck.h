// ScreenCheck: what a player sees of an interface tree at rest, read from the tree itself. Each
// visible image counts by the rectangle its opaque texels cover (art may carry transparent margins),
// each label by the rectangle its text covers; both are taken through the node's transforms onto the
// 320 by 480 screen. A label's panel is the last image drawn before it under the text's centre.
//
// The checks: every object that reaches the screen lies inside it (backdrops must cover it instead;
// parked objects are named by the caller), each label's text lies inside its panel, no two buttons
// overlap, and text stands at least 3:1 against its panel. Each finding is one line of text.
// Threads: main thread, with the test context started (textures are read back through its files).
#pragma once

#include <set>
#include <string>
#include <vector>

class JovObject;

namespace screen_check {

struct Options {
  // Images that fill a level behind a page: they must cover the screen, and may reach past it.
  std::set<std::string> backdrops{"mm_background"};
  // Images drawn on a button on purpose (the marker of a new mode).
  std::set<std::string> badges{"mmg_new_pulse"};
  // Images or label texts waiting off their place for a slide-in.
  std::set<std::string> parked;
  // Nodes whose contents scroll under the page's frames (besides every JovScrollPane).
  std::set<const JovObject*> scrolling;
};

// Findings for the trees in `roots`, drawn in that order, after each was ticked by 0 s.
std::vector<std::string> Check(const std::vector<JovObject*>& roots, const Options& options);

}  // namespace screen_check
