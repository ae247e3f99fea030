// ZDOfflineService: the database's start and end, table versions, the offline configuration file,
// the formatted application version and the bootstrap's offline data.
#include "social/services/offline/ZDOfflineService.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <vector>

#include "platform/ns/data/Bundle.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/files/FileContents.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/offline/ZDOffline.h"
#include "social/services/offline/ZDOfflineTransaction.h"
#include "social/services/offline/ZDRecordServer.h"
#include "social/services/offline/ZDWaitingRecords.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardAggregation.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

// Opens the offline database, brings its tables and the bundled configuration up to date, and
// closes it again. initializeService fills this slot and then calls start, which runs the table
// setup of each service and the configuration check under one outer transaction. Statements pass
// through completes, which notes on the shared instance why SQLite ended a transaction, so that
// its end can be explained. Later, bootstrap replies and pending records are handed on from here
// to the achievement, score, leaderboard and user services.
ns::Ref<ZDOfflineService>& offlineServiceSlot() {
  static ns::Ref<ZDOfflineService> slot;
  return slot;
}

constexpr const char* kCreateTableVersions =
    "CREATE TABLE IF NOT EXISTS table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))";
constexpr const char* kSchemaVersion = "SELECT * FROM table_versions WHERE name = :name";
// REPLACE relies on UNIQUE(name) in the table: a second write for a name takes the place of the
// first row.
constexpr const char* kSetSchemaVersion =
    "REPLACE INTO table_versions (name, version) values (:name, :version)";
constexpr const char* kTableExists = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name";
// A progress table from before versions were recorded is at version 1.
constexpr const char* kInsertUnlockedAchievementsVersion =
    "INSERT INTO table_versions (name, version) values ('unlocked_achievements', 1)";

constexpr const char* kConfigurationName = "zuraduzav_offline_config";
constexpr const char* kConfigurationType = "xml";
// Not a table: this row keeps the configuration file's modification time in the version column.
constexpr const char* kConfigurationDateRow = "offline_config_file_date";

// The file's modification time in whole seconds since 1970, or nothing when it cannot be read.
std::optional<long long> modificationTime(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<long long>(status.st_mtim.tv_sec);
}

}  // namespace

void ZDOfflineService::initializeService() {
  ns::Ref<ZDOfflineService>& slot = offlineServiceSlot();
  // A second call must not run start again on a database that is already open.
  if (slot) return;
  initializeServiceIn(slot);
  // The slot has to be filled before this call: the static setup steps find their object through
  // sharedInstance and return at once when it is null.
  slot->start();
}

void ZDOfflineService::shutdownService() { offlineServiceSlot() = nullptr; }

ZDOfflineService* ZDOfflineService::sharedInstance() { return offlineServiceSlot().get(); }

sqlite3* ZDOfflineService::database() { return ZuraDuzav::getOfflineDatabaseHandle(); }

void ZDOfflineService::shareKnownResources(ZDResourceNameMap& map) {
  for (const ZDResourceClass* resourceClass :
       {&ZDGameProfilePageInfo::Class(), &ZDOffline::Class(), &ZDAchievement::Class(), &ZDUnlockedAchievement::Class(),
        &ZDHighScore::Class(), &ZDLeaderboard_Sync::Class(), &ZDLeaderboardAggregation::Class(), &ZDUser::Class()}) {
    // The key is the name the class itself reports, so the map cannot disagree with the class
    // about it.
    map.addResource(resourceClass->getResourceName(), *resourceClass);
  }
}

void ZDOfflineService::populateKnownResources(ZDResourceNameMap& map) { shareKnownResources(map); }

void ZDOfflineService::start() {
  ZuraDuzav::setupOfflineDatabase();
  // Every table step of the start in one commit: one journal and its syncs, not one per step.
  ZDOfflineTransaction transaction;
  setupOfflineSupport();
  if (!transaction.isLost()) readOfflineConfigurationIfChanged();
  // The transaction says why it was not kept; the statements prepared inside it name what it would
  // have made.
  if (transaction.isLost() || (transaction.isOpen() && !transaction.commit())) prepareStatements();
}

