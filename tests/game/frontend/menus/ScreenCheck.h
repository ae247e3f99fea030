// ScreenCheck: what a player sees of an interface tree at rest, read from the tree itself. Each
// visible image counts by the rectangle its opaque texels cover (art may carry transparent margins),
// each label by the rectangle its text covers; both are taken through the node's transforms onto the
// 320 by 480 screen. A label's panel is the last image drawn before it under the text's centre.
//
// A label's panel is the image drawn for it: the image it hangs from, or one the caller names (a
// pill beside its figure); otherwise the last image drawn before it under the text's centre.
//
// The checks: every object that reaches the screen lies inside it (backdrops must cover it instead;
// parked objects are named by the caller), each label's text lies inside its panel and, alone on a
// panel other than a backdrop, about its middle (the text's centre in the middle half of the panel,
// in the panel's own turned frame), no opaque image lies over a label's text, over art that carries
// words or over a button drawn before it, and none in a list of buttons (a heading) comes within 4
// points of one, a picture of a button (a help bubble's tag) sits next to the button it pictures,
// scrolling text at rest shows only inside its pane (elsewhere opaque frames hide it; none lets it
// show through), no label's text lies over a button it is not part of, each figure lies inside its
// own pill and over no other panel, no two buttons overlap, text stands at least 3:1 against its
// panel, a shown label has text unless the caller lets it be blank, and text is drawn at its font's
// size in points.
// Each finding is one line of text.
// Threads: main thread, with the test context started (textures are read back through its files).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class JovObject;

namespace screen_check {

struct Options {
  // Images that fill a level behind a page: they must cover the screen, and may reach past it.
  std::set<std::string> backdrops{"mm_background"};
  // Frames of a page that hide scrolling rows: they may reach past the screen's edges.
  std::set<std::string> frames{"cm_bg_top", "cm_bg_bottom"};
  // Images drawn on a button on purpose (the marker of a new mode).
  std::set<std::string> badges{"mmg_new_pulse"};
  // Images whose art carries words (a part of the image's name): nothing opaque may be drawn over them.
  std::set<std::string> worded{"mm_blurb", "heading"};
  // Images or label texts waiting off their place for a slide-in.
  std::set<std::string> parked;
  // Nodes whose contents scroll under the page's frames (besides every JovScrollPane).
  std::set<const JovObject*> scrolling;
  // Labels whose panel is an image beside them rather than above them in the tree.
  std::map<const JovObject*, const JovObject*> panels;
  // Shown labels that may have no text (the Part gives them none until play fills them).
  std::set<const JovObject*> blank;
  // Figures (a HUD's numbers): each needs a pill of its own, the image it hangs from or one named in
  // `panels`, and may lie over no other image but the backdrops.
  std::set<const JovObject*> figures;
  // The size in points each font is made for, by font name (none: sizes are not checked).
  std::map<std::string, float> font_sizes;
};

// Findings for the trees in `roots`, drawn in that order, after each was ticked by 0 s.
std::vector<std::string> Check(const std::vector<JovObject*>& roots, const Options& options);

}  // namespace screen_check
