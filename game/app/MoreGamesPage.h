// MoreGamesPage: how the game describes its more-games page to the framework: the bundle's offline
// page "html/<game>.html", the online catalogue page on the maker's host (config.h), a grey 0.88
// background, a 320 by 96 navigation bar holding the image "zubbgb.png", and the back button
// "zubbtnmam.png" moved by (256, 36) and turned by -7.5 degrees on the bar. The images come from the
// game's pack (the preload's search paths). Main thread only.
#pragma once

#include "framework/IPhoneApp/screens/MoreGamesViewParams.h"
#include "platform/ns/objects/Ref.h"

namespace MoreGamesPage {

inline constexpr double kBackground = 0.88;
inline constexpr double kBarWidth = 320.0;
inline constexpr double kBarHeight = 96.0;
inline constexpr double kBackButtonX = 256.0;
inline constexpr double kBackButtonY = 36.0;
inline constexpr double kBackButtonTurn = -0.1308997;

// The page's description; an image that cannot be read leaves its view empty (logged).
ns::Ref<MoreGamesViewParams> MakeParams();

}  // namespace MoreGamesPage
