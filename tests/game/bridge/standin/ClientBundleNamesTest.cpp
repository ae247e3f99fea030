// The names the social client loads by name exist in the bundles it ships in: every image file its
// sources name is loose under the game's and the test bundle's roots, decodes, and is larger than the
// caps it is stretched by; the root's interface files are there for the phone and the large screen.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/ui/drawing/Image.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDRootController.h"

namespace {

// Names may lie in folders under the root ("FBClient.bundle/images/login.png").
bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '/' || c == '.';
}

// The "<name>.png" literals of the client's sources.
std::set<std::string> imageNamesInSources() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(TEST_SOURCE_DIR) / "social")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (std::size_t end = source.find(".png\""); end != std::string::npos; end = source.find(".png\"", end + 1)) {
      std::size_t begin = end;
      while (begin > 0 && isNameCharacter(source[begin - 1])) --begin;
      if (begin > 0 && begin < end && source[begin - 1] == '"') names.insert(source.substr(begin, end + 4 - begin));
    }
  }
  return names;
}

TEST(ClientBundleNames, EveryImageTheClientNamesIsLooseUnderBothBundleRootsAndLargerThanItsCaps) {
  const std::set<std::string> names = imageNamesInSources();
  ASSERT_TRUE(names.contains(ZDRootController::kShadowImage)) << "the scan sees the sources";
  struct Cap {
    const char* name;
    int left;
    int top;
  };
  const Cap caps[] = {{ZDRootController::kShadowImage, ZDRootController::kShadowCap, ZDRootController::kShadowCap},
                      {"ZDRoundedRectBorder.png", 10, 10},
                      {"ZDNavBar.png", 5, 0}};
  for (const std::filesystem::path& bundle : {std::filesystem::path(GAME_BUNDLE_DIR),
                                             std::filesystem::path(TEST_BINARY_DIR) / "bundle"}) {
    for (const std::string& name : names) {
      ns::Ref<ui::Image> image = ui::Image::imageWithContentsOfFile(bundle / name);
      ASSERT_TRUE(image) << bundle / name;
    }
    for (const Cap& cap : caps) {
      ns::Ref<ui::Image> image = ui::Image::imageWithContentsOfFile(bundle / cap.name);
      ASSERT_TRUE(image) << cap.name;
      EXPECT_GT(image->size().width, 2 * cap.left) << cap.name;
      EXPECT_GT(image->size().height, 2 * cap.top) << cap.name;
    }
  }
}

TEST(ClientBundleNames, TheRootComesFromItsInterfaceFileOnThePhoneAndTheLargeScreen) {
  ZDRegisterUserInterface();
  ZDUserInterfaceHooks::installed()->setLoaderNames(ZDUserInterfaceHooks::kClassNamePrefix,
                                                    ZDUserInterfaceHooks::kAssetFileSuffix);
  for (const ZDScreenClass screen : {ZDScreenClass{false, false}, ZDScreenClass{true, true}}) {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Root", nullptr, screen);
    auto* root = dynamic_cast<ZDRootController*>(loaded.get());
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->containerView(), nullptr) << "connected by the file before any view is asked for";
    EXPECT_NE(root->bgOverlay(), nullptr);
    EXPECT_EQ(root->containerView()->frame().size.width, screen.largeScreen ? 646 : 320);
  }
}

}  // namespace
