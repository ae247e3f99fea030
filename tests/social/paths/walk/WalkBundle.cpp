// WalkBundle: the walk's boards and achievements, and the bundle folder that holds them.
#include "tests/social/paths/walk/WalkBundle.h"

#include <fstream>

namespace paths {

// The comparison is strict, so an equal score beats nothing: on 340099, 3 beats 5, but 5 does not
// beat 5.
bool beats(const std::string& board, long long score, long long other) {
  for (const WalkBoard& known : kWalkBoards) {
    if (board == known.id) return known.higherIsBetter ? score > other : score < other;
  }
  return score > other;
}

// Text is joined as it stands, with no XML escaping, so ids and names in the tables must hold no
// "&" or "<".
std::string offlineData() {
  std::string text = "<offline><leaderboards>";
  for (const WalkBoard& board : kWalkBoards) {
    // The sort order follows higherIsBetter: true for 340083, false for 340099.
    text += std::string("<leaderboard><id>") + board.id + "</id><name>" + board.name +
            "</name><active>true</active><visible>true</visible><descending_sort_order>" +
            (board.higherIsBetter ? "true" : "false") +
            "</descending_sort_order><start_version>0000.00.00</start_version><end_version>9999.99.99"
            "</end_version></leaderboard>";
  }
  text += "</leaderboards><achievements>";
  int position = 1;
  for (const char* achievement : kWalkAchievements) {
    // Positions count from 1 in array order, so 357894 gets 1 and 357834 gets 2; reordering the
    // array renumbers them.
    text += std::string("<achievement><id>") + achievement + "</id><title>Achievement " + achievement +
            "</title><gamerscore>10</gamerscore><is_secret>false</is_secret><position>" +
            std::to_string(position++) +
            "</position><start_version>0000.00.00</start_version><end_version>9999.99.99</end_version>"
            "</achievement>";
  }
  return text + "</achievements></offline>";
}

void writeBundle(const std::filesystem::path& folder) {
  // This comes first because an ofstream does not make missing folders; a folder already there is
  // no error.
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of its statement, replacing an earlier file's contents.
  std::ofstream(folder / "Info.json")
      << R"({"CFBundleIdentifier": "com.example.freekick", "CFBundleVersion": "2.1"})";
  std::ofstream(folder / "zuraduzav_offline_config.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><game_profile_page_info><name>Free Kick</name>"
         "<has_leaderboards>true</has_leaderboards><has_achievements>true</has_achievements>"
         "</game_profile_page_info>"
      << offlineData() << "</resources>";
}

}  // namespace paths
