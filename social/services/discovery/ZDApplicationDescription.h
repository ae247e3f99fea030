// ZDApplicationDescription: a game's store description (name, icon, price, store id, version and
// texts) for the client's game pages. An empty icon text leaves the icon nil. Read from replies only.
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDApplicationDescription : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::optional<std::string>& iconUrl() const { return iconUrl_; }
  // "" leaves the icon nil.
  void setIconUrl(const std::string& url);
  const std::string& price() const { return price_; }
  void setPrice(const std::string& price) { price_ = price; }
  const std::string& itunesId() const { return itunesId_; }
  void setItunesId(const std::string& id) { itunesId_ = id; }
  const std::string& currentVersion() const { return currentVersion_; }
  void setCurrentVersion(const std::string& version) { currentVersion_ = version; }
  const std::string& briefDescription() const { return briefDescription_; }
  void setBriefDescription(const std::string& text) { briefDescription_ = text; }
  const std::string& extendedDescription() const { return extendedDescription_; }
  void setExtendedDescription(const std::string& text) { extendedDescription_ = text; }
  const std::string& applicationId() const { return applicationId_; }
  void setApplicationId(const std::string& id) { applicationId_ = id; }

 protected:
  ~ZDApplicationDescription() override = default;

 private:
  std::string name_;
  std::optional<std::string> iconUrl_;
  std::string price_;
  std::string itunesId_;
  std::string currentVersion_;
  std::string briefDescription_;
  std::string extendedDescription_;
  std::string applicationId_;
};
