// MoreGamesViewParams: how the game describes its more-games page, once: the navigation bar shown
// at the bottom of the page, the back button (null: a default "Back" button), the online page and
// the offline page to fall back to (either may be absent), and the background colour.
#pragma once

#include <optional>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "ns/URL.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/View.h"

class MoreGamesViewParams : public ns::Object {
 public:
  ns::Ref<ui::View> navigation_bar;
  ns::Ref<ui::Button> back_button;
  std::optional<ns::URL> online_url;
  std::optional<ns::URL> offline_url;
  ui::Colour background_colour = ui::Colour::white();
};
