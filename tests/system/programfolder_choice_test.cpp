#include "platform/system/ProgramFolderChoice.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Where each case runs: prefix/bin holds the executable's folder, prefix/share/tikodaub/samples
// the installed samples, home the user's home, xdg a separate data home, tmp the temporary folder
// ($TMPDIR), and "file" is a plain file, so that a folder beneath it can never be created,
// whoever runs the test.
class ProgramFolderChoiceTest : public testing::Test {
 protected:
  // The program's picture folders: its own "Images", the samples' "Clips" and "Bmps".
  static inline const TPictureFolderNames Pictures{"Images", {"Clips", "Bmps"}};

  void SetUp() override {
    fs::create_directories(Root / "prefix/bin");
    fs::create_directories(Root / "home");
    fs::create_directories(Root / "xdg");
    fs::create_directories(Root / "tmp");
    Root.Write("file", "not a folder");
    const char* temporary = std::getenv("TMPDIR");
    if (temporary) SavedTemporary = temporary;
    UseTemporary(Root / "tmp");
  }
  void TearDown() override {
    if (SavedTemporary.empty())
      ::unsetenv("TMPDIR");
    else
      UseTemporary(SavedTemporary);
  }
  static void UseTemporary(const std::string& folder) { ::setenv("TMPDIR", folder.c_str(), 1); }
  void Install() {
    fs::create_directories(Root / "prefix/share/tikodaub/samples/Clips");
    fs::create_directories(Root / "prefix/share/tikodaub/samples/Bmps/Page1");
    Root.Write("prefix/share/tikodaub/samples/Clips/sun.png", "sun");
    Root.Write("prefix/share/tikodaub/samples/Bmps/Page1/House.bmp", "house");
  }
  TTempFolder Root;
  std::string SavedTemporary;
};

enum class TExe { Bare, WithImages, WithClips, WithBmps, WithImagesFile };
enum class THome { Usable, Unset, Unwritable };
enum class TExpect { Executable, HomeData, XdgData, Session, Installed };

struct TChoiceCase {
  const char* Name;
  TExe Exe;
  bool Installed;
  const char* XdgDataHome;  // relative to the test root when it starts with '@'
  THome Home;
  TExpect Expect;
  bool TemporaryWritable = true;
  bool FallbackExists = false;  // the fallback folder holds a drawing from an earlier start
};

std::string FallbackName() { return "tmp/tikodaub-" + std::to_string(::getuid()) + "/"; }

std::ostream& operator<<(std::ostream& out, const TChoiceCase& c) { return out << c.Name; }

class ProgramFolderChoiceCases : public ProgramFolderChoiceTest, public testing::WithParamInterface<TChoiceCase> {};

