// VyrFilePath: splitting, inline and heap file names, extensions, the shared directory pool and its
// use from several threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/VyrCore/files/VyrFilePath.h"

namespace {

// These tests build a path from text and compare its directory, file name and joined text with
// what each row expects. Storage is judged by address: this helper asks whether the name pointer
// lies within the path object's own bytes, and equal directory pointers show that two paths use
// one pooled text. The last test makes paths on four threads, each noting its mismatches in its
// own counter, and reads the counters after the joins.
bool IsInline(const VyrFilePath& path) {
  const char* name = path.GetFileName();
  const char* begin = reinterpret_cast<const char*>(&path);
  return name >= begin && name < begin + sizeof(VyrFilePath);
}

TEST(VyrFilePathTest, SetPathSplitsAtTheLastSeparatorAndNormalisesBackSlashes) {
  const struct {
    const char* text;
    const char* directory;
    const char* file_name;
    const char* full;
  } cases[] = {
      {"a\\b\\c.txt", "a/b/", "c.txt", "a/b/c.txt"},
      {"fs:data/levels/x.bin", "fs:data/levels/", "x.bin", "fs:data/levels/x.bin"},
      {"plain.txt", "", "plain.txt", "plain.txt"},
      {"/abc", "", "/abc", "/abc"},  // the first character is never a separator
      {"/a/b", "/a/", "b", "/a/b"},
      {"dir/", "dir/", "", "dir/"},
      {"a//b", "a//", "b", "a//b"},
      {"", "", "", ""},
  };
  // In each row the directory and file name put together give the full text, because the separator
  // stays with the directory: "a\b\c.txt" becomes "a/b/" and "c.txt", and "dir/" leaves an empty
  // name.
  for (const auto& c : cases) {
    const VyrFilePath path(c.text);
    EXPECT_STREQ(path.GetDirectory(), c.directory) << c.text;
    EXPECT_STREQ(path.GetFileName(), c.file_name) << c.text;
    EXPECT_EQ(path.GetPath(), VyrString(c.full)) << c.text;
  }
  EXPECT_EQ(VyrFilePath(nullptr).GetPath(), VyrString(""));
  EXPECT_EQ(VyrFilePath(VyrString("x\\y")).GetPath(), VyrString("x/y"));
}

TEST(VyrFilePathTest, NamesUpTo19CharactersAreInlineLongerOnesOnTheHeap) {
  // The limit counts the name alone: "dir/" brings the whole text to 23 characters, yet the 19 of
  // the name still fit inline.
  VyrFilePath path(("dir/" + std::string(19, 'n')).c_str());
  EXPECT_TRUE(IsInline(path));
  path.SetFileName(std::string(20, 'm').c_str());
  EXPECT_FALSE(IsInline(path));
  EXPECT_EQ(path.GetPath(), VyrString("dir/" + std::string(20, 'm')));
  path.SetFileName("short");  // back inline; the heap copy is freed (ASan reports a leak otherwise)
  EXPECT_TRUE(IsInline(path));
  EXPECT_EQ(path.GetPath(), VyrString("dir/short"));
  // Setting a name from the path's own name is safe in both forms.
  path.SetFileName(path.GetFileName());
  EXPECT_STREQ(path.GetFileName(), "short");
  path.SetFileName(std::string(30, 'k').c_str());
  // The argument points into the heap copy that is being replaced, so SetFileName must not free or
  // overwrite the old text before it has taken the new one.
  path.SetFileName(path.GetFileName());
  EXPECT_EQ(std::string(path.GetFileName()), std::string(30, 'k'));
}

TEST(VyrFilePathTest, ExtensionsAreTheTextAfterTheFileNamesLastDot) {
  const struct {
    const char* text;
    const char* extension;
    const char* with_pvr;
  } cases[] = {
      {"tex.png", "png", "tex.pvr"},
      {"tex", "", "tex.pvr"},
      {"a.b.c", "c", "a.b.pvr"},
      {".profile", "", ".profile.pvr"},
      {"dir.d/name", "", "dir.d/name.pvr"},
      {"dir/name.", "", "dir/name.pvr"},
      {"fs:levels/Textures/grass_texture_big.png", "png", "fs:levels/Textures/grass_texture_big.pvr"},
  };
  // The old extension is read before SetExtension changes the path. A dot that opens the name or
  // stands in the directory is no extension, so ".profile" gains ".pvr" at its end, while "name."
  // reuses its trailing dot.
  for (const auto& c : cases) {
    VyrFilePath path(c.text);
    EXPECT_STREQ(path.GetExtensionRaw(), c.extension) << c.text;
    path.SetExtension("pvr");
    EXPECT_EQ(path.GetPath(), VyrString(c.with_pvr)) << c.text;
  }
  VyrFilePath growing(("d/" + std::string(17, 'x')).c_str());
  ASSERT_TRUE(IsInline(growing));
  growing.SetExtension("png");  // 21 characters: moves to the heap
  EXPECT_FALSE(IsInline(growing));
  EXPECT_EQ(growing.GetPath(), VyrString("d/" + std::string(17, 'x') + ".png"));
}

// Both searches return the index just after the character found: in "a.b.c" the last dot is at 3,
// giving 4. With nothing found, the extension search gives -1 and the file name search 0, the
// start of the whole text.
TEST(VyrFilePathTest, IndexSearchesNeverTakeTheFirstCharacter) {
  EXPECT_EQ(VyrFilePath::GetExtensionIndex("a.b"), 2);
  EXPECT_EQ(VyrFilePath::GetExtensionIndex("a.b.c"), 4);
  EXPECT_EQ(VyrFilePath::GetExtensionIndex(".a"), -1);
  EXPECT_EQ(VyrFilePath::GetExtensionIndex("abc"), -1);
  EXPECT_EQ(VyrFilePath::GetExtensionIndex(""), -1);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex("a/b"), 2);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex("a\\b/c"), 4);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex("a\\b"), 2);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex("/b"), 0);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex("b"), 0);
  EXPECT_EQ(VyrFilePath::GetFilenameIndex(""), 0);
}

