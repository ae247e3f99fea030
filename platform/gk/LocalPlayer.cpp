// The single local-player record.
#include "gk/LocalPlayer.h"

namespace gk {

LocalPlayer& LocalPlayer::localPlayer() {
  static LocalPlayer player;
  return player;
}

}  // namespace gk
