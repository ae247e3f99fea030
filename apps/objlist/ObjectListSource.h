// ObjectListSource: the text form of an object list. One definition per statement:
//
//   <type> <scale> <x,y,z> <a,b,c> <model-or-texture> <name> [attribute=value ...]
//
// The model may be "NoModel"; the name "-" stands for an empty name. An attribute value written
// with a "." or an exponent is a float, otherwise a 32-bit integer.
#pragma once

#include <string>
#include <vector>

#include "apps/objlist/ObjectListEntry.h"

class ObjectListSource {
 public:
  ObjectListSource() = delete;

  // False with `error` ("line N: ...") on the first malformed statement.
  static bool Parse(const std::string& text, std::vector<ObjectListEntry>& entries, std::string& error);
};