TEST(VyrFilePathTest, PathsWithTheSameDirectoryShareOnePooledText) {
  VyrFilePath::ReservePaths(256, 0);
  const VyrFilePath first("levels/models/ball.pod");
  const VyrFilePath second("levels\\models\\goal.pod");
  const VyrFilePath other("levels/Textures/ball.png");
  // EXPECT_EQ on two C strings compares addresses, not characters, so this holds only if both
  // spellings lead to the same stored text after their separators are normalised.
  EXPECT_EQ(first.GetDirectory(), second.GetDirectory());
  EXPECT_NE(first.GetDirectory(), other.GetDirectory());

  VyrFilePath copy(first);
  EXPECT_EQ(copy.GetPath(), first.GetPath());
  EXPECT_EQ(copy.GetDirectory(), first.GetDirectory());
  copy = other;
  EXPECT_EQ(copy.GetPath(), VyrString("levels/Textures/ball.png"));
  const VyrFilePath& itself = copy;
  copy = itself;  // self-assignment keeps the path
  EXPECT_EQ(copy.GetPath(), VyrString("levels/Textures/ball.png"));
}

TEST(VyrFilePathTest, PathsMadeOnSeveralThreadsAtOnceStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kPaths = 3000;
  std::vector<std::thread> threads;
  // One element per thread means that no two threads write the same int, so the counters need no
  // lock.
  std::vector<int> wrong(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < kPaths; ++i) {
        // Many new directories, so that the shared pool grows while other threads use it.
        const std::string text = "thread" + std::to_string(t) + "/dir" + std::to_string(i) + "/file.bin";
        const VyrFilePath path(text.c_str());
        if (path.GetPath() != VyrString(text.c_str())) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
