// The alert with one "OK" button.
#include "pages/ZDOkAlert.h"

#include <vector>

#include "ui/AlertView.h"

void ZDShowOkAlert(const std::string& title, const std::string& message) {
  ns::make<ui::AlertView>(title, message, nullptr, std::string("OK"), std::vector<std::string>{})->show();
}
