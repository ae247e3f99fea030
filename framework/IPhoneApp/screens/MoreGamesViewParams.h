// MoreGamesViewParams: how the game describes its more-games page, once: the navigation bar shown
// at the bottom of the page, the back button (null: a default "Back" button), the online page and
// the offline page to fall back to (either may be absent), and the background colour.
#pragma once

#include <optional>

#include "platform/ns/net/URL.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/views/View.h"

class MoreGamesViewParams : public ns::Object {
 public:
  ns::Ref<ui::View> navigation_bar;
  ns::Ref<ui::Button> back_button;
  std::optional<ns::URL> online_url;
  std::optional<ns::URL> offline_url;
  ui::Colour background_colour = ui::Colour::white();
};
