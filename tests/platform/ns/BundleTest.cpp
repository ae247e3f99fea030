// The bundle, its information file and its resources.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ns/data/Bundle.h"
#include "platform/plat/files/Paths.h"

namespace {

// Builds small folders under the test binary directory and reads them back through ns::Bundle,
// once as the main bundle by way of plat::Paths and otherwise from a root given directly. Each
// test has its own folder and deletes it first, so files from an earlier run cannot change the
// result.
TEST(NsBundle, MainBundleReadsItsInformationFile) {
  std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "bundle_test";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // bundle reads it.
  std::ofstream(root / "Info.json")
      << R"({"CFBundleIdentifier": "com.example.game", "CFBundleVersion": "1.2"})";
  plat::Paths::setBundleRoot(root);
  ns::Bundle bundle = ns::Bundle::mainBundle();
  // Cleared once the bundle exists, so later tests do not inherit this root; the bundle keeps its
  // own path.
  plat::Paths::setBundleRoot({});
  EXPECT_EQ(bundle.bundlePath(), root);
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"), ns::Value("com.example.game"));
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), ns::Value("1.2"));
  EXPECT_TRUE(bundle.objectForInfoDictionaryKey("CFBundleName").isNull());
}

TEST(NsBundle, MissingOrMalformedInformationGivesAnEmptyDictionary) {
  std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "bundle_test_bad";
  std::filesystem::remove_all(root);
  EXPECT_TRUE(ns::Bundle(root).infoDictionary().empty());
  std::filesystem::create_directories(root);
  // Valid JSON, but an array at the top level gives no keys to look up.
  std::ofstream(root / "Info.json") << "[\"not a dictionary\"]";
  EXPECT_TRUE(ns::Bundle(root).infoDictionary().empty());
}

TEST(NsBundle, ResourcesAreFoundByNameAndTypeAtTheRootOnly) {
  std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "bundle_test_resources";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "sub");
  std::ofstream(root / "config.xml") << "<x/>";
  std::ofstream(root / "icon.png") << "png";
  std::ofstream(root / "sub" / "inner.png") << "png";
  // This file really exists beside the root, so "../outside.png" below has to be refused, not just
  // found missing. Likewise "sub" exists but is a folder, and "config" exists only with its
  // extension.
  std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / "outside.png") << "png";
  ns::Bundle bundle(root);
  EXPECT_EQ(bundle.pathForResource("config", "xml"), root / "config.xml");
  EXPECT_EQ(bundle.pathForResource("icon.png", std::nullopt), root / "icon.png");
  EXPECT_EQ(bundle.pathForResource("icon.png", ""), root / "icon.png");
  for (const char* absent : {"config", "missing.png", "sub", "", "..", "sub/inner.png", "../outside.png"}) {
    EXPECT_FALSE(bundle.pathForResource(absent, std::nullopt)) << absent;
  }
  EXPECT_FALSE(bundle.pathForResource("config", "png"));
}

}  // namespace
