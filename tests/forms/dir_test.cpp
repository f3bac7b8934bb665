// Folder listing by wildcard pattern.
#include "platform/forms/dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks the listing of a folder by a path whose last part is a wildcard pattern, and the matching
// of a single name against such a pattern. The fixture makes a new temporary folder for each test
// and removes it with its contents afterwards. Tests fill it through File and ask for it through
// Pattern; the DirPattern test needs no folder.
class DirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the string holds the
    // real folder name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "dir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The temporary stream closes at the end of the statement, so the file is complete before Dir
  // runs.
  void File(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  // The folder joined with "\", as control code writes paths.
  ole::String Pattern(const std::string& namePattern) const {
    return ole::FromUtf8(folder_.string() + "\\" + namePattern);
  }

  std::filesystem::path folder_;
};

TEST_F(DirTest, ListsMatchingNamesInByteOrder) {
  for (const char* name : {"plano0101.bmp", "plano.bmp", "Plano0001.BMP", "plano 0000.bmp", "zona.bmp", "plano.txt",
                           "otro"}) {
    File(name);
  }
  // A directory is listed like a file when its name matches, which is why plano99.bmp appears in
  // the expected lists.
  std::filesystem::create_directory(folder_ / "plano99.bmp");

  struct Case {
    const char* pattern;
    std::vector<ole::String> names;
  };
  const Case cases[] = {
      // Upper case sorts before lower case, a blank before a full stop.
      {"plano*.bmp", {u"Plano0001.BMP", u"plano 0000.bmp", u"plano.bmp", u"plano0101.bmp", u"plano99.bmp"}},
      {"PLANO.BMP", {u"plano.bmp"}},
      {"*", {u"Plano0001.BMP", u"otro", u"plano 0000.bmp", u"plano.bmp", u"plano.txt", u"plano0101.bmp",
             u"plano99.bmp", u"zona.bmp"}},
      {"*o", {u"otro"}},
      {"*o*a*", {u"zona.bmp"}},
      {"p*0*.bmp", {u"Plano0001.BMP", u"plano 0000.bmp", u"plano0101.bmp"}},
      {"plano", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(forms::Dir(Pattern(c.pattern)), c.names) << c.pattern;
}

TEST_F(DirTest, AMissingFolderListsNothing) {
  File("a.bmp");
  EXPECT_TRUE(forms::Dir(ole::FromUtf8((folder_ / "nada").string() + "\\*")).empty());
  // A forward slash separates the folder as well, and the name comes back as stored, not as the
  // pattern spells it.
  EXPECT_EQ(forms::Dir(ole::FromUtf8(folder_.string() + "/*.BMP")), std::vector<ole::String>{u"a.bmp"});
}

TEST(DirPattern, MatchesStarRunsAndLettersWithoutCase) {
  struct Case {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  };
  // A star may match no characters, so U.bmp fits U*.bmp. The letters between stars each use up
  // one character, so three of them cannot fit in "aa".
  const Case cases[] = {
      {u"U011.bmp", u"U*.bmp", true},   {u"u011.BMP", u"U*.bmp", true},   {u"U.bmp", u"U*.bmp", true},
      {u"U011.bmpx", u"U*.bmp", false}, {u"XU011.bmp", u"U*.bmp", false}, {u"Ñandú", u"ñANDÚ", true},
      {u"aaa", u"*a*a*a*", true},       {u"aa", u"*a*a*a*", false},      {u"", u"*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms::MatchesPattern(c.name, c.pattern), c.matches) << ole::ToUtf8(c.name) << " ~ " << ole::ToUtf8(c.pattern);
  }
}

}  // namespace
