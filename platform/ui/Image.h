// ui::Image: an image of the bundle by name (the platform's image object). Decoding and drawing
// come with the renderer; until then an image is its name. Main thread only.
#pragma once

#include <string>

#include "ns/Object.h"
#include "ns/Ref.h"

namespace ui {

class Image : public ns::Object {
 public:
  // The image of the bundle resource name ("ZDButtonGreen.png").
  static ns::Ref<Image> imageNamed(std::string name) {
    return ns::Ref<Image>::adopt(new Image(std::move(name)));
  }

  const std::string& name() const { return name_; }

 private:
  explicit Image(std::string name) : name_(std::move(name)) {}
  ~Image() override = default;

  std::string name_;
};

}  // namespace ui
