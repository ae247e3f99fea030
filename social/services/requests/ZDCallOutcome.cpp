// ZDCallOutcome: a call's two endings handed to functions.
#include "social/services/requests/ZDCallOutcome.h"

// Puts both functions into one new object and returns a delegate for each of its two methods,
// success first, so either ending reaches its own function; an empty function is skipped.
std::pair<ZDDelegate, ZDDelegate> ZDCallOutcome::delegates(Success onSuccess, Failure onFailure) {
  auto outcome = ns::Ref<ZDCallOutcome>::adopt(new ZDCallOutcome(std::move(onSuccess), std::move(onFailure)));
  return {ZDDelegate(outcome.get(), &ZDCallOutcome::succeeded), ZDDelegate(outcome.get(), &ZDCallOutcome::failed)};
}

void ZDCallOutcome::succeeded(const ns::Value& series, const ns::Value&) {
  if (onSuccess_) onSuccess_(series.objectAs<ZDPaginatedSeries>());
}

void ZDCallOutcome::failed(const ns::Value&, const ns::Value&) {
  if (onFailure_) onFailure_();
}
