// ui::InterfaceDecodable: the two hooks an object made from an interface file hears (views and view
// controllers have them): decoded, once its properties are set and its connections made (custom
// views style themselves here, as they would when the platform decodes them), then awakeFromNib,
// once every object of the file has been decoded. The defaults do nothing.
#pragma once

namespace ui {

class InterfaceDecodable {
 public:
  virtual void decoded() {}
  virtual void awakeFromNib() {}

 protected:
  ~InterfaceDecodable() = default;
};

}  // namespace ui
