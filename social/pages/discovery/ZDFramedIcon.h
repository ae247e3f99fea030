// The discovery rows' framed icon: the frame's image stretched (caps 21 by 19) around an icon that
// loads its picture from a URL.
#pragma once

#include <string>

#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/images/ZDImageView.h"

namespace zd_framed_icon {

// Either view may be null.
void show(ui::ImageView* frame, ZDImageView* icon, const std::string& iconUrl);

}  // namespace zd_framed_icon
