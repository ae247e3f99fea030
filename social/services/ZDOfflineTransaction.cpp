// ZDOfflineTransaction: BEGIN, COMMIT and ROLLBACK on the offline database.
#include "services/ZDOfflineTransaction.h"

#include "services/ZDOfflineService.h"

ZDOfflineTransaction::ZDOfflineTransaction() : mOpen(ZDOfflineService::runStatement("BEGIN TRANSACTION")) {}

ZDOfflineTransaction::~ZDOfflineTransaction() {
  if (mOpen) ZDOfflineService::runStatement("ROLLBACK");
}

bool ZDOfflineTransaction::commit() {
  if (!mOpen) return false;
  mOpen = false;
  if (ZDOfflineService::runStatement("COMMIT")) return true;
  // A commit that failed may leave the transaction open; nothing of it is kept.
  ZDOfflineService::runStatement("ROLLBACK");
  return false;
}