// Prepares the two version queries and then those of the same four services whose setup
// setupOfflineSupport runs. A table service added there needs its call here too, or its statements
// stay tied to a layout that was undone.
void ZDOfflineService::prepareStatements() {
  mSchemaVersionQuery.reset(database(), kSchemaVersion);
  mSetSchemaVersionQuery.reset(database(), kSetSchemaVersion);
  ZDAchievementService::prepareOfflineStatements();
  ZDHighScoreService::prepareOfflineStatements();
  ZDLeaderboardService::prepareOfflineStatements();
  ZDUserService::prepareOfflineStatements();
}

ZDOfflineService::~ZDOfflineService() {
  // These two are members and would otherwise be destroyed only after this body, when the teardown
  // at its end has already run.
  mSchemaVersionQuery.destroyQueryNow();
  mSetSchemaVersionQuery.destroyQueryNow();
  // Statements still prepared would keep the connection from closing.
  ZDAchievementService::destroyOfflineStatements();
  ZDHighScoreService::destroyOfflineStatements();
  ZDLeaderboardService::destroyOfflineStatements();
  ZuraDuzav::teardownOfflineDatabase();
}

void ZDOfflineService::setupOfflineSupport() {
  ZDOfflineService* service = sharedInstance();
  if (service == nullptr) return;
  ZDOfflineTransaction transaction;
  // The table comes first because SQLite cannot prepare a statement against a table that does not
  // exist, and both queries below name it.
  runStatement(kCreateTableVersions);
  service->mSchemaVersionQuery.reset(database(), kSchemaVersion);
  service->mSetSchemaVersionQuery.reset(database(), kSetSchemaVersion);
  setTableVersion("table_versions", 1);
  // When the row already exists, UNIQUE(name) makes the insert fail, and the ignored result leaves
  // a stored version, say 3, as it was. Such a failure undoes only its own statement, so the
  // transaction goes on.
  if (tableExists("unlocked_achievements")) runStatement(kInsertUnlockedAchievementsVersion);
  // Once every table is there, the claims: they read the boards' definitions. A step that ended the
  // transaction ends the start's steps, which would otherwise run outside it.
  for (void (*step)() :
       {+[] { ZDAchievementService::setupOfflineSupport(false); },
        +[] { ZDHighScoreService::setupOfflineSupport(false); },
        +[] { ZDLeaderboardService::setupOfflineSupport(false); },
        +[] { ZDUserService::setupOfflineSupport(false); }, +[] { claimRecordsOfNoServer(); }}) {
    // Tested before each step, since the step before it may have been the one that ended the
    // transaction.
    if (transaction.isLost()) break;
    step();
  }
  // A commit is attempted only while the transaction is still open. If it was lost or the commit
  // fails, the statements prepared by the steps above may name tables or columns that were rolled
  // back.
  if (transaction.isLost() || (transaction.isOpen() && !transaction.commit())) service->prepareStatements();
}

void ZDOfflineService::claimRecordsOfNoServer(const std::optional<std::vector<std::string>>& foundMayBeOf) {
  if (sharedInstance() == nullptr) return;
  // Each result goes into its own variable, so scores are claimed even when the progress could not
  // be written. Joining the calls with && would skip the second.
  const bool progressWritten = ZDAchievementService::claimUnlabelledProgress(foundMayBeOf);
  const bool scoresWritten = ZDHighScoreService::claimUnlabelledScores(foundMayBeOf);
  // Without a list of servers, as in the call from setupOfflineSupport, there is nothing to
  // acknowledge in the account store.
  if (!foundMayBeOf) return;
  // Until the found rows hold their label, the store keeps the servers it names.
  if (progressWritten && scoresWritten) {
    ZDServerAccounts::foundRecordsClaimed(ns::UserDefaults::standardUserDefaults());
  }
  logWaitingRecords();
}

void ZDOfflineService::logWaitingRecords() {
  ZDOfflineService* service = sharedInstance();
  if (service == nullptr) return;
  const std::string waiting = ZDWaitingRecords::summary();
  // An empty summary is remembered too, though not logged. The sequence "A", "A", "", "A"
  // therefore logs twice: at the first "A" and again at the last.
  if (waiting == service->mWaitingRecordsSaid) return;
  service->mWaitingRecordsSaid = waiting;
  if (!waiting.empty()) ZDLog("ZDOfflineService: %s", waiting.c_str());
}

bool ZDOfflineService::tableExists(const std::string& name) {
  ZDSqlQuery lookup(database(), kTableExists);
  lookup.bind("name", name);
  return lookup.execute();
}

