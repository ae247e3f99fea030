// The page of scores inside a score reply.
#include "social/services/scores/ZDScorePage.h"

#include "social/services/resources/ZDTableSectionDescription.h"

namespace ZDScorePage {

// Finds the series that holds the scores, so that callers can treat sectioned and plain replies
// alike.
const ZDPaginatedSeries& of(const ZDPaginatedSeries& reply) {
  if (reply.count() == 0 || dynamic_cast<const ZDTableSectionDescription*>(reply.objectAtIndex(0).get()) == nullptr) {
    return reply;
  }
  const auto* last = dynamic_cast<const ZDTableSectionDescription*>(reply.objects().back().get());
  // The result refers into the reply, so the reply must outlive it.
  return last != nullptr && last->page() != nullptr ? *last->page() : reply;
}

}  // namespace ZDScorePage
