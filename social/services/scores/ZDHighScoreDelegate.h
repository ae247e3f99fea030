// ZDHighScoreDelegate: the class-wide delegate of ZDHighScore. Every message is optional: the
// default body does nothing. Main thread.
#pragma once

class ZDHighScore;

class ZDHighScoreDelegate {
 public:
  // After submitTo's local write.
  virtual void didSubmit(ZDHighScore& /*highScore*/) {}
  virtual void didFailSubmit(ZDHighScore& /*highScore*/) {}
  // After downloadBlob.
  virtual void didDownloadBlob(ZDHighScore& /*highScore*/) {}
  virtual void didFailDownloadBlob(ZDHighScore& /*highScore*/) {}

 protected:
  ~ZDHighScoreDelegate() = default;
};
