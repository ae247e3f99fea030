// ZDScorePage: the page of scores inside a score reply. A sectioned reply (its first object a
// ZDTableSectionDescription) holds its scores in the last section's page; any other reply holds
// them itself. Main thread.
#pragma once

#include "social/services/resources/ZDPaginatedSeries.h"

namespace ZDScorePage {

// The series that holds the scores: the reply, or its last section's page (the reply when that
// section has none).
const ZDPaginatedSeries& of(const ZDPaginatedSeries& reply);

}  // namespace ZDScorePage
