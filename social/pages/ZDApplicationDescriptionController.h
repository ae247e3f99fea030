// ZDApplicationDescriptionController: the description and purchase page of another application,
// with the place its banner was shown from. This least form draws nothing and keeps what it was
// opened with. Main thread.
#pragma once

#include <string>

#include "ui/ViewController.h"

class ZDApplicationDescriptionController final : public ui::ViewController {
 public:
  static ns::Ref<ZDApplicationDescriptionController> applicationDescriptionForId(std::string applicationId,
                                                                                 std::string bannerPlacement);

  const std::string& applicationId() const { return applicationId_; }
  const std::string& appBannerPlacement() const { return bannerPlacement_; }

 private:
  ZDApplicationDescriptionController(std::string applicationId, std::string bannerPlacement)
      : applicationId_(std::move(applicationId)), bannerPlacement_(std::move(bannerPlacement)) {}
  ~ZDApplicationDescriptionController() override = default;

  std::string applicationId_;
  std::string bannerPlacement_;
};
