// VyrLocaleDateTimeFormat: a locale's time, short date and long date formats, with the directive
// letters of strftime (H, I, M, p, d, m, Y, A, B), some with a zero-padded width "02" between "%"
// and the letter. Carried for the game; nothing in the engine formats dates.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

struct VyrLocaleDateTimeFormat {
  VyrString time = "%I:%M %p";
  VyrString short_date = "%d/%m/%Y";
  VyrString long_date = "%A, %B %d, %Y";
};
