// The facade's merged leaderboard pages: one time scope's Game Center scores ranked together with
// the client's own scores, and the sectioned page (globals, "Friends", "Everyone") built on it.
#include <algorithm>
#include <map>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavGameCenter.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

// Builds a leaderboard page in which Game Center scores and client scores share one ranking.
// combinedGameCenterForLeaderboardId copies the globals, has _combineGameCenterScope merge the
// second section's scores with the scope's Game Center scores, puts the friends after the first
// section, carries the merged ranks over to the first section and cuts the sections last. The
// merge first drops Game Center scores the client already has. It reads the scores loaded for the
// current board, so the board must be the current one for a merge to happen.
constexpr size_t kScoresPerSection = 25;
constexpr const char* kFriendsTitle = "Friends";
constexpr const char* kEveryoneTitle = "Everyone";

// A client score for a Game Center one (initWithGkScore:withRank:).
ns::Ref<ZDHighScore> highScoreFromGameCenter(const gk::Score& score, int rank) {
  auto highScore = ns::make<ZDHighScore>();
  highScore->setDisplayText(score.formattedValue());
  highScore->setScore(score.value());
  highScore->setRank(rank);
  highScore->setGameCenterId(score.playerID());
  return highScore;
}

// The Game Center scores of the scope that this client has not submitted itself: indexed by their
// second (a later one replaces an earlier one of the same second), minus those matching a client
// score's second and value.
std::vector<gk::Score> gameCenterScoresNotFromClient(int timeScope, const ZDPaginatedSeries* page) {
  // The key is the date cut to whole seconds: scores dated 1000.2 and 1000.9 share key 1000, and
  // the one met later in the list survives.
  std::map<unsigned, gk::Score> bySecond;
  for (const gk::Score& score : ZuraDuzav::getGameCenterScores(timeScope)) {
    bySecond.insert_or_assign(static_cast<unsigned>(score.date().timeIntervalSince1970()), score);
  }
  if (page != nullptr) {
    for (const ns::Ref<ns::Object>& object : *page) {
      const auto* clientScore = dynamic_cast<const ZDHighScore*>(object.get());
      if (clientScore == nullptr) continue;
      const auto found = bySecond.find(clientScore->gameCenterSeconds());
      // Both second and value must agree. A Game Center score of 500 at second 1000 goes if the
      // client has 500 at that second, but stays if the client's score there is 400.
      if (found != bySecond.end() && found->second.value() == clientScore->score()) bySecond.erase(found);
    }
  }
  std::vector<gk::Score> remaining;
  // The map runs in key order, so the result is oldest first; the stable sort in the merge keeps
  // that order among equal values.
  for (const auto& entry : bySecond) remaining.push_back(entry.second);
  return remaining;
}

bool currentBoardIsDescending() {
  const ZuraDuzavGameCenter* gameCenter = ZuraDuzav::gameCenter();
  // Without a Game Center object or a known board the order falls back to ascending, where the
  // lowest score ranks first.
  if (gameCenter == nullptr) return false;
  const ns::Ref<ZDLeaderboard> board = ZDLeaderboardService::getLeaderboard(gameCenter->currentLeaderboardId());
  return board && board->descendingScoreOrder();
}

ns::Ref<ZDTableSectionDescription> section(std::optional<std::string> title, ns::Ref<ZDPaginatedSeries> page) {
  auto description = ns::make<ZDTableSectionDescription>();
  description->setTitle(std::move(title));
  description->setPage(std::move(page));
  return description;
}

// A new section like the given one whose page holds at most the first 25 of its objects; the given
// section and page stay as they are.
ns::Ref<ns::Object> cutToSectionLength(const ZDTableSectionDescription& original) {
  // The section must have a page, as it is dereferenced here; the calling loop skips sections
  // without one.
  ns::Ref<ZDPaginatedSeries> page = ZDPaginatedSeries::paginatedSeriesFromSeries(*original.page());
  // A page of 25 stays whole, and one of 26 loses its last object.
  if (page->count() > kScoresPerSection) {
    ZDPaginatedSeries::Objects objects = page->objects();
    objects.resize(kScoresPerSection);
    // The reference keeps the header alive across setObjects, after which it is set on the page
    // again.
    ns::Ref<ZDPaginatedSeriesHeader> header(page->header());
    page->setObjects(std::move(objects));
    page->setHeader(header);
  }
  ns::Ref<ZDTableSectionDescription> cut = section(original.title(), page);
  // section() sets just the title and the page, so the identifier has to be carried over
  // separately.
  cut->setIdentifier(original.identifier());
  return cut;
}

}  // namespace

