// UnitConversion: the three unit conversions the game shows speeds and distances with.
#pragma once

class UnitConversion {
 public:
  UnitConversion() = delete;

  static float KPHtoMPS(float kph) { return kph * 1000.0f * (1.0f / 60.0f) * (1.0f / 60.0f); }
  static float MPStoKPH(float mps) { return mps * 60.0f * 60.0f / 1000.0f; }
  static float MetresToYards(float metres) { return metres * 1.0936133f; }
};
