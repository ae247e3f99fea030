// ZDScoreEnumeratorDelegate and ZDDistributedScoreEnumeratorDelegate: what the game hears from
// the two score enumerators. Every method is optional: the default does nothing.
#pragma once

class ZDScoreEnumerator;
class ZDDistributedScoreEnumerator;

class ZDScoreEnumeratorDelegate {
 public:
  virtual void didReceiveScores(ZDScoreEnumerator& /*enumerator*/) {}
  virtual void didFailReceiveScores(ZDScoreEnumerator& /*enumerator*/) {}

 protected:
  ~ZDScoreEnumeratorDelegate() = default;
};

class ZDDistributedScoreEnumeratorDelegate {
 public:
  virtual void didReceiveScores(ZDDistributedScoreEnumerator& /*enumerator*/) {}
  // The current page came back empty: it is past the last page.
  virtual void didReachLastPage(ZDDistributedScoreEnumerator& /*enumerator*/) {}
  virtual void didFailReceiveScores(ZDDistributedScoreEnumerator& /*enumerator*/) {}

 protected:
  ~ZDDistributedScoreEnumeratorDelegate() = default;
};
