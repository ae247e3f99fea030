// ZuraDuzavClientDelegate: a launched challenge handed on as (challenge, data or null).
#include "game/bridge/zdclient/ZuraDuzavClientDelegate.h"

#include "social/services/challenges/ZDChallengeToUser.h"

void ZuraDuzavClientDelegate::userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge,
                                                    const std::optional<ns::Data>& data) {
  callbacks_.userLaunchedChallenge.invoke(
      ns::Value(ns::Array{ns::Value(challenge), data ? ns::Value(*data) : ns::Value()}));
}
