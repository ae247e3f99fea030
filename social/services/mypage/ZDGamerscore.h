// ZDGamerscore: a bare gamerscore and the user it belongs to, whose id is read as a number here
// (leading digits count; text that starts with no digit gives 0). Read from replies only.
#pragma once

#include <cstdint>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDGamerscore : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  uint32_t userId() const { return userId_; }
  void setUserId(const std::string& userId);
  uint32_t gamerscore() const { return gamerscore_; }
  void setGamerscore(const std::string& score);

 protected:
  ~ZDGamerscore() override = default;

 private:
  uint32_t userId_ = 0;
  uint32_t gamerscore_ = 0;
};
