// ZuraDuzavClientDelegate: a launched challenge handed on as (challenge, data or null).
#include "bridge/zdclient/ZuraDuzavClientDelegate.h"

#include "services/ZDChallengeToUser.h"

void ZuraDuzavClientDelegate::userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge,
                                                    const std::optional<ns::Data>& data) {
  callbacks_.userLaunchedChallenge.invoke(
      ns::Value(ns::Array{ns::Value(challenge), data ? ns::Value(*data) : ns::Value()}));
}