TEST_P(ProgramFolderChoiceCases, PicksTheFolderAndPreparesIt) {
  const TChoiceCase& c = GetParam();
  const std::string exe = Root / "prefix/bin/";
  switch (c.Exe) {
    case TExe::Bare: break;
    case TExe::WithImages: fs::create_directory(exe + "Images"); break;
    case TExe::WithClips: fs::create_directory(exe + "Clips"); break;
    case TExe::WithBmps: fs::create_directory(exe + "Bmps"); break;
    case TExe::WithImagesFile: Root.Write("prefix/bin/Images", "a file, not a folder"); break;
  }
  if (c.Installed) Install();
  TProgramFolderPlaces places;
  places.ExecutableFolder = exe;
  places.XdgDataHome = c.XdgDataHome[0] == '@' ? Root / (c.XdgDataHome + 1) : c.XdgDataHome;
  places.Home = c.Home == THome::Usable ? Root / "home" : c.Home == THome::Unwritable ? Root / "file/home" : "";
  // The system's temporary folder cannot be had either: an unusable $TMPDIR leaves no fallback.
  places.SystemTemporary = Root / "file/system-tmp";
  if (!c.TemporaryWritable) UseTemporary(Root / "file/tmp");
  if (c.FallbackExists) {
    fs::create_directories(Root / FallbackName());
    Root.Write(FallbackName() + "Picture.bmp", "an earlier drawing");
  }

  std::string notice;
  const std::string chosen = ChooseProgramFolder(places, Pictures, &notice);
  std::string expected = c.Expect == TExpect::Executable ? exe
                         : c.Expect == TExpect::HomeData ? Root / "home/.local/share/tikodaub/"
                         : c.Expect == TExpect::XdgData  ? Root / "xdg/tikodaub/"
                         : c.Expect == TExpect::Session  ? Root / FallbackName()
                                                         : Root / "prefix/share/tikodaub/samples/";
  EXPECT_EQ(chosen, expected);
  // The user's one fallback folder, the same at every start; a home that cannot be had is no
  // surprise worth a word (a folder there that cannot be written is, shown end to end).
  EXPECT_EQ(notice, "");
  if (c.FallbackExists) {
    EXPECT_EQ(Root.Read(FallbackName() + "Picture.bmp"), "an earlier drawing");
  }

  const bool userData = c.Expect == TExpect::HomeData || c.Expect == TExpect::XdgData || c.Expect == TExpect::Session;
  EXPECT_EQ(DirectoryExists(expected + "Images"), userData || c.Exe == TExe::WithImages);
  if (userData) {
    EXPECT_TRUE(fs::is_empty(expected + "Images"));
    // The child's pictures are the user's alone.
    EXPECT_EQ(fs::status(expected).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(FileExists(expected + "Clips/sun.png"), c.Installed);
    EXPECT_EQ(FileExists(expected + "Bmps/Page1/House.bmp"), c.Installed);
  }
  // Nothing is created anywhere else: a portable copy stays as it was.
  if (c.Expect != TExpect::HomeData) {
    EXPECT_FALSE(fs::exists(Root / "home/.local"));
  }
  if (c.Expect != TExpect::XdgData) {
    EXPECT_FALSE(fs::exists(Root / "xdg/tikodaub"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ProgramFolderChoiceCases,
    testing::Values(
        TChoiceCase{"PortableWithImages", TExe::WithImages, true, "", THome::Usable, TExpect::Executable},
        TChoiceCase{"PortableWithClips", TExe::WithClips, true, "@xdg", THome::Usable, TExpect::Executable},
        TChoiceCase{"PortableWithBmps", TExe::WithBmps, false, "", THome::Unwritable, TExpect::Executable},
        TChoiceCase{"AFileNamedImagesIsNotPortable", TExe::WithImagesFile, true, "", THome::Usable, TExpect::HomeData},
        TChoiceCase{"InstalledXdgUnset", TExe::Bare, true, "", THome::Usable, TExpect::HomeData},
        TChoiceCase{"InstalledXdgSet", TExe::Bare, true, "@xdg", THome::Usable, TExpect::XdgData},
        TChoiceCase{"InstalledXdgSetWithoutHome", TExe::Bare, true, "@xdg", THome::Unset, TExpect::XdgData},
        TChoiceCase{"RelativeXdgIsIgnored", TExe::Bare, true, "xdg", THome::Usable, TExpect::HomeData},
        TChoiceCase{"InstalledWithoutSamples", TExe::Bare, false, "", THome::Usable, TExpect::HomeData},
        TChoiceCase{"UnwritableHome", TExe::Bare, true, "", THome::Unwritable, TExpect::Session},
        TChoiceCase{"UnwritableHomeReusesItsFolder", TExe::Bare, true, "", THome::Unwritable, TExpect::Session, true,
                    true},
        TChoiceCase{"UnwritableXdgAndHome", TExe::Bare, true, "@file/xdg", THome::Unwritable, TExpect::Session},
        TChoiceCase{"NoHomeAtAll", TExe::Bare, true, "", THome::Unset, TExpect::Session},
        TChoiceCase{"NoHomeNorSamples", TExe::Bare, false, "", THome::Unwritable, TExpect::Session},
        TChoiceCase{"NothingWritable", TExe::Bare, true, "", THome::Unwritable, TExpect::Installed, false},
        TChoiceCase{"NothingWritableNorSamples", TExe::Bare, false, "", THome::Unset, TExpect::Executable, false}),
    [](const testing::TestParamInfo<TChoiceCase>& info) { return std::string(info.param.Name); });

TEST_F(ProgramFolderChoiceTest, AnExistingDataFolderKeepsTheUsersPictures) {
  Install();
  const std::string data = Root / "home/.local/share/tikodaub/";
  fs::create_directories(data + "Images");
  fs::create_directories(data + "Clips");
  Root.Write("home/.local/share/tikodaub/Picture.bmp", "drawing");
  Root.Write("home/.local/share/tikodaub/Images/Image1.bmp", "slot");
  Root.Write("home/.local/share/tikodaub/Clips/sun.png", "the user's own sun");

  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  TProgramFolderPlaces places{Root / "prefix/bin/", "", Root / "home"};
  ASSERT_EQ(ChooseProgramFolder(places, Pictures), data);
  EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Picture.bmp"), "drawing");
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Images/Image1.bmp"), "slot");
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Clips/sun.png"), "the user's own sun");
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Bmps/Page1/House.bmp"), "house");
}

// Installed for one user into ~/.local, the samples lie inside the user's data folder itself,
// in a folder of their own: the child's picture folders are seeded from it and the samples stay.
TEST_F(ProgramFolderChoiceTest, APerUserInstallSeedsFromTheSamplesInsideTheDataFolder) {
  const std::string data = Root / "home/.local/share/tikodaub/";
  fs::create_directories(Root / "home/.local/bin");
  fs::create_directories(data + "samples/Clips");
  Root.Write("home/.local/share/tikodaub/samples/Clips/sun.png", "sun");
  TProgramFolderPlaces places{Root / "home/.local/bin/", "", Root / "home"};
  ASSERT_EQ(ChooseProgramFolder(places, Pictures), data);
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Clips/sun.png"), "sun");
  EXPECT_TRUE(fs::is_empty(data + "Images"));
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/samples/Clips/sun.png"), "sun");
}

// The fallback folder's name under the shared temporary folder is used only when it is a real
// folder of the user's own: a link or another user's folder in its place is left alone (the
// first free alternative name is used instead), and a folder of the user's with a wider mode is
// made private.
TEST_F(ProgramFolderChoiceTest, TheFallbackFolderIsARealPrivateFolderOfTheUsers) {
  Install();
  const TProgramFolderPlaces places{Root / "prefix/bin/", "", Root / "file/home"};
  const std::string fallback = Root / FallbackName();
  fs::create_directories(Root / "elsewhere");
  fs::create_directory_symlink(Root / "elsewhere", Root / FallbackName().substr(0, FallbackName().size() - 1));
  std::string chosen = ChooseProgramFolder(places, Pictures);
  EXPECT_EQ(chosen, fallback.substr(0, fallback.size() - 1) + ".1/");
  EXPECT_TRUE(fs::is_empty(Root / "elsewhere"));
  fs::remove(Root / FallbackName().substr(0, FallbackName().size() - 1));

  fs::create_directories(fallback);
  fs::permissions(fallback, fs::perms::all);
  EXPECT_EQ(ChooseProgramFolder(places, Pictures), fallback);
  EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);

  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(fallback.c_str(), 65534, 65534), 0);
    chosen = ChooseProgramFolder(places, Pictures);
    EXPECT_EQ(chosen, fallback.substr(0, fallback.size() - 1) + ".1/");
  }
}

// The folders are the program's to name: the choice makes, seeds and recognises the ones it is
// told, and no others.
TEST_F(ProgramFolderChoiceTest, MakesSeedsAndFindsTheFoldersItIsTold) {
  Install();
  fs::create_directories(Root / "prefix/share/tikodaub/samples/Shared");
  Root.Write("prefix/share/tikodaub/samples/Shared/star.png", "star");
  const TPictureFolderNames other{"Mine", {"Shared"}};
  const TProgramFolderPlaces places{Root / "prefix/bin/", "", Root / "home"};
  const std::string data = Root / "home/.local/share/tikodaub/";
  ASSERT_EQ(ChooseProgramFolder(places, other), data);
  EXPECT_TRUE(fs::is_empty(data + "Mine"));
  EXPECT_EQ(Root.Read("home/.local/share/tikodaub/Shared/star.png"), "star");
  for (const char* name : {"Images", "Clips", "Bmps"}) EXPECT_FALSE(fs::exists(data + name)) << name;

  // A copy beside the executable holding only a folder of the names told is portable.
  fs::create_directories(Root / "prefix/bin/Shared");
  EXPECT_EQ(ChooseProgramFolder(places, other), Root / "prefix/bin/");
  EXPECT_EQ(ChooseProgramFolder(places, TPictureFolderNames{"Images", {"Clips"}}), data);
}

TEST(ProgramFolderPlaces, InstalledContentLiesBesideTheBinFolder) {
  EXPECT_EQ(InstalledContentFolder("/usr/bin/"), "/usr/share/tikodaub/samples/");
  EXPECT_EQ(InstalledContentFolder("/opt/td/bin"), "/opt/td/share/tikodaub/samples/");
  EXPECT_EQ(InstalledContentFolder(""), "");
}

}  // namespace

