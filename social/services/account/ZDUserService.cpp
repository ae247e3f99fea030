// ZDUserService: the user calls and the offline users table.
#include "social/services/account/ZDUserService.h"

#include <sqlite3.h>

#include "social/core/database/ZDSqlQuery.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/account/ZDHttpBasicCredential.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceNameMap.h"

namespace {

// Serves user lookups, e-mail, location and search calls from the server, and keeps a small SQLite
// table that answers single-user lookups while offline. A server call obtains the running service,
// fills its parameters and hands both delegates to the request layer, while getUser first tries
// the local user and then the table. The table side shares two prepared statements:
// setupOfflineSupport builds the table and prepares them, createLocalUser and getLocalUser bind,
// run and reset them, and shutdownService gives them up. Those functions use no service instance,
// so the table can be set up before the service starts.
constexpr const char* kDropTable = "DROP TABLE IF EXISTS users";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS users(id INTEGER NOT NULL,name TEXT DEFAULT NULL,profile_picture_url TEXT "
    "DEFAULT "
    "NULL)";
// The id column is no primary key, so this unique index is what makes REPLACE overwrite. Without
// it, writing id 42 twice would leave two rows.
constexpr const char* kCreateIndex = "CREATE UNIQUE INDEX IF NOT EXISTS users_index ON users (id)";
// REPLACE deletes the old row of the id and inserts a new one, so an earlier name or picture is
// not merged in. The placeholder names must match the ones createLocalUser binds.
constexpr const char* kWriteUser =
    "REPLACE INTO users (id, name, profile_picture_url) VALUES (:id, :name, :profile_picture_url)";
// At most one row can match, as users_index keeps ids unique; getLocalUser therefore executes once
// and does not loop.
constexpr const char* kReadUser = "SELECT * FROM users WHERE id = :id";

// The table's statements, prepared by setupOfflineSupport and destroyed with the service; never
// destroyed themselves, as a client still running at exit releases the service after them.
ZDSqlQuery& writeUserQuery() {
  static ZDSqlQuery& query = *new ZDSqlQuery();
  return query;
}

ZDSqlQuery& readUserQuery() {
  static ZDSqlQuery& query = *new ZDSqlQuery();
  return query;
}

// Runs one schema statement. A failure is logged and not returned, so setupOfflineSupport goes on
// to its next statement; a step result of 0 counts as completed, as in createLocalUser.
void runStatement(sqlite3* database, const char* sql) {
  ZDSqlQuery statement(database, sql);
  statement.execute();
  if (statement.lastStepResult() != 0) {
    ZDLog("Users table statement failed (%s): %s", sqlite3_errstr(statement.lastStepResult()), sql);
  }
}

// The path segment of a user: the id, or "@me" for nil.
std::string userSegment(const std::optional<std::string>& userId) { return userId.value_or("@me"); }

// The service, or null after a log line: a call before start-up is refused.
ZDUserService* userServiceFor(const char* call) {
  ZDUserService* service = ZDUserService::sharedInstance();
  if (service == nullptr) ZDLog("ZDUserService::%s before the service started: refused", call);
  return service;
}

}  // namespace

// Holds the owning reference. As a function static it is built on first use, whatever the order in
// which other statics are initialised.
ns::Ref<ZDUserService>& ZDUserService::shared() {
  static ns::Ref<ZDUserService> instance;
  return instance;
}

void ZDUserService::initializeService() { initializeServiceIn(shared()); }

// The statements are given up explicitly because their query objects are never destroyed, and
// SQLite will not fully close a connection that still has prepared statements.
void ZDUserService::shutdownService() {
  writeUserQuery().destroyQueryNow();
  readUserQuery().destroyQueryNow();
  shared() = nullptr;
}

ZDUserService* ZDUserService::sharedInstance() { return shared().get(); }

// Both kinds of reply need an entry: "user" for the lookups and searches, the basic credential for
// getEmailForUser.
void ZDUserService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("user", ZDUser::Class());
  map.addResource(ZDHttpBasicCredential::Class().getResourceName(), ZDHttpBasicCredential::Class());
}

