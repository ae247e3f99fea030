// WalkBundle: what the walk's client knows of its game: the boards (one where higher is better, one
// where lower is), the achievements, and the bundle folder holding them as the client reads them
// (Info.json and the offline configuration), whose "<offline>" element the servers' logins list too.
// Board 340083 and achievement 357894 are the game's own, which the previous release's fixtures and
// the game's attract play post to.
#pragma once

#include <filesystem>
#include <string>

namespace paths {

struct WalkBoard {
  const char* id;
  const char* name;
  bool higherIsBetter;
};

inline constexpr WalkBoard kWalkBoards[] = {{"340083", "Classic", true}, {"340099", "Fewest kicks", false}};
inline constexpr const char* kWalkAchievements[] = {"357894", "357834"};

// Whether a score on the board beats another; a board the walk does not know counts higher.
bool beats(const std::string& board, long long score, long long other);

// The "<offline>" element listing the boards and achievements.
std::string offlineData();

// Writes the bundle folder (made when missing).
void writeBundle(const std::filesystem::path& folder);

}  // namespace paths
