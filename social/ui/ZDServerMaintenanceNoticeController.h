// ZDServerMaintenanceNoticeController: the page shown while the server is down for maintenance,
// made from the reply's HTML. This least form keeps the HTML and draws nothing. Main thread.
#pragma once

#include "ns/Data.h"
#include "ui/ViewController.h"

class ZDServerMaintenanceNoticeController final : public ui::ViewController {
 public:
  static ns::Ref<ZDServerMaintenanceNoticeController> maintenanceControllerWithHtmlData(ns::Data html);

  const ns::Data& html() const { return html_; }

 private:
  explicit ZDServerMaintenanceNoticeController(ns::Data html) : html_(std::move(html)) {}
  ~ZDServerMaintenanceNoticeController() override = default;

  ns::Data html_;
};
