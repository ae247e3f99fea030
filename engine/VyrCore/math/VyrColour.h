// VyrColour: an RGBA colour of four floats, each nominally 0..1, and its packing into 32 bits for
// vertex colours. Exactly four floats in memory, r, g, b, a (16 bytes).
#pragma once

#include <cstdint>

class VyrColour {
 public:
  // Byte orders of ToUInt, named from bit 31 down to bit 0.
  enum UIntByteOrder : int { ARGB = 0, ABGR = 1, RGBA = 2 };

  float r;
  float g;
  float b;
  float a;

  static const VyrColour Red;
  static const VyrColour Green;
  static const VyrColour Blue;
  static const VyrColour Yellow;
  static const VyrColour Magenta;
  static const VyrColour Cyan;
  static const VyrColour Black;
  static const VyrColour White;
  static const VyrColour Grey;
  static const VyrColour DarkCyan;
  static const VyrColour PaleYellow;
  static const VyrColour DarkBlue;
  static const VyrColour DarkGreen;
  static const VyrColour DarkRed;
  static const VyrColour Orange;
  static const VyrColour Zero;

  // Transparent black (0, 0, 0, 0).
  constexpr VyrColour() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
  constexpr VyrColour(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  // Each component times 255, truncated to a byte, packed in the given order; an unknown order
  // gives 0xFFFFFFFF. Components outside 0..1 pack as 0 (below) or 255 (above), NaN as 0.
  uint32_t ToUInt(UIntByteOrder order) const;
};

inline constexpr VyrColour VyrColour::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr VyrColour VyrColour::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr VyrColour VyrColour::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr VyrColour VyrColour::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr VyrColour VyrColour::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr VyrColour VyrColour::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr VyrColour VyrColour::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr VyrColour VyrColour::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr VyrColour VyrColour::Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr VyrColour VyrColour::DarkCyan{0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr VyrColour VyrColour::PaleYellow{0.996f, 0.933f, 0.749f, 1.0f};
inline constexpr VyrColour VyrColour::DarkBlue{0.207f, 0.298f, 0.396f, 1.0f};
inline constexpr VyrColour VyrColour::DarkGreen{0.1f, 0.396f, 0.1f, 1.0f};
inline constexpr VyrColour VyrColour::DarkRed{0.396f, 0.1f, 0.1f, 1.0f};
inline constexpr VyrColour VyrColour::Orange{1.0f, 0.647f, 0.0f, 1.0f};
inline constexpr VyrColour VyrColour::Zero{0.0f, 0.0f, 0.0f, 0.0f};
