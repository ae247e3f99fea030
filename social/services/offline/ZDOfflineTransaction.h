// ZDOfflineTransaction: one transaction on the offline database for the life of the object. A
// change made inside it reaches the file whole or not at all, also when the process is killed
// half-way (SQLite rolls the journal back at the next open). A statement that fails inside it
// changes nothing and does not end the transaction.
//
// Begins in the constructor; commit() ends it; an object destroyed without commit() rolls back.
// Nests: one made while another is open is a savepoint inside it, so that the outer one (start-up's
// table steps, say) reaches the file in one commit; committing the inner one keeps its changes for
// the outer one to write, rolling it back undoes only its own. A transaction that did not begin
// (isOpen false: no database, or the savepoint refused) protects nothing: a change of several
// statements must not run without one. SQLite itself ends the whole transaction at some failures (a
// full disk, an I/O error): such a transaction is lost (isLost), nothing of it is kept, and one made
// inside it does not begin (it would run outside it). A failure is said once in an outermost
// transaction (ZDOfflineService::reportFailure): a lost one says why at its end unless a step said it.
// Main thread.
#pragma once

class ZDOfflineTransaction {
 public:
  ZDOfflineTransaction();
  ~ZDOfflineTransaction();
  ZDOfflineTransaction(const ZDOfflineTransaction&) = delete;
  ZDOfflineTransaction& operator=(const ZDOfflineTransaction&) = delete;

  // Whether the transaction began and is neither committed nor rolled back.
  bool isOpen() const { return mOpen; }
  // Whether it began and SQLite has ended it since (see above).
  bool isLost() const;
  // Writes the changes (the outermost) or keeps them for the outer one; true when that worked. A
  // failed commit is reported with SQLite's reason and leaves nothing of the transaction's changes (the
  // outermost one rolls back whole); false for a lost one (reported as above) and, unreported, for one
  // that is not open.
  bool commit();

 private:
  // Undoes this savepoint's changes and ends it, leaving any outer transaction open.
  static void undoSavepoint();
  // Ends a lost transaction, saying why.
  void sayLost();
  // Marks it ended (the outermost one ends the once of ZDOfflineService::reportFailure).
  void end();

  bool mOpen = false;
  bool mOutermost = false;  // no transaction was open when this one began
  bool mCounted = false;    // counted among the service's open transactions
};