bool ZDOfflineService::hasColumn(const std::string& table, const std::string& column) {
  // An unreadable table counts as a missing column here; callers that must tell the two apart use
  // columnPresence.
  return columnPresence(table, column).value_or(false);
}

std::optional<bool> ZDOfflineService::columnPresence(const std::string& table, const std::string& column) {
  ZDSqlQuery lookup(database(), "SELECT 1 FROM pragma_table_info(:table) WHERE name = :column");
  lookup.bind("table", table);
  lookup.bind("column", column);
  if (lookup.execute()) return true;
  // No row can mean no such column or a lookup that failed. Only a prepared lookup whose last step
  // ended with result 0 proves the column absent; otherwise the answer stays open.
  return lookup.isPrepared() && lookup.lastStepResult() == 0 ? std::optional<bool>(false) : std::nullopt;
}

bool ZDOfflineService::runStatement(const char* sql) {
  ZDSqlQuery statement(database(), sql);
  return completes(statement);
}

bool ZDOfflineService::completes(ZDSqlQuery& statement) {
  // Covers SQL that did not compile, for example because it names a missing table; nothing has
  // been run by then.
  if (!statement.isPrepared()) return false;
  sqlite3* connection = statement.database();
  // SQLite reports 0 here while a transaction is open. A 0 before the step and another value after
  // a failed one means SQLite rolled back by itself; a mere constraint failure leaves it at 0, and
  // no reason is kept.
  const bool inTransaction = sqlite3_get_autocommit(connection) == 0;
  statement.execute();
  if (statement.lastStepResult() == 0) return true;
  // SQLite ends the whole transaction at some failures (a full disk, an I/O error): why is kept for
  // the transaction's end to say.
  if (ZDOfflineService* service = sharedInstance();
      service != nullptr && inTransaction && sqlite3_get_autocommit(connection) != 0) {
    // Copied before the statement is reset, because later calls on the connection can replace the
    // message.
    service->mReasonTransactionEnded = sqlite3_errmsg(connection);
  }
  statement.resetQuery();
  return false;
}

void ZDOfflineService::reportFailure(const std::string& text) {
  ZDOfflineService* service = sharedInstance();
  // With one transaction open and the flag clear, three failing steps log one line; with none open
  // they log three.
  if (service != nullptr && service->mOpenTransactions > 0) {
    if (service->mFailureReported) return;
    service->mFailureReported = true;
  }
  ZDLog("%s", text.c_str());
}

std::string ZDOfflineService::reasonTransactionEnded() {
  ZDOfflineService* service = sharedInstance();
  // The general text serves when no reason was recorded.
  return service != nullptr && !service->mReasonTransactionEnded.empty() ? service->mReasonTransactionEnded
                                                                         : "a write failed";
}

int ZDOfflineService::getTableVersion(const std::string& name) {
  ZDOfflineService* service = sharedInstance();
  if (service == nullptr) return 0;
  ZDSqlQuery& query = service->mSchemaVersionQuery;
  query.bind("name", name);
  int version = 0;
  if (query.execute()) version = query.getInt("version");
  // Ends the read and frees the shared query for the next name; the version has to be taken out
  // before this.
  query.resetQuery();
  return version;
}

// Version 0 skips the comparison with the stored value: getTableVersion also answers 0 for a
// missing row, so a match would not prove that the row is there.
bool ZDOfflineService::setTableVersion(const std::string& name, int version) {
  ZDOfflineService* service = sharedInstance();
  if (service == nullptr) return false;
  // A version already stored is not written again: a start that changes nothing writes nothing.
  if (version != 0 && service->mSchemaVersionQuery.isPrepared() && getTableVersion(name) == version)
    return true;
  ZDSqlQuery& query = service->mSetSchemaVersionQuery;
  query.bind("name", name);
  // Bound as text; the column's INTEGER affinity turns it back into a number when stored.
  query.bind("version", ns::format("%d", version));
  return completes(query);
}

