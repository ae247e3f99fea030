// ZDEmptyDataSetController: the page a table shows as its footer while it has no data ("EmptyDataSet"):
// one centred message. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"

class ZDEmptyDataSetController : public ui::ViewController {
 public:
  void setMessage(std::string message);
  const std::string& message() const { return mMessage; }

 protected:
  ~ZDEmptyDataSetController() override = default;
  void loadView() override;

 private:
  std::string mMessage;
  ns::Ref<ui::Label> mLabel;
};
