// plat::RouteAlsaMessagesToLog: ALSA, which OpenAL Soft loads to reach a sound card, writes each
// failure of its configuration straight to standard error (eight lines on a machine without a card,
// each time a device is opened). Once this has run they go to the platform log as info lines, so the
// console carries only the one line that says the game plays without sound. Where ALSA is not
// installed it does nothing.
//
// Threads: any; the first call does the work.
#pragma once

namespace plat {

void RouteAlsaMessagesToLog();

}  // namespace plat
