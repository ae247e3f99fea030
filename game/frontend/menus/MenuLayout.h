// MenuLayout: the placement helpers the menus, the pause menu and the results screens share. The
// menus lay out in a 320 by 480 space, 512 high per level, y up; a node's alignment is the point of
// its box (fractions of its width from the left, of its height from the bottom) that lands on its
// position, and rotation and scale turn about that point. Every helper changes only the node it is
// given (and, for buttons and sub-headings, the positions of its children).
//
// The Create... helpers return new nodes that the caller owns until it adds them to a parent.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class JovImage;
class JovLabel;
class JovObject;
class JovObjectDelegate;

// The tilt of the menus' button panels and of the results screens' texts, about the screen normal.
inline constexpr float MENU_ROTATION = 0.1308997f;

namespace MenuLayout {

// Alignment (0.5, 0), at (160, 512 n): background `n` levels up the strip.
void PositionBackground(JovObject* object, int n);
// 320 by 480, alignment (0, 1) at (0, 512 + dy), turned by MENU_ROTATION.
void PositionButtonContainer(JovObject* object, float dy);
// Alignment (1, 1) at (320, 512): the top right corner of a page.
void PositionHeading(JovObject* object);
// Alignment (1, 0) at (320, 0): the bottom right corner of a page.
void PositionFooter(JovObject* object);
// Row `index` of a button list, `group` sub-headings down, moved `offset` up: a box `width` + 128 by
// 36 whose point 128 from its left edge lies at x 0; the button's images move to (0, -10.75).
void PositionMenuButton(JovObject* button, int index, float width, int group, float offset);
// A sub-heading at x in the row `index` of a list `group` sub-headings down; children to (0, -21.5).
void PositionSubHeading(JovObject* object, int index, int group, float x);
// Centred on the base line at x 130 + half its width, y half its height, moved by `offset`.
void PositionToBaseLine(JovObject* object, const VyrVector3& offset);
// The quote text's 220 by 480 box centred at (160, 260), text centred, 20 between lines.
void PositionQuoteText(JovLabel* label);
// The overlay "mm_overlay_%02d" of `n`, or of a random 1 to 3 when `n` is not positive.
JovImage* CreateRandomOverlay(int n);
// The blurb "mm_blurb%02d" of `n`, or of a random 1 to 9 when `n` is below 1; alignment (0, 0) at
// (0, y).
JovImage* CreateRandomBlurb(float y, int n);

// A two-state toggle (`first`, `second`) telling `delegate` `id`, showing state `initial_index`.
JovObject* CreateToggle(const char* first, const char* second, JovObjectDelegate* delegate, int id,
                        int initial_index);

}  // namespace MenuLayout
