// System version tests, cached per process.
#include "social/core/device/ZDSystemVersion.h"

#include <optional>
#include <string_view>

#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/system/DeviceInfo.h"

namespace {

// Answers version questions from one parsed copy of the device's version text. The first question
// splits the text into a SystemVersion; each test then compares that copy once and keeps its
// answer until a reset drops both. Nothing here is locked, so the calls must stay on one thread.
struct SystemVersion {
  std::string majorText;
  int major = 0;
  int minor = 0;
};

// One cached answer: worked out on first use.
struct CachedTest {
  bool done = false;
  bool result = false;
};

std::optional<SystemVersion> sVersion;
CachedTest sIs2PointOh, sIs3PointOh, sIs3Point2, sIs4Point1;

const SystemVersion& systemVersion() {
  if (!sVersion) {
    std::string text = plat::DeviceInfo::deviceSystemVersion();
    std::string_view view = text;
    size_t firstDot = view.find('.');
    SystemVersion version;
    // Without a dot, find gives npos and substr takes the whole text: "4" gives major 4 and leaves
    // minor at 0.
    version.majorText = std::string(view.substr(0, firstDot));
    version.major = ns::intValue(version.majorText);
    if (firstDot != std::string_view::npos) {
      std::string_view rest = view.substr(firstDot + 1);
      // Stops at a second dot: "3.1.3" gives minor 1.
      version.minor = ns::intValue(rest.substr(0, rest.find('.')));
    }
    sVersion = version;
  }
  return *sVersion;
}

template <typename Test>
bool cached(CachedTest& test, Test compute) {
  if (!test.done) {
    test.result = compute(systemVersion());
    test.done = true;
  }
  return test.result;
}

}  // namespace

bool is2PointOhSystemVersion() {
  // Compares text, not the number: "2.2.1" passes, "02.1" would not.
  return cached(sIs2PointOh, [](const SystemVersion& v) { return v.majorText == "2"; });
}

bool is3PointOhSystemVersion() {
  return cached(sIs3PointOh, [](const SystemVersion& v) { return v.major > 2; });
}

bool is3Point2SystemVersion() {
  return cached(sIs3Point2,
                [](const SystemVersion& v) { return v.major > 3 || (v.major == 3 && v.minor >= 2); });
}

bool is4Point1SystemVersion() {
  return cached(sIs4Point1,
                [](const SystemVersion& v) { return v.major > 4 || (v.major == 4 && v.minor > 0); });
}

std::string getHardwareVersion() { return plat::DeviceInfo::machine(); }

void resetSystemVersionTests() {
  // Both must go together, or a kept answer would outlive the version it came from.
  sVersion.reset();
  sIs2PointOh = sIs3PointOh = sIs3Point2 = sIs4Point1 = CachedTest();
}
