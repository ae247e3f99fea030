// ZDRowsInFlight: the offline rows that travel in a request not answered yet, each marked with the
// object that sent it. A pending send leaves a marked row out, so that a row is not sent again
// while its first request is on its way. The marks of a request go when it fails or is answered
// (release), or when its object is gone (a cancelled request drops it unanswered).
//
// Rows are named by their owner's key text. Lives in memory only: after a restart nothing is in
// flight. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Weak.h"

class ZDRowsInFlight {
 public:
  // Marks the row as travelling with the request.
  void mark(ns::Object& request, std::string row);
  // Forgets every mark of the request.
  void release(const ns::Object& request);
  // Whether a request still on its way carries the row.
  bool contains(const std::string& row);

 private:
  struct Mark {
    ns::Weak<ns::Object> request;
    std::string row;
  };
  std::vector<Mark> mMarks;
};
