// ZDShowOkAlert: an alert with the title and message and one button, "OK" unless the page's text
// names it otherwise ("Ok"). Main thread.
#pragma once

#include <string>

void ZDShowOkAlert(const std::string& title, const std::string& message, const std::string& button = "OK");
