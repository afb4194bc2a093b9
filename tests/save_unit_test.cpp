// The atomic save of the platform layer, tested alone: a file is written
// through a temporary beside it, and every way of not finishing leaves the
// target as it was and no temporary behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform.h"
#include "support.h"

using namespace quavert;
using qt::ReadFileBytes;
using qt::TempDir;
using qt::WriteFileBytes;

namespace {

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(Save, WritesInPiecesThenReplacesOnCommit) {
  TempDir dir;
  WriteFileBytes(dir / "a.ptcop", "old");
  {
    platform::SaveFile file(dir / "a.ptcop");
    file.Write("new ", 4);
    file.Write("bytes", 5);
    EXPECT_EQ(ReadFileBytes(dir / "a.ptcop"), "old");  // untouched until the commit
    EXPECT_EQ(Entries(dir.Path()).size(), 2u);        // the temporary beside it
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadFileBytes(dir / "a.ptcop"), "new bytes");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.ptcop"});
}

TEST(Save, ReplacesWhatStandsAtTheTargetAsRenameWould) {
  // A file, a file with a second name, a link to a file elsewhere: the
  // target name gets the new file and nothing else changes. A folder stays.
  TempDir dir;
  WriteFileBytes(dir / "kept.bin", "elsewhere");
  WriteFileBytes(dir / "plain.ptcop", "old");
  WriteFileBytes(dir / "linked.ptcop", "old");
  std::filesystem::create_hard_link(dir / "linked.ptcop", dir / "second-name.bin");
  std::filesystem::create_symlink(dir / "kept.bin", dir / "symlink.ptcop");
  std::filesystem::create_directory(dir / "folder.ptcop");
  for (const char* name : {"plain.ptcop", "linked.ptcop", "symlink.ptcop", "new.ptcop"}) {
    SCOPED_TRACE(name);
    platform::SaveFile file(dir / name);
    file.Write("new", 3);
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(dir / name), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name));
  }
  {
    platform::SaveFile file(dir / "folder.ptcop");
    file.Write("new", 3);
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ptcop"));
  EXPECT_EQ(ReadFileBytes(dir / "second-name.bin"), "old");
  EXPECT_EQ(ReadFileBytes(dir / "kept.bin"), "elsewhere");
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"folder.ptcop", "kept.bin", "linked.ptcop", "new.ptcop",
                                                        "plain.ptcop", "second-name.bin", "symlink.ptcop"}));
}

TEST(Save, LeftWithoutCommitChangesNothing) {
  // As when an error is raised part-way through writing.
  TempDir dir;
  WriteFileBytes(dir / "a.ptcop", "old");
  {
    platform::SaveFile file(dir / "a.ptcop");
    file.Write("partial", 7);
  }
  EXPECT_EQ(ReadFileBytes(dir / "a.ptcop"), "old");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.ptcop"});
}

// Save steps the system refuses: the write, or the rename.
struct Refusing : platform::SaveSteps {
  bool write = false, rename = false;
  bool Write(int fd, const char* data, size_t size) override {
    return !write && platform::SaveSteps::Write(fd, data, size);
  }
  bool Replace(const char* from, const char* to) override { return !rename && platform::SaveSteps::Replace(from, to); }
};

TEST(Save, FailedWriteOrRenameChangesNothing) {
  for (const bool write : {true, false}) {
    SCOPED_TRACE(write ? "write" : "rename");
    TempDir dir;
    WriteFileBytes(dir / "a.ptcop", "old");
    Refusing steps;
    (write ? steps.write : steps.rename) = true;
    platform::SaveFile file(dir / "a.ptcop", &steps);
    file.Write("new", 3);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadFileBytes(dir / "a.ptcop"), "old");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.ptcop"});
  }
}

TEST(Save, NewFileGetsTheModeOfTheUmaskAndAReplacedOneKeepsItsOwn) {
  TempDir dir;
  const mode_t mask = umask(027);
  {
    platform::SaveFile file(dir / "new.ptcop");
    file.Write("x", 1);
    EXPECT_TRUE(file.Commit());
  }
  umask(mask);
  struct stat st{};
  ASSERT_EQ(stat((dir / "new.ptcop").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(chmod((dir / "new.ptcop").c_str(), 0604), 0);
  platform::SaveFile file(dir / "new.ptcop");
  file.Write("y", 1);
  EXPECT_TRUE(file.Commit());
  ASSERT_EQ(stat((dir / "new.ptcop").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

TEST(Save, NoFolderOrNoNameIsAFailureOnlyAtTheCommit) {
  TempDir dir;
  for (const std::string& path : {dir / "missing/a.ptcop", dir.Path() + "/", std::string()}) {
    SCOPED_TRACE(path);
    platform::SaveFile file(path);
    file.Write("x", 1);  // taken and dropped
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_TRUE(Entries(dir.Path()).empty());
}

}  // namespace