// Merges two ordered lists and numbers the result from 1. The client page is not sorted here, so
// it must already be in the board's order; a null page gives the Game Center scores alone.
// Descending example: Game Center 900 and 500 with client 700 and 500 gives 900, 700, the client's
// 500, then Game Center's 500, ranked 1 to 4.
ns::Ref<ZDPaginatedSeries> ZuraDuzav::_combineGameCenterScope(int timeScope, const ZDPaginatedSeries* page) {
  std::vector<gk::Score> gameCenterScores = gameCenterScoresNotFromClient(timeScope, page);
  const bool descending = currentBoardIsDescending();
  std::stable_sort(gameCenterScores.begin(), gameCenterScores.end(), [descending](const gk::Score& a, const gk::Score& b) {
    return descending ? a.value() > b.value() : a.value() < b.value();
  });
  std::vector<ns::Ref<ZDHighScore>> clientScores;
  if (page != nullptr) {
    for (const ns::Ref<ns::Object>& object : *page) {
      if (auto* clientScore = dynamic_cast<ZDHighScore*>(object.get())) clientScores.emplace_back(clientScore);
    }
  }
  ZDPaginatedSeries::Objects merged;
  size_t nextGameCenter = 0;
  size_t nextClient = 0;
  while (nextGameCenter < gameCenterScores.size() || nextClient < clientScores.size()) {
    // The rank is the position in the merged list, so equal scores still get different ranks.
    const int rank = static_cast<int>(merged.size()) + 1;
    // Once the client list is used up, the loop condition guarantees that a Game Center score is
    // left to take. If the Game Center list ends first, this stays false and the client scores
    // follow.
    bool takeGameCenter = nextClient >= clientScores.size();
    if (!takeGameCenter && nextGameCenter < gameCenterScores.size()) {
      const long long gameCenterValue = gameCenterScores[nextGameCenter].value();
      const long long clientValue = clientScores[nextClient]->score();
      // The comparison is strict, so on a tie the client's score goes first.
      takeGameCenter = descending ? gameCenterValue > clientValue : gameCenterValue < clientValue;
    }
    if (takeGameCenter) {
      merged.push_back(highScoreFromGameCenter(gameCenterScores[nextGameCenter++], rank));
    } else {
      // A ranked copy goes into the merged list; the rank is not written into the page's own
      // score.
      merged.push_back(clientScores[nextClient++]->copyWithRank(rank));
    }
  }
  return ZDPaginatedSeries::paginatedSeriesFromArray(merged);
}

ns::Ref<ZDPaginatedSeries> ZuraDuzav::combinedGameCenterForLeaderboardId(const std::string& leaderboardId,
                                                                         int timeScope,
                                                                         const ZDPaginatedSeries& globals,
                                                                         const ZDPaginatedSeries& friends) {
  ns::Ref<ZDPaginatedSeries> result = ZDPaginatedSeries::paginatedSeriesFromSeries(globals);
  std::optional<std::map<std::string, int>> rankByResourceId;
  const ZuraDuzavGameCenter* gameCenter = ZuraDuzav::gameCenter();
  const std::optional<std::string> category = getGameCenterLeaderboardCategory(leaderboardId);
  // getGameCenterScores takes a time scope and no board, so merging for a board other than the
  // current one would mix in another board's scores.
  if (sharedInstance() != nullptr && gameCenter != nullptr && category && *category == gameCenter->currentCategory()) {
    ns::Ref<ZDPaginatedSeries> merged;
    // With fewer than two sections there is no section to merge into, so the Game Center scores
    // get an "Everyone" section of their own.
    if (result->count() < 2) {
      merged = _combineGameCenterScope(timeScope, nullptr);
      result->addObject(section(kEveryoneTitle, merged));
    } else {
      // If the second object is not a section, the merge runs on the Game Center scores alone and
      // the new section has no title.
      const auto* second = dynamic_cast<const ZDTableSectionDescription*>(result->objectAtIndex(1).get());
      merged = _combineGameCenterScope(timeScope, second != nullptr ? second->page() : nullptr);
      ZDPaginatedSeries::Objects objects = result->objects();
      // A new section takes the slot in a copied list, so the section object that was there is not
      // changed.
      objects[1] = section(second != nullptr ? second->title() : std::nullopt, merged);
      ns::Ref<ZDPaginatedSeriesHeader> header(result->header());
      result->setObjects(std::move(objects));
      result->setHeader(header);
    }
    // An engaged map marks that a merge took place; otherwise it stays empty and the first
    // section's ranks are left as they came.
    rankByResourceId.emplace();
    for (const ns::Ref<ns::Object>& object : *merged) {
      // The static cast relies on _combineGameCenterScope putting nothing but high scores into its
      // result.
      const auto* score = static_cast<const ZDHighScore*>(object.get());
      // highScoreFromGameCenter sets no resource id, so the map is about the client's scores.
      if (score->resourceId()) (*rankByResourceId)[*score->resourceId()] = score->rank();
    }
  }

  ZDPaginatedSeries::Objects sections = result->objects();
  const auto friendsSection = section(kFriendsTitle, ZDPaginatedSeries::paginatedSeriesFromSeries(friends));
  // Friends go second, or first when there are no sections at all. Globals of [A, B] become [A,
  // Friends, merged B]; empty globals with a merge become [Everyone, Friends].
  sections.insert(sections.begin() + (sections.empty() ? 0 : 1), friendsSection);
  // The first section came with ranks that ignore Game Center. A score ranked 1 there with one
  // better Game Center score ahead of it in the merge becomes 2.
  if (rankByResourceId) {
    if (const auto* first = dynamic_cast<const ZDTableSectionDescription*>(sections.front().get());
        first != nullptr && first->page() != nullptr) {
      for (const ns::Ref<ns::Object>& object : *first->page()) {
        auto* score = dynamic_cast<ZDHighScore*>(object.get());
        if (score == nullptr || !score->resourceId()) continue;
        const auto found = rankByResourceId->find(*score->resourceId());
        if (found != rankByResourceId->end()) score->setRank(found->second);
      }
    }
  }
  // Cutting comes after the ranks are copied, so a first-section score that is 40th in the merge
  // still shows rank 40 although the merged section ends at 25.
  for (ns::Ref<ns::Object>& object : sections) {
    const auto* description = dynamic_cast<const ZDTableSectionDescription*>(object.get());
    if (description != nullptr && description->page() != nullptr) object = cutToSectionLength(*description);
  }
  ns::Ref<ZDPaginatedSeriesHeader> header(result->header());
  result->setObjects(std::move(sections));
  result->setHeader(header);
  return result;
}