std::string ZDOfflineService::formatAppVersion(std::string_view bundleVersion) {
  int parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int& part : parts) {
    // After a trailing dot, as in "1.", start equals the size, which substr accepts and answers
    // with an empty part.
    if (start > bundleVersion.size()) break;
    const size_t dot = bundleVersion.find('.', start);
    part = ns::intValue(bundleVersion.substr(start, dot == std::string_view::npos ? std::string_view::npos
                                                                                  : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return ns::format("%04i.%02i.%02i", parts[0], parts[1], parts[2]);
}

std::string ZDOfflineService::getFormattedAppVersion() {
  ZDOfflineService* service = sharedInstance();
  if (service != nullptr && service->mFormattedAppVersion) return *service->mFormattedAppVersion;
  ZDSettings* settings = ZDSettings::Instance();
  std::string formatted =
      formatAppVersion(settings != nullptr ? settings->getClientBundleVersion().value_or("") : "");
  if (service != nullptr) service->mFormattedAppVersion = formatted;
  return formatted;
}

void ZDOfflineService::readOfflineConfigurationIfChanged() {
  const std::optional<std::filesystem::path> file =
      ns::Bundle::mainBundle().pathForResource(kConfigurationName, kConfigurationType);
  if (!file) return;
  const std::optional<long long> modified = modificationTime(file->string());
  // Tests for a different date, not a later one, so replacing the file with an older copy also
  // triggers a read. Before the first successful read the stored value is 0.
  if (!modified || *modified == getTableVersion(kConfigurationDateRow)) return;
  const std::optional<std::string> xml = plat::readFileContents(file->string());
  if (!xml) {
    ZDLog("ZDOfflineService: the offline configuration %s cannot be read", file->string().c_str());
    return;
  }
  // A file that is not whole is read again at the next start, in case it was caught mid-write.
  if (!storeOfflineConfiguration(*xml)) {
    ZDLog("ZDOfflineService: the offline configuration %s is cut short or garbled; nothing of it is stored",
          file->string().c_str());
    return;
  }
  // Written last, so an unreadable or incomplete file is tried again. In start this row shares the
  // transaction with the data just stored, and a rollback drops both together.
  setTableVersion(kConfigurationDateRow, static_cast<int>(*modified));
}

bool ZDOfflineService::storeOfflineConfiguration(const std::string& xml) {
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(xml);
  const ns::Ref<ZDPaginatedSeries> resources = ZDResource::resourcesFromXml(*document, getKnownResources());
  // Has to come before the loop, which stores each resource as it reaches it and could not take
  // back the earlier ones.
  if (!resources->isFromWholeDocument()) return false;
  for (const ns::Ref<ns::Object>& object : *resources) {
    if (const auto* offline = dynamic_cast<const ZDOffline*>(object.get())) {
      // The bundled lists belong to no user, so nullopt and false stand where syncOfflineData
      // passes the user's id and true.
      ZDLeaderboardService::synchLeaderboardsList(offline->leaderboards(), offline->leaderboardAggregations(),
                                                  std::nullopt, false);
      // Without them a player who never reaches a server could unlock achievements and see none.
      ZDAchievementService::storeAchievementDefinitions(offline->achievements());
    } else if (auto* profile = dynamic_cast<ZDGameProfilePageInfo*>(object.get())) {
      ZuraDuzav::setLocalGameProfileInfo(ns::Ref<ZDGameProfilePageInfo>(profile));
    }
  }
  return true;
}

void ZDOfflineService::getBootstrapCallParams(ZDISerializer& parameters, const std::string& userId) {
  // Both dates are looked up for the given user, not for the device as a whole.
  std::string achievementsDate = ZDAchievementService::getLastSyncDateForUserId(userId);
  std::string leaderboardsDate = ZDLeaderboardService::getLastSyncDateForUserId(userId);
  parameters.io("achievements_sync_date", achievementsDate);
  parameters.io("leaderboards_sync_date", leaderboardsDate);
}

void ZDOfflineService::syncOfflineData(const ZDOffline& offline, const ZDUser& user) {
  // The list calls get an empty string when the user has no id, while createLocalUser is given the
  // optional itself.
  const std::string userId = user.userId().value_or("");
  ZDUserService::createLocalUser(user.userId(), user.name(), user.profilePictureUrl());
  ZDAchievementService::synchAchievementsList(offline.achievements(), userId);
  ZDLeaderboardService::synchLeaderboardsList(offline.leaderboards(), offline.leaderboardAggregations(), userId,
                                              true);
}

void ZDOfflineService::sendPendingData(const std::string& userId) {
  // Both calls get empty delegates, so the outcome is not reported back here. The summary below is
  // taken as soon as they return.
  ZDAchievementService::sendPendingAchievements(userId, true, ZDDelegate(), ZDDelegate());
  ZDHighScoreService::sendPendingHighScores(userId, true, ZDDelegate(), ZDDelegate());
  logWaitingRecords();
}
