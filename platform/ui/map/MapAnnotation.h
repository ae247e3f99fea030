// ui::MapAnnotation: a thing a map shows at a coordinate (the platform's map annotation protocol),
// with an optional title and subtitle for its callout. Pages derive their pins from it; the map
// retains the annotations it holds. Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ui/map/MapGeometry.h"

namespace ui {

class MapAnnotation : public ns::Object {
 public:
  virtual Coordinate coordinate() const = 0;
  virtual std::string title() const { return ""; }
  virtual std::string subtitle() const { return ""; }

 protected:
  ~MapAnnotation() override = default;
};

}  // namespace ui
