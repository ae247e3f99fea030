// ZDOfflineTransaction: one transaction on the offline database for the life of the object. A
// change made inside it reaches the file whole or not at all, also when the process is killed
// half-way (SQLite rolls the journal back at the next open). A statement that fails inside it
// changes nothing and does not end the transaction.
//
// Begins in the constructor; commit() ends it; an object destroyed without commit() rolls back.
// Not nested: the database has one transaction at a time. Main thread.
#pragma once

class ZDOfflineTransaction {
 public:
  ZDOfflineTransaction();
  ~ZDOfflineTransaction();
  ZDOfflineTransaction(const ZDOfflineTransaction&) = delete;
  ZDOfflineTransaction& operator=(const ZDOfflineTransaction&) = delete;

  // Writes the changes; true when they reached the file.
  bool commit();

 private:
  bool mOpen = false;
};
