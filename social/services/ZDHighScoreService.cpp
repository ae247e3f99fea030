// ZDHighScoreService, offline: every submission fails.
#include "services/ZDHighScoreService.h"

void ZDHighScoreService::setHighScore(int64_t, const std::string&, const ZDDelegate&,
                                      const ZDDelegate& onFailure) {
  onFailure.invoke();
}
