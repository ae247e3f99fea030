// ZDPlayedGameDelegate: what the class-wide delegate of ZDPlayedGame may be told. Every message is
// optional (the defaults do nothing). Called on the main thread, only while the delegate is set.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "social/services/resources/ZDPaginatedSeries.h"

class ZDPlayedGame;

class ZDPlayedGameDelegate {
 public:
  // The objects of the featured-games page, in reply order.
  virtual void didGetFeaturedGames(const ZDPaginatedSeries::Objects& /*games*/) {}
  virtual void didFailGetFeaturedGames() {}
  // The game's icon, from the image cache or downloaded.
  virtual void didGetGameIcon(const ns::Ref<ui::Image>& /*image*/, ZDPlayedGame& /*game*/) {}
  // The download failed, or its bytes are no image.
  virtual void didFailGetGameIcon(ZDPlayedGame& /*game*/) {}

 protected:
  ~ZDPlayedGameDelegate() = default;
};
