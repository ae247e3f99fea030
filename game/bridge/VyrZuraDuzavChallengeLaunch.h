// VyrZuraDuzavChallengeLaunch: the challenge in play, as the client gave it: the challenge object
// (opaque to the game, passed back to the client) and its data, the raw bytes of the recorded kick.
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

struct VyrZuraDuzavChallengeLaunch {
  ns::Ref<ns::Object> challenge;
  // None when the challenge carries no data.
  std::optional<ns::Data> data;
};
