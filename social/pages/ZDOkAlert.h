// ZDShowOkAlert: an alert with the title and message and one "OK" button. Main thread.
#pragma once

#include <string>

void ZDShowOkAlert(const std::string& title, const std::string& message);
