#include "platform/system/UserDirs.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

struct TUserDirsCase {
  const char* Text;
  const char* Expected;  // "" for none
};

// The file is read as text, never run: $HOME at the start is the one thing expanded.
TEST(UserDirs, PicturesFolderIsReadFromTheTextAlone) {
  const TUserDirsCase cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ada/Bilder"},
      {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n",
       "/home/ada/Images"},
      {"  XDG_PICTURES_DIR=\"/srv/family/pictures/\"", "/srv/family/pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" pictures\"", "/home/ada/My \"best\" pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ada/b"},  // the last one counts
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=relative\n", "/home/ada/a"},     // bad lines are skipped
      {"XDG_PICTURES_DIR=\"$HOME/$(touch /tmp/x)\"", "/home/ada/$(touch /tmp/x)"},      // nothing runs
      {"XDG_PICTURES_DIR=\"$HOME\"", ""},  // the home folder itself: no pictures folder
      {"XDG_PICTURES_DIR=\"$HOME/\"", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/p\"", ""},  // another variable is not expanded
      {"XDG_PICTURES_DIR=\"$USER/p\"", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"", ""},      // relative
      {"XDG_PICTURES_DIR=$HOME/Pictures", ""},    // unquoted
      {"XDG_PICTURES_DIR=\"$HOME/Pictures", ""},  // quote not closed
      {"XDG_PICTURES_DIRS=\"$HOME/x\"", ""},      // another key
      {"#XDG_PICTURES_DIR=\"$HOME/x\"", ""},
      {"XDG_PICTURES_DIR = \"$HOME/x\"", ""},  // the shell takes no spaces round '='
      {"", ""},
  };
  for (const TUserDirsCase& c : cases) EXPECT_EQ(PicturesFolderIn(c.Text, "/home/ada"), c.Expected) << c.Text;
  // A home folder spelt with a trailing slash joins the same way; an unknown one names nothing.
  EXPECT_EQ(PicturesFolderIn("XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/ada/"), "/home/ada/Bilder");
  EXPECT_EQ(PicturesFolderIn("XDG_PICTURES_DIR=\"/p\"", ""), "");
  EXPECT_EQ(PicturesFolderIn("XDG_PICTURES_DIR=\"/p\"", "relative"), "");
}

TEST(UserDirs, UserPicturesFolderComesFromTheConfigFileElsePictures) {
  TTempFolder home;
  const std::string base = home.Path().substr(0, home.Path().size() - 1);
  EXPECT_EQ(UserPicturesFolder(base, ""), base + "/Pictures");  // no file

  std::filesystem::create_directories(home / ".config");
  home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  EXPECT_EQ(UserPicturesFolder(base, ""), base + "/Fotos");
  EXPECT_EQ(UserPicturesFolder(base, "relative/config"), base + "/Fotos");  // a relative config home is ignored

  // XDG_CONFIG_HOME names where the file is.
  std::filesystem::create_directories(home / "elsewhere");
  home.Write("elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pics\"\n");
  EXPECT_EQ(UserPicturesFolder(base, home / "elsewhere"), "/srv/pics");

  // A file that names nothing usable falls back to Pictures.
  home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME\"\n");
  EXPECT_EQ(UserPicturesFolder(base, ""), base + "/Pictures");
  EXPECT_EQ(UserPicturesFolder("", ""), "");
}

}  // namespace
