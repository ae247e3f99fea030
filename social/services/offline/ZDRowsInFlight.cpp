// ZDRowsInFlight: marks kept with weak references to their requests.
#include "social/services/offline/ZDRowsInFlight.h"

#include <algorithm>
#include <utility>

// Keeps pairs of a weak request reference and a row's key; release and contains both sweep out
// pairs whose request is gone, so a dropped request frees its rows without a release call.
void ZDRowsInFlight::mark(ns::Object& request, std::string row) {
  mMarks.push_back(Mark{ns::Weak<ns::Object>(&request), std::move(row)});
}

void ZDRowsInFlight::release(const ns::Object& request) {
  std::erase_if(mMarks, [&request](const Mark& mark) {
    const ns::Ref<ns::Object> sender = mark.request.lock();
    return !sender || sender.get() == &request;
  });
}

bool ZDRowsInFlight::contains(const std::string& row) {
  std::erase_if(mMarks, [](const Mark& mark) { return !mark.request.lock(); });
  // A row marked by two requests counts as travelling until both marks are gone.
  return std::any_of(mMarks.begin(), mMarks.end(), [&row](const Mark& mark) { return mark.row == row; });
}
