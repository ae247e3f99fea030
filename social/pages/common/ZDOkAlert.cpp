// The alert with one button.
#include "social/pages/common/ZDOkAlert.h"

#include <vector>

#include "platform/ui/alerts/AlertView.h"

// Builds and shows the alert at once; the empty list leaves the given button alone.
void ZDShowOkAlert(const std::string& title, const std::string& message, const std::string& button) {
  ns::make<ui::AlertView>(title, message, nullptr, button, std::vector<std::string>{})->show();
}
