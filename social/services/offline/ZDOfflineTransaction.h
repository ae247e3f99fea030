// ZDOfflineTransaction: one transaction on the offline database for the life of the object. A
// change made inside it reaches the file whole or not at all, also when the process is killed
// half-way (SQLite rolls the journal back at the next open). A statement that fails inside it
// changes nothing and does not end the transaction.
//
// Begins in the constructor; commit() ends it; an object destroyed without commit() rolls back.
// Nests: one made while another is open is a savepoint inside it, so that the outer one (start-up's
// table steps, say) reaches the file in one commit; committing the inner one keeps its changes for
// the outer one to write, rolling it back undoes only its own. Main thread.
#pragma once

class ZDOfflineTransaction {
 public:
  ZDOfflineTransaction();
  ~ZDOfflineTransaction();
  ZDOfflineTransaction(const ZDOfflineTransaction&) = delete;
  ZDOfflineTransaction& operator=(const ZDOfflineTransaction&) = delete;

  // Writes the changes (the outermost) or keeps them for the outer one; true when that worked.
  bool commit();

 private:
  // Undoes this savepoint's changes and ends it, leaving any outer transaction open.
  static void undoSavepoint();

  bool mOpen = false;
  bool mOutermost = false;  // no transaction was open when this one began
};
