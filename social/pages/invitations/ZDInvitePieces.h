// The invite pages' shared pieces: the framed icon, the headers' sizing and the pickers' buttons.
#pragma once

#include <functional>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/images/ZDImageView.h"

namespace zd_invite {

constexpr const char* kDefaultInviteIcon = "ZDDefaultInviteIcon.png";

// The invite-type header's and the confirmation page's icon: a stretchable frame image around an
// unframed icon that shows the default invite icon until the definition's arrives.
void prepareInviteIcon(ui::ImageView* frame, ZDImageView* icon);

}  // namespace zd_invite

namespace zd_invite {

// Sizes an invite header: at the origin, the page view's width, down to the bottom edge of `last`
// (in the header's coordinates) plus the margin; then lays it out.
void resizeHeaderToBottomOf(ui::View& header, const ui::View* last, double margin, const ui::View& page);

}  // namespace zd_invite

namespace zd_invite {

// A picker's title and its "Done" button (the page is not retained by it), in place of the back
// button.
void setUpPicker(ui::ViewController& picker, const char* title, std::function<void()> done);

}  // namespace zd_invite