namespace {

// Sets or clears an environment variable for one scope, putting the old value back after.
class TEnvironmentValue {
 public:
  TEnvironmentValue(const char* name, const char* value) : FName(name) {
    const char* old = std::getenv(name);
    FHad = old != nullptr;
    if (FHad) FOld = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~TEnvironmentValue() {
    if (FHad)
      ::setenv(FName, FOld.c_str(), 1);
    else
      ::unsetenv(FName);
  }

 private:
  const char* FName;
  bool FHad = false;
  std::string FOld;
};

struct TEnvironmentCase {
  const char* XdgDataHome;  // nullptr: unset
  const char* Home;         // nullptr: unset
  const char* ExpectedXdg;
  const char* ExpectedHome;  // nullptr: the password database's home
};

class ProgramFolderEnvironment : public testing::TestWithParam<TEnvironmentCase> {};

TEST_P(ProgramFolderEnvironment, ReadsTheUsersPlaces) {
  const TEnvironmentCase& c = GetParam();
  TEnvironmentValue xdg("XDG_DATA_HOME", c.XdgDataHome), home("HOME", c.Home);
  const TProgramFolderPlaces places = CurrentProgramFolderPlaces();
  EXPECT_EQ(places.XdgDataHome, c.ExpectedXdg);
  if (c.ExpectedHome) {
    EXPECT_EQ(places.Home, c.ExpectedHome);
  } else {
    const passwd* user = ::getpwuid(::getuid());
    EXPECT_EQ(places.Home, user && user->pw_dir ? user->pw_dir : "");
  }
  EXPECT_TRUE(FileExists(places.ExecutableFolder + "test_system"));
}

INSTANTIATE_TEST_SUITE_P(Variables, ProgramFolderEnvironment,
                         testing::Values(TEnvironmentCase{"/data", "/home/kid", "/data", "/home/kid"},
                                         TEnvironmentCase{nullptr, "/home/kid", "", "/home/kid"},
                                         TEnvironmentCase{"", "/home/kid", "", "/home/kid"},
                                         TEnvironmentCase{"/data", nullptr, "/data", nullptr},
                                         TEnvironmentCase{nullptr, "", "", nullptr}));

}  // namespace
