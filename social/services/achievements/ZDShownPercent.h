// ZDShownPercent: a percentage as a server's text shows it, with the decimals the text wrote: the
// precision at which that server keeps it ("33.0" keeps one decimal, "33" none). A figure of the
// device's own (what it sends, or writes to its tables) has no text; its precision is read from the
// number, to the six decimals the device writes. Used wherever a server's figure is weighed against
// the stored one, so that an answer acknowledges a row only when it says the figure the row holds.
#pragma once

#include <string_view>

class ZDShownPercent {
 public:
  // A figure of the device's own; implicit, as every percentage the device itself holds is one.
  ZDShownPercent(double value) : value_(value) {}  // NOLINT(google-explicit-constructor)
  // The figure a server's text shows; a text that is no number reads as ns::doubleValue reads it.
  static ZDShownPercent fromText(std::string_view text);

  double value() const { return value_; }
  // Whether it says the stored percentage (as the tables read it back,
  // ZDAchievementService::getPercentComplete): equal at the precision it is shown with, or the same
  // figure once kept as the tables keep it.
  bool acknowledges(double stored) const;

 private:
  double value_ = 0.0;
  int decimals_ = -1;  // those the text wrote; -1 for a figure of the device's own
};
