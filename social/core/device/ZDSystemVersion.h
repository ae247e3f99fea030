// ZDSystemVersion: the client's tests of the running system version and the hardware name. The
// version comes from plat::DeviceInfo::deviceSystemVersion, split at "."; the first component is the major
// number, the second the minor (a missing or non-numeric component reads as 0). The split, and
// each test's answer, are worked out once per process on first use. Main thread.
#pragma once

#include <string>

// The major component is the text "2".
bool is2PointOhSystemVersion();
// Major above 2.
bool is3PointOhSystemVersion();
// 3.2 or later.
bool is3Point2SystemVersion();
// 4.1 or later.
bool is4Point1SystemVersion();
// The machine's hardware name ("hw.machine"; uname's machine here).
std::string getHardwareVersion();

// Forgets the cached version and answers, so that the next test reads the device again. For tests
// that change the device's version.
void resetSystemVersionTests();
