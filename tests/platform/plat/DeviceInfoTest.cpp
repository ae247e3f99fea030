// Device facts from uname, the settable device system version, and the locale variables.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/plat/system/DeviceInfo.h"

namespace {

// Compares device facts with what uname reports directly, with a table of release strings, and
// with locale variables the test sets itself. The version setting and the environment belong to
// the whole process, so the tests that change them put them back.
TEST(PlatDeviceInfo, SystemFactsComeFromUname) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(plat::DeviceInfo::systemName(), names.sysname);
  EXPECT_EQ(plat::DeviceInfo::machine(), names.machine);
  EXPECT_EQ(plat::DeviceInfo::systemVersion(), names.release);
  EXPECT_FALSE(plat::DeviceInfo::model().empty());
}

TEST(PlatDeviceInfo, PlatformVersionNumberIsTheReleasesMajorAndMinor) {
  // Parsing stops where major.minor ends: 6.1.0-18-amd64 gives 6.1, while 6.x and 6-rc1 keep just
  // the 6. Text without a leading number gives 0.
  const struct {
    const char* release;
    double number;
  } cases[] = {{"6.1.0-18-amd64", 6.1}, {"5.15.0", 5.15}, {"6", 6.0}, {"6.x", 6.0}, {"6-rc1", 6.0},
               {"", 0.0},           {"generic", 0.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(plat::DeviceInfo::versionNumberOf(c.release), c.number) << c.release;
  EXPECT_DOUBLE_EQ(plat::DeviceInfo::platformVersionNumber(),
                   plat::DeviceInfo::versionNumberOf(plat::DeviceInfo::systemVersion()));
}

TEST(PlatDeviceInfo, DeviceSystemVersionIsASettingThatDefaultsToFivePointOh) {
  EXPECT_EQ(plat::DeviceInfo::deviceSystemVersion(), "5.0");
  plat::DeviceInfo::setDeviceSystemVersion("3.1.3");
  EXPECT_EQ(plat::DeviceInfo::deviceSystemVersion(), "3.1.3");
  plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
  EXPECT_EQ(plat::DeviceInfo::deviceSystemVersion(), "5.0");
}

TEST(PlatDeviceInfo, LocaleIdentifierFromTheLocaleVariables) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG. An empty LC_ALL counts as unset, anything from a
  // dot or @ on is cut off, and C, POSIX or no variable at all gives en_US.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "fr_CA"},
      {"pt_BR", "fr_CA.UTF-8", "de_DE.UTF-8", "pt_BR"},
      {"", nullptr, "ca_ES@valencia", "ca_ES"},
      {nullptr, nullptr, "C.UTF-8", "en_US"},
      {nullptr, nullptr, "POSIX", "en_US"},
      {nullptr, nullptr, nullptr, "en_US"},
  };
  std::optional<std::string> saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied into strings because a later setenv may invalidate the pointer getenv
  // returned.
  for (int index = 0; index < 3; ++index) {
    if (const char* value = std::getenv(names[index])) saved[index] = value;
  }
  auto set = [](const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  for (const Case& test : cases) {
    set("LC_ALL", test.all);
    set("LC_MESSAGES", test.messages);
    set("LANG", test.lang);
    EXPECT_EQ(plat::DeviceInfo::localeIdentifier(), test.expected) << (test.lang ? test.lang : "(unset)");
  }
  // A failed EXPECT does not leave the test, so the environment is restored after a mismatch too.
  for (int index = 0; index < 3; ++index) set(names[index], saved[index] ? saved[index]->c_str() : nullptr);
}

}  // namespace
