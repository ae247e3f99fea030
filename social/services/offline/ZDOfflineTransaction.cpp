// ZDOfflineTransaction: a savepoint on the offline database; the outermost one is the transaction.
#include "social/services/offline/ZDOfflineTransaction.h"

#include <sqlite3.h>

#include "social/services/offline/ZDOfflineService.h"

ZDOfflineTransaction::ZDOfflineTransaction() {
  ZDOfflineService* service = ZDOfflineService::sharedInstance();
  sqlite3* database = ZDOfflineService::database();
  const bool inSQLiteTransaction = database != nullptr && sqlite3_get_autocommit(database) == 0;
  mOutermost = service != nullptr ? service->mOpenTransactions == 0 : !inSQLiteTransaction;
  // Inside one that SQLite has ended, nothing begins: it would run outside that one.
  if (!mOutermost && !inSQLiteTransaction) return;
  mOpen = ZDOfflineService::runStatement("SAVEPOINT offline");
  if (!mOpen || service == nullptr) return;
  if (mOutermost) service->mFailureReported = false;
  ++service->mOpenTransactions;
  mCounted = true;
}

ZDOfflineTransaction::~ZDOfflineTransaction() {
  if (isLost()) {
    sayLost();
  } else if (mOpen) {
    undoSavepoint();
    end();
  }
}

bool ZDOfflineTransaction::isLost() const {
  sqlite3* database = ZDOfflineService::database();
  return mOpen && database != nullptr && sqlite3_get_autocommit(database) != 0;
}

void ZDOfflineTransaction::sayLost() {
  ZDOfflineService::reportFailure("The offline database could not keep its changes: " +
                                  ZDOfflineService::reasonTransactionEnded());
  end();
}

void ZDOfflineTransaction::end() {
  mOpen = false;
  ZDOfflineService* service = ZDOfflineService::sharedInstance();
  if (mCounted && service != nullptr) --service->mOpenTransactions;
  mCounted = false;
}

void ZDOfflineTransaction::undoSavepoint() {
  ZDOfflineService::runStatement("ROLLBACK TO offline");
  ZDOfflineService::runStatement("RELEASE offline");
}

bool ZDOfflineTransaction::commit() {
  if (isLost()) {
    sayLost();
    return false;
  }
  if (!mOpen) return false;
  if (ZDOfflineService::runStatement("RELEASE offline")) {
    end();
    return true;
  }
  // Said before the rollback below replaces SQLite's reason.
  ZDOfflineService::reportFailure(std::string("The offline database could not keep its changes: ") +
                                  sqlite3_errmsg(ZDOfflineService::database()));
  // A commit that failed may leave the transaction open; nothing of it is kept.
  if (mOutermost) {
    ZDOfflineService::runStatement("ROLLBACK");
  } else {
    undoSavepoint();
  }
  end();
  return false;
}