// Picks one of three sources. With local user "42", asking for "42" calls onSuccess before
// returning; "43" is read from the table while offline, and requested from "users/43/" while
// online. A null handle therefore often means that a delegate has already run.
ns::Ref<ZDRequestHandle> ZDUserService::getUser(const std::optional<std::string>& userId,
                                                const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ns::Ref<ZDUser> localUser = ZuraDuzav::localUser();
  // Nil and "" are settled here, so the lines below can rely on userId holding a non-empty id.
  if (!userId || userId->empty() || (localUser && localUser->resourceId() == userId)) {
    // Without a facade there is no local user: an empty series, which callers read as not found.
    onSuccess.invoke(ns::Value(localUser ? ZDPaginatedSeries::paginatedSeriesWithObject(localUser)
                                         : ZDPaginatedSeries::paginatedSeries()));
    return nullptr;
  }
  // The table is reached without the service, so this branch comes before the service check and
  // works even when none is running.
  if (!ZuraDuzav::isOnline()) {
    getLocalUser(userId, onSuccess, onFailure);
    return nullptr;
  }
  ZDUserService* service = userServiceFor("getUser");
  // A refused call invokes neither delegate; the caller sees only the null handle.
  if (service == nullptr) return nullptr;
  return service->getAction("users/" + *userId + "/", Parameters(), onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDUserService::getEmailForUser(const std::optional<std::string>& userId,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ZDUserService* service = userServiceFor("getEmailForUser");
  if (service == nullptr) return nullptr;
  // For nil the path becomes "http_basic_credentials/@me.xml", which leaves it to the server to
  // resolve the player.
  return service->getAction("http_basic_credentials/" + userSegment(userId) + ".xml", Parameters(), onSuccess,
                            onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDUserService::setUserLocation(const std::optional<std::string>& userId,
                                                        double latitude, double longitude, bool allowed,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ZDUserService* service = userServiceFor("setUserLocation");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("lat", latitude);
  parameters->io("lng", longitude);
  if (allowed) parameters->io("allowed", "1");
  return service->postAction("users/" + userSegment(userId) + "/set_location.xml", parameters, onSuccess,
                             onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDUserService::findUsersByName(const std::string& name, int pageIndex,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ZDUserService* service = userServiceFor("findUsersByName");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  std::string searched = name;
  parameters->io("name", searched);
  parameters->io("page", pageIndex);
  return service->getAction("users.xml", parameters, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDUserService::findUsersForLocalDeviceOnSuccess(const ZDDelegate& onSuccess,
                                                                         const ZDDelegate& onFailure) {
  ZDUserService* service = userServiceFor("findUsersForLocalDevice");
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  parameters->io("udid", udid);
  // Uses _performAction directly to pass the final false, which the getAction calls here do not
  // offer; this is the one lookup that needs no access token.
  return service->_performAction("users/for_device.xml", parameters, "GET", onSuccess, onFailure, 0, nullptr,
                                 false);
}

void ZDUserService::setupOfflineSupport(bool recreate) {
  sqlite3* database = ZuraDuzav::getOfflineDatabaseHandle();
  if (database == nullptr) {
    ZDLog("Users table not set up: no offline database");
    return;
  }
  // The order matters: the drop must precede the create, and the index needs its table. Without
  // recreate, an existing table keeps its rows, since both IF NOT EXISTS statements then change
  // nothing.
  if (recreate) runStatement(database, kDropTable);
  runStatement(database, kCreateTable);
  runStatement(database, kCreateIndex);
  ZDOfflineService::setTableVersion("users", 1);
  // Comes last because SQLite cannot prepare a statement that names a table which does not exist
  // yet.
  prepareOfflineStatements();
}

void ZDUserService::prepareOfflineStatements() {
  sqlite3* database = ZuraDuzav::getOfflineDatabaseHandle();
  writeUserQuery().reset(database, kWriteUser);
  readUserQuery().reset(database, kReadUser);
}

bool ZDUserService::createLocalUser(const std::optional<std::string>& userId,
                                    const std::optional<std::string>& userName,
                                    const std::optional<std::string>& profilePictureUrl) {
  ZDSqlQuery& write = writeUserQuery();
  write.bind("id", userId);
  write.bind("name", userName);
  write.bind("profile_picture_url", profilePictureUrl);
  write.execute();
  // Read before resetQuery, so that the answer describes the write and not the reset.
  const bool completed = write.lastStepResult() == 0;
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
  // write depends on this.
  write.resetQuery();
  return completed;
}

ns::Ref<ZDUser> ZDUserService::getLocalUser(const std::optional<std::string>& userId) {
  ZDSqlQuery& read = readUserQuery();
  read.bind("id", userId);
  // The user is built while the statement still stands on its row; after the reset the columns can
  // no longer be read.
  ns::Ref<ZDUser> user = read.execute() ? ZDUser::initWithLocalSQL(read) : nullptr;
  // Runs whether or not a row was found, which ends the read and readies the statement for the
  // next id.
  read.resetQuery();
  return user;
}

void ZDUserService::getLocalUser(const std::optional<std::string>& userId, const ZDDelegate& onSuccess,
                                 const ZDDelegate& onFailure) {
  if (ns::Ref<ZDUser> user = getLocalUser(userId)) {
    onSuccess.invoke(ns::Value(ZDPaginatedSeries::paginatedSeriesWithObject(user)));
  } else {
    onFailure.invoke();
  }
}
