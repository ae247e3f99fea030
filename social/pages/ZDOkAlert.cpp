// The alert with one button.
#include "pages/ZDOkAlert.h"

#include <vector>

#include "ui/AlertView.h"

// Shows an alert whose one button carries the given text; the empty list adds no others.
void ZDShowOkAlert(const std::string& title, const std::string& message, const std::string& button) {
  ns::make<ui::AlertView>(title, message, nullptr, button, std::vector<std::string>{})->show();
}
