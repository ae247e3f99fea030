// ZDGameDiscoveryNewsItem: a news line of the discovery catalogue (icon, title, subtitle). Read from
// replies only.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

// Holds three texts of one news line, filled through the setters by the field map behind Class()
// and read back through the getters. A text missing from the reply stays empty.
class ZDGameDiscoveryNewsItem : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& url) { iconUrl_ = url; }
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& subtitle() const { return subtitle_; }
  void setSubtitle(const std::string& subtitle) { subtitle_ = subtitle; }

 protected:
  // Being protected, it keeps outside code from deleting an item directly.
  ~ZDGameDiscoveryNewsItem() override = default;

 private:
  std::string iconUrl_;
  std::string title_;
  std::string subtitle_;
};
