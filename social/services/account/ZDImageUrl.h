// ZDImageUrl: the URL of a named notification image (element "image_url"). Main thread.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDImageUrl : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& url() const { return url_; }
  void setUrl(const std::string& url) { url_ = url; }

 private:
  std::string url_;
};
