// ZDWaitingRecords: the offline records that wait for a login or a sign-in, counted from the tables.
#include "social/services/offline/ZDWaitingRecords.h"

#include <algorithm>
#include <optional>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/strings/CountedWords.h"
#include "platform/ns/strings/Format.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDRecordServer.h"

namespace {

// The pending rows of signed-in users per server and user, into the groups.
void countPending(const char* table, int ZDWaitingRecords::Group::*kind,
                  std::vector<ZDWaitingRecords::Group>& groups, std::vector<std::string>& keys) {
  // Without the column there is no server to group by, so such a table adds nothing.
  if (!ZDOfflineService::hasColumn(table, "server")) return;
  ZDSqlQuery query(
      ZDOfflineService::database(),
      ns::format("SELECT server, user_id, count(*) AS waiting FROM %s WHERE server_sync_at IS NULL AND "
                 "user_id > 0 GROUP BY server, user_id ORDER BY server, user_id",
                 table)
          .c_str());
  while (query.execute()) {
    const char* server = query.getText("server");
    const char* user = query.getText("user_id");
    // The query lets rows with a NULL server through; they are left out of the count here.
    if (server == nullptr || user == nullptr) continue;
    // keys runs parallel to groups: keys[i] is the server text and user of groups[i], so both must
    // grow together.
    const std::string key = std::string(server) + "\n" + user;
    auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) {
      keys.push_back(key);
      ZDWaitingRecords::Group group;
      group.userId = user;
      // A label "unknown A B" gives the servers A and B, a bare "unknown" gives none, and a plain
      // server gives itself.
      group.servers = ZDRecordServer::isAwaiting(server) ? ZDRecordServer::serversAwaited(server)
                                                         : std::vector<std::string>{server};
      groups.push_back(std::move(group));
      // The push_back may have moved the keys' storage, which invalidates the earlier iterator;
      // the new key is the last one.
      found = keys.end() - 1;
    }
    // The member pointer picks scores or unlocks, so a group the first table made gets its other
    // count from the second.
    groups[static_cast<size_t>(found - keys.begin())].*kind += query.getInt("waiting");
  }
}

}  // namespace

std::vector<ZDWaitingRecords::Group> ZDWaitingRecords::read() {
  std::vector<Group> groups;
  // Shared by both calls, so that a user with scores and achievements under one server ends up in
  // one group.
  std::vector<std::string> keys;
  countPending("high_scores", &Group::scores, groups, keys);
  countPending("unlocked_achievements", &Group::unlocks, groups, keys);
  // What the signed-in account itself sends at its next login does not wait, once a login proved it.
  const ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  const std::optional<std::string> server = ZDServerAccounts::storedOwner(store);
  const std::optional<std::string> user = ZDServerAccounts::provenSignedInUser(store);
  // Built as countPending builds its keys, and must stay so. Without a proven server and user it
  // is empty, which equals no key since each holds a newline, so every group then waits.
  const std::string own = server && user ? *server + "\n" + *user : std::string();
  std::vector<Group> waiting;
  for (size_t index = 0; index < groups.size(); ++index) {
    if (keys[index] != own) waiting.push_back(std::move(groups[index]));
  }
  return waiting;
}

std::string ZDWaitingRecords::describe(const Group& group) {
  std::string what;
  if (group.scores > 0) what = ns::countedNoun(group.scores, "score", "scores");
  if (group.unlocks > 0)
    what += (what.empty() ? "" : " and ") + ns::countedNoun(group.unlocks, "achievement", "achievements");
  std::string where;
  // Servers A and B give " at A or B"; none leaves the text empty and the sentence ends at
  // "login".
  for (const std::string& server : group.servers) where += (where.empty() ? " at " : " or ") + server;
  // The verb follows the sum: 1 score alone "waits", while 1 score and 1 achievement make 2 and
  // "wait".
  return ns::format("%s %s for user %s's login%s", what.c_str(),
                    group.scores + group.unlocks == 1 ? "waits" : "wait", group.userId.c_str(),
                    where.c_str());
}

std::string ZDWaitingRecords::summary() {
  std::string text;
  for (const Group& group : read()) text += (text.empty() ? "" : "\n") + describe(group);
  return text;
}
