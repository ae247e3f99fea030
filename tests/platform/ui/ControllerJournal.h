// Test support: a view controller that notes its loading and appearance calls ("name:willAppear")
// in a journal the test reads.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/views/ViewController.h"

namespace ui_test {

class JournalController : public ui::ViewController {
 public:
  JournalController(std::string name, std::vector<std::string>* journal) : journal_(journal) {
    setTitle(std::move(name));
  }
  JournalController(std::string name, std::string layout, std::vector<std::string>* journal)
      : ViewController(std::move(layout)), journal_(journal) {
    setTitle(std::move(name));
  }

 protected:
  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  void viewDidUnload() override { note("unload"); }

 private:
  void note(const char* what) { journal_->push_back(title() + ":" + what); }
  std::vector<std::string>* journal_;
};

}  // namespace ui_test
