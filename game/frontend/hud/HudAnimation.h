// HudAnimation: short forms of the timed changes the HUD and the help bubbles put on their widgets
// (colour fades, uniform scales, delayed visibility), and the labels' number text. Each adds one
// functor that the object then owns; times are seconds.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrColour.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovLabel;
class JovObject;

namespace HudAnimation {

// Fades `object`'s colour (alpha included) to `colour` over `duration` after `delay`.
void ColourTo(JovObject* object, const VyrColour& colour, float duration, float delay, bool recursive = false,
              int mode = JovBaseFunctor::kOnce);
// Scales `object` to `scale` in x and y over `duration` after `delay`.
void ScaleTo(JovObject* object, float scale, float duration, float delay);
// Shows or hides `object` (and its subtree when `recursive`) after `delay`.
void VisibleAfter(JovObject* object, bool visible, float delay, bool recursive);
// Sets a scale of `scale` in x and y at once.
void SetScale(JovObject* object, float scale);
// "%d" of `number`, the label then sized to its text; nothing for a null label.
void SetNumber(JovLabel* label, int number);

}  // namespace HudAnimation
