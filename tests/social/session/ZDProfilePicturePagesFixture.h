// The fixture of the profile picture and removal page suites: the forum pages' signed-in player with
// the dashboard open, the credential service running, credential rows as the server writes them, a
// photo library folder of the test's own, and the visible action sheet.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/system/ImagePicker.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace picture_test {

inline std::string credentialXml(const std::string& type, bool linked, const std::string& url = "",
                                 const std::string& updatedAt = "") {
  return "<users_credential><credential_type>" + type + "</credential_type><is_linked>" +
         (linked ? "true" : "false") + "</is_linked><profile_picture_url>" + url +
         "</profile_picture_url><profile_picture_updated_at>" + updatedAt +
         "</profile_picture_updated_at></users_credential>";
}

class PicturePages : public forum_test::ForumPages {
 protected:
  void SetUp() override {
    ForumPages::SetUp();
    ZDUsersCredentialService::initializeService();
    library_ = std::filesystem::path(TEST_BINARY_DIR) /
               (std::string("library ") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    ui::ImagePicker::setPhotoLibraryFolder(library_);
  }

  void TearDown() override {
    for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets())
      sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    ui::ImagePicker::setPhotoLibraryFolder(std::nullopt);
    std::filesystem::remove_all(library_);
    ForumPages::TearDown();
    ZDUsersCredentialService::shutdownService();
  }

  // The next download of the picture sources answers these credentials.
  void scriptCredentials(const std::string& inner) {
    script("GET", "/profile_picture", 200, forum_test::resources(inner));
  }

  // A picture file in the library.
  void addPhoto(const std::string& name, const ns::Data& bytes) {
    std::ofstream(library_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.bytes()), static_cast<std::streamsize>(bytes.length()));
  }

  static ui::ActionSheet* visibleSheet() {
    const auto sheets = ui::ActionSheet::visibleSheets();
    return sheets.empty() ? nullptr : sheets.back().get();
  }

  std::filesystem::path library_;
};

}  // namespace picture_test
