// ZDGameDiscoveryCategory: a category of games in the discovery catalogue, with the discovery page
// its row opens (by action name and title). Read from replies only.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

// Holds the texts of one category row and of the page it leads to. The field map behind Class()
// fills an object through its setters, and the getters then hand the texts to readers. A field
// that the reply leaves out stays an empty string.
class ZDGameDiscoveryCategory : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  // Lets code that holds only a ZDResource reach this class's description.
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // This getter and those below return references into the object, so a reader must keep the
  // object alive or copy the text.
  const std::string& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& url) { iconUrl_ = url; }
  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& subtext() const { return subtext_; }
  void setSubtext(const std::string& text) { subtext_ = text; }
  const std::string& secondaryText() const { return secondaryText_; }
  void setSecondaryText(const std::string& text) { secondaryText_ = text; }
  const std::string& targetDiscoveryActionName() const { return targetDiscoveryActionName_; }
  void setTargetDiscoveryActionName(const std::string& name) { targetDiscoveryActionName_ = name; }
  const std::string& targetDiscoveryPageTitle() const { return targetDiscoveryPageTitle_; }
  void setTargetDiscoveryPageTitle(const std::string& title) { targetDiscoveryPageTitle_ = title; }

 protected:
  // Being protected, it keeps outside code from deleting a category directly or placing one on the
  // stack.
  ~ZDGameDiscoveryCategory() override = default;

 private:
  std::string iconUrl_;
  std::string name_;
  std::string subtext_;
  std::string secondaryText_;
  std::string targetDiscoveryActionName_;
  std::string targetDiscoveryPageTitle_;
};
