// ZDOfflineService: the client's offline database "rivez_offline": its table of table versions, the
// creation and in-place migration of every offline table (each table's own service creates and
// migrates it), the bundle's offline configuration file, and the two moments at which offline data
// meets the server: the bootstrap (which carries the last synchronisation dates and brings back the
// server's lists) and the sending of pending data after a login.
//
// The database is open from the shared instance's creation to its destruction. Without it every
// statement fails and the offline features answer nothing. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/serialization/ZDISerializer.h"
#include "social/services/requests/ZDService.h"

class ZDOffline;
class ZDUser;
struct sqlite3;

class ZDOfflineService : public ZDService {
 public:
  // Creates the shared instance when there is none: opens the database, creates or migrates the
  // tables and reads the bundle's offline configuration when it changed since the last start (its
  // game profile, leaderboards, aggregations and achievement definitions). A configuration that is
  // not a whole document is logged and nothing of it is stored; the next start reads it again.
  static void initializeService();
  // Destroys the shared instance, which closes the database.
  static void shutdownService();
  static ZDOfflineService* sharedInstance();

  // The classes of the offline configuration and bootstrap replies, in the order the reader tries them.
  static void shareKnownResources(ZDResourceNameMap& map);

  // Gives the progress, list times and scores that name no server of their own what is known of them
  // (ZDRecordServer::unlabelledRecordMoves), merged row by row: at every start, the rows it found
  // labelled with the servers the account logic says they may be of (foundMayBeOf, once it read the
  // keychain, kept by the store until written: ZDServerAccounts::foundRecordsClaimed), and before
  // pending data leaves, once a login proved its user. Nothing without the shared instance.
  static void claimRecordsOfNoServer(
      const std::optional<std::vector<std::string>>& foundMayBeOf = std::nullopt);
  // Creates table_versions and every offline table, keeping existing data, in one transaction: a
  // kill half-way leaves the tables as they were before the start. A transaction that cannot be
  // written (a full disk) is logged once and leaves the layout the file had: the statements are then
  // prepared for it, so that what the run makes is kept.
  static void setupOfflineSupport();
  // The stored version of the table (or of "offline_config_file_date"); 0 when there is none.
  static int getTableVersion(const std::string& name);
  // Writes the version unless the row holds it already; true when the statement completed (or
  // there was nothing to write).
  static bool setTableVersion(const std::string& name, int version);
  // Runs one statement that takes no parameters; true when it completed. A statement that fails
  // (a column that exists, a table that does not) changes nothing.
  static bool runStatement(const char* sql);
  // Whether the database holds a table of that name.
  static bool tableExists(const std::string& name);
  // Whether the table has a column of that name; false when that cannot be read.
  static bool hasColumn(const std::string& table, const std::string& column);
  // The same, or nothing when it cannot be read (the file locked by another connection, say).
  static std::optional<bool> columnPresence(const std::string& table, const std::string& column);
  // Steps a prepared statement that yields no rows; true when it completed. A failed one is reset
  // (bindings kept) for its next use; one whose failure made SQLite end the open transaction (a
  // full disk, an I/O error) leaves its reason for reasonTransactionEnded.
  static bool completes(ZDSqlQuery& statement);
  // SQLite's reason for the last failure that ended an open transaction, for that transaction's end
  // to log.
  static std::string reasonTransactionEnded();
  // Logs a failure of the offline tables: once in an outermost transaction (ZDOfflineTransaction),
  // where the first failure says why and what follows from it (the steps after it, the commit) says
  // nothing more; every one outside one.
  static void reportFailure(const std::string& text);

  // "CFBundleVersion" as "%04i.%02i.%02i" (1.2 gives 0001.02.00); cached by the shared instance.
  static std::string getFormattedAppVersion();
  // The same formatting for any version text: major, minor and patch from its first three
  // "."-separated parts, 0 for a missing part.
  static std::string formatAppVersion(std::string_view bundleVersion);

  // Adds the two synchronisation dates the bootstrap sends.
  static void getBootstrapCallParams(ZDISerializer& parameters, const std::string& userId);
  // Stores a bootstrap reply's offline data: its user (id, name, picture URL) in the users table,
  // then the server's lists, synchronised now, with the user's best scores.
  static void syncOfflineData(const ZDOffline& offline, const ZDUser& user);
  // After a login: pending achievements first, then pending high scores, both silently; then the log
  // says what still waits.
  void sendPendingData(const std::string& userId);
  // Logs what waits for a login or a sign-in (ZDWaitingRecords), one line, unless it said the same
  // last.
  static void logWaitingRecords();

  // The open database, or null.
  static sqlite3* database();

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  friend class ZDOfflineTransaction;
  ZDOfflineService() = default;
  ~ZDOfflineService() override;

  // The steps of the shared instance's start after its name map exists.
  void start();
  // Prepares every unit's statements for the layout the file has (after a change of it was undone).
  void prepareStatements();
  void readOfflineConfigurationIfChanged();
  // Stores the boards, achievements and game profile of a whole configuration; false, storing
  // nothing, for one that is not a whole document.
  bool storeOfflineConfiguration(const std::string& xml);

  ZDSqlQuery mSchemaVersionQuery;
  ZDSqlQuery mSetSchemaVersionQuery;
  std::optional<std::string> mFormattedAppVersion;
  // The transaction objects open now (ZDOfflineTransaction keeps the count), whether a failure was
  // said in the outermost one, and SQLite's reason when it ended one itself.
  int mOpenTransactions = 0;
  bool mFailureReported = false;
  std::string mWaitingRecordsSaid;
  std::string mReasonTransactionEnded;
};
