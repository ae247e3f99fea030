// What an achievement row writes where the player may not yet read the achievement.
#pragma once

namespace zd_achievement_text {

inline constexpr const char* kSecretTitle = "Secret";
inline constexpr const char* kSecretDescription = "You must unlock this achievement to view its description.";

}  // namespace zd_achievement_text
