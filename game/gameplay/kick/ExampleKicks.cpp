// ExampleKicks: the recorded tables.
#include "game/gameplay/kick/ExampleKicks.h"

#include <array>

namespace {

// Holds six recorded strokes as constant tables and hands them out by index as views, without
// copying a point. GestureDisplay turns a view into a timed gesture, and GestureRibbon then walks
// that gesture backward in time, dividing by the gap between neighbouring points. The times in a
// table must therefore keep rising from 0.
constexpr ExampleKickPoint kKick0[] = {
    {160, 43, 0.0f},     {158, 55, 0.0815f},  {158, 69, 0.1141f},  {158, 93, 0.1459f},
    {158, 106, 0.1698f}, {158, 117, 0.2091f}, {158, 138, 0.2386f}, {158, 171, 0.2683f},
    {157, 179, 0.2984f}, {157, 188, 0.3227f}, {156, 211, 0.3562f}, {156, 218, 0.3914f},
    {156, 223, 0.4266f}, {156, 227, 0.4602f}, {156, 228, 0.4956f}, {156, 232, 0.557f},
};

constexpr ExampleKickPoint kKick1[] = {
    {141, 70, 0.0f},     {148, 80, 0.0974f},  {153, 91, 0.1317f},  {163, 109, 0.1697f}, {174, 133, 0.2016f},
    {191, 178, 0.2468f}, {200, 210, 0.2878f}, {207, 242, 0.3183f}, {207, 265, 0.3554f}, {196, 273, 0.3926f},
    {151, 259, 0.4303f}, {94, 214, 0.4711f},  {65, 185, 0.5153f},  {40, 152, 0.5502f},  {31, 136, 0.5882f},
    {26, 125, 0.6254f},  {24, 119, 0.6555f},  {20, 102, 0.6953f},  {19, 98, 0.7242f},   {17, 90, 0.7566f},
    {17, 87, 0.7961f},   {17, 85, 0.8364f},   {17, 84, 0.8631f},
};

constexpr ExampleKickPoint kKick2[] = {
    {153, 111, 0.0f},    {157, 119, 0.1075f}, {164, 143, 0.1429f}, {173, 170, 0.1804f}, {183, 196, 0.2153f},
    {193, 231, 0.2614f}, {203, 266, 0.3046f}, {210, 286, 0.3459f}, {218, 301, 0.3891f}, {226, 319, 0.4243f},
    {231, 331, 0.4649f}, {234, 336, 0.5057f}, {244, 349, 0.5471f},
};

constexpr ExampleKickPoint kKick3[] = {
    {162, 64, 0.0f},     {160, 78, 0.1598f},  {160, 96, 0.2028f},  {163, 118, 0.2404f},
    {164, 136, 0.2803f}, {166, 162, 0.33f},   {169, 188, 0.3715f}, {170, 196, 0.4128f},
    {175, 224, 0.4515f}, {177, 237, 0.4929f}, {184, 259, 0.5352f}, {191, 281, 0.5857f},
};

// Slow start, fast finish: 32 units of y in the first 0.5196 s, then 434 in the last 0.19 s. The
// final y of 484 lies above the 480-unit screen and is not clamped.
constexpr ExampleKickPoint kKick4[] = {
    {165, 18, 0.0f},     {166, 26, 0.3839f},  {166, 29, 0.421f},   {166, 36, 0.4563f}, {168, 50, 0.5196f},
    {169, 110, 0.5578f}, {171, 182, 0.5958f}, {180, 315, 0.6365f}, {183, 416, 0.673f}, {190, 484, 0.7097f},
};

// The finger rests at the end: the last gap, 0.4171 s, plays as 0.563 s, longer than the ribbon's
// reach of 14 * 0.025 = 0.35 s. By then all samples lie within a unit of each other, too few
// survive thinning, and the stroke vanishes before the loop pauses.
constexpr ExampleKickPoint kKick5[] = {
    {195, 99, 0.0f},     {184, 115, 0.1427f}, {173, 129, 0.1812f}, {158, 149, 0.2224f},
    {131, 188, 0.2558f}, {115, 221, 0.2992f}, {105, 256, 0.3365f}, {116, 281, 0.3732f},
    {143, 283, 0.4148f}, {197, 283, 0.4561f}, {246, 284, 0.5004f}, {287, 282, 0.5428f},
    {313, 275, 0.5811f}, {317, 271, 0.6231f}, {317, 270, 0.6585f}, {317, 271, 1.0756f},
};

// The position here is the kick's index, so reordering changes which kick an index plays.
constexpr std::array<std::span<const ExampleKickPoint>, ExampleKicks::kCount> kKicks{
    std::span<const ExampleKickPoint>(kKick0), std::span<const ExampleKickPoint>(kKick1),
    std::span<const ExampleKickPoint>(kKick2), std::span<const ExampleKickPoint>(kKick3),
    std::span<const ExampleKickPoint>(kKick4), std::span<const ExampleKickPoint>(kKick5),
};

}  // namespace

std::span<const ExampleKickPoint> ExampleKicks::Get(int index) {
  // Checked before the cast, since -1 would become a huge unsigned index and operator[] does not
  // check.
  if (index < 0 || index >= kCount) return {};
  return kKicks[static_cast<std::size_t>(index)];
}
