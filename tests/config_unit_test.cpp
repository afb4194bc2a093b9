// Where voices are looked for: the order of every configuration source,
// the installed ones included, and the lookup along the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support.h"
#include "voices.h"

using namespace qt;
namespace fs = std::filesystem;
using quavert::ConfigSources;
using quavert::VoiceFolders;
using Lines = std::vector<std::string>;

namespace {

// Keeps only the System name of each folder, so a folder list can be compared with plain path
// strings.
Lines Systems(const std::vector<quavert::platform::FileName>& folders) {
  Lines names;
  for (const auto& f : folders) names.push_back(f.System);
  return names;
}

// Builds a tree under a temporary folder in which user, lib and etc each hold a quavert.ini whose
// VoiceSearchPath names one existing subfolder and one absent one, joined by '>'.
class ConfigUnit : public ::testing::Test {
 protected:
  // dir_ is declared before base_, so it is built first and its path is ready here; base_ ends in
  // '/' so every later path is base_ plus a relative name.
  ConfigUnit() : base_(dir_.Path() + "/") {
    for (const char* f : {"env", "user", "user/u", "lib", "lib/l", "etc", "etc/e", "share"})
      fs::create_directory(base_ + f);
    WriteFileBytes(base_ + "user/quavert.ini", "[Path]\nVoiceSearchPath=u>umissing\n");
    WriteFileBytes(base_ + "lib/quavert.ini", "[Path]\nVoiceSearchPath=l>lmissing\n");
    WriteFileBytes(base_ + "etc/quavert.ini", "[Path]\nVoiceSearchPath=e>emissing\n");
    // The environment path joins an existing and an absent folder with ':'.
    sources_.VoicePath = base_ + "env:" + base_ + "envmissing";
    sources_.UserFolder = base_ + "user/";
    sources_.LibraryFolder = base_ + "lib/";
    sources_.InstalledConfigFolder = base_ + "etc/";
    // share/quavert/voice is not made here; only the last test creates it.
    sources_.InstalledDataFolder = base_ + "share/";
  }
  TempDir dir_;
  std::string base_;
  ConfigSources sources_;
};

// Folders run environment, user, library, library voice folder, installed config, installed data.
// Missing keeps that order for named folders that do not exist, while the two default folders stay
// in Folders though the fixture never makes them.
TEST_F(ConfigUnit, EverySourceInOrder) {
  const quavert::ConfiguredFolders c = quavert::ReadConfiguredFolders(sources_);
  EXPECT_EQ(Systems(c.Folders), (Lines{base_ + "env/", base_ + "user/u/", base_ + "lib/l/", base_ + "lib/voice/",
                                       base_ + "etc/e/", base_ + "share/quavert/voice/"}));
  EXPECT_EQ(c.Missing, (Lines{base_ + "envmissing/", base_ + "user/umissing/", base_ + "lib/lmissing/",
                              base_ + "etc/emissing/"}));
}

TEST_F(ConfigUnit, AbsentFilesAndInstalledFoldersAreSilent) {
  fs::remove(base_ + "user/quavert.ini");
  fs::remove(base_ + "etc/quavert.ini");
  sources_.VoicePath.reset();
  const quavert::ConfiguredFolders c = quavert::ReadConfiguredFolders(sources_);
  // The voice folders need not exist: looking there finds nothing.
  EXPECT_EQ(Systems(c.Folders), (Lines{base_ + "lib/l/", base_ + "lib/voice/", base_ + "share/quavert/voice/"}));
  EXPECT_EQ(c.Missing, Lines{base_ + "lib/lmissing/"});
  // A build that was told no installed folders has none.
  sources_.InstalledConfigFolder.clear();
  sources_.InstalledDataFolder.clear();
  EXPECT_EQ(Systems(quavert::ReadConfiguredFolders(sources_).Folders), (Lines{base_ + "lib/l/", base_ + "lib/voice/"}));
}

// A voice is placed in every holder and removed after each lookup, so each lookup must return the
// first remaining holder: the project folder, then the search folders in order.
TEST_F(ConfigUnit, TheFirstFolderThatHoldsAVoiceGivesIt) {
  fs::create_directories(base_ + "lib/voice");
  fs::create_directories(base_ + "share/quavert/voice");
  fs::create_directory(base_ + "song");
  const Lines holders = {base_ + "song/", base_ + "env/", base_ + "user/u/", base_ + "lib/l/",
                         base_ + "lib/voice/", base_ + "etc/e/", base_ + "share/quavert/voice/"};
  for (const std::string& h : holders) WriteFileBytes(h + "x.ptvoice", h);
  VoiceFolders folders;
  folders.Search = quavert::ReadConfiguredFolders(sources_).Folders;
  folders.Project = quavert::platform::FileName{base_ + "song/", "song/"};
  for (const std::string& h : holders) {
    SCOPED_TRACE(h);
    const std::optional<quavert::platform::FileName> found = quavert::FindVoice("x.ptvoice", folders);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->System, h + "x.ptvoice");
    fs::remove(h + "x.ptvoice");
  }
  // With every copy removed the lookup gives an empty optional.
  EXPECT_FALSE(quavert::FindVoice("x.ptvoice", folders));
  // As written comes first: an absolute name is found where it is.
  WriteFileBytes(base_ + "y.ptvoice", "");
  const auto found = quavert::FindVoice(base_ + "y.ptvoice", folders);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->System, base_ + "y.ptvoice");
  // Both names of the result are the path as given.
  EXPECT_EQ(found->Cp932, base_ + "y.ptvoice");
}

}  // namespace
