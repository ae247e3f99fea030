// ClientLogLines: what a line of the client's log tells the walk. The log also holds lines of the
// platform and the game about the device's own files ("writes ... cut short" after a kill), which
// say nothing about what a server answered.
#pragma once

#include <string_view>

namespace paths {

// Whether the line says an answer from outside (a server's reply, a push) was read as cut short.
bool tellsOfACutAnswer(std::string_view line);

}  // namespace paths
