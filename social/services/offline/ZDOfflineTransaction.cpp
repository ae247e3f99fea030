// ZDOfflineTransaction: a savepoint on the offline database; the outermost one is the transaction.
#include "social/services/offline/ZDOfflineTransaction.h"

#include <sqlite3.h>

#include "social/services/offline/ZDOfflineService.h"

ZDOfflineTransaction::ZDOfflineTransaction() {
  sqlite3* database = ZDOfflineService::database();
  mOutermost = database == nullptr || sqlite3_get_autocommit(database) != 0;
  mOpen = ZDOfflineService::runStatement("SAVEPOINT offline");
}

ZDOfflineTransaction::~ZDOfflineTransaction() {
  if (mOpen) undoSavepoint();
}

void ZDOfflineTransaction::undoSavepoint() {
  ZDOfflineService::runStatement("ROLLBACK TO offline");
  ZDOfflineService::runStatement("RELEASE offline");
}

bool ZDOfflineTransaction::commit() {
  if (!mOpen) return false;
  mOpen = false;
  if (ZDOfflineService::runStatement("RELEASE offline")) return true;
  // A commit that failed may leave the transaction open; nothing of it is kept.
  if (mOutermost) {
    ZDOfflineService::runStatement("ROLLBACK");
  } else {
    undoSavepoint();
  }
  return false;
}
