// What the pages with a message box below their table share: fading the box's views in and out as
// the page comes and goes, and moving the table's content while the keyboard comes and goes.
// Main thread.
#pragma once

#include <initializer_list>

#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/View.h"

namespace zd_message_box {

constexpr double kFadeSeconds = 0.25;

// Sets the views' alpha (null entries are passed over), in a kFadeSeconds animation when animated.
void fadeViews(std::initializer_list<ui::View*> views, double alpha, bool animated);
// Moves the table's content offset down by the amount (up when negative), kept between the top
// and the furthest the content can scroll; x is left as it is.
void moveContentOffsetY(ui::TableView& table, double amount, bool animated);

}  // namespace zd_message_box
