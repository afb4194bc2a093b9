// Failures at the one error boundary: an allocation that fails anywhere in a
// compile, and a save whose write or rename the system refuses. Linked with
// the static library, so that this program's operator new serves the
// compiler too and the platform file takes injected faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "compile.h"
#include "platform.h"
#include "support.h"

using namespace qt;

namespace {

// The allocation that fails: the countdown-th one from when it is set.
long gCountdown = 0;
bool gFailed = false;
long gAllocations = 0;

void* Allocate(std::size_t size) {
  ++gAllocations;
  if (gCountdown > 0 && --gCountdown == 0) {
    gFailed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Callers of the nothrow forms (the sort's temporary buffer) get along
// without the memory; only allocations that throw are made to fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

// A song that takes most paths of a compile: directives and their echoes,
// a voice file, effects, names, notes, slurs, repeats, hints, and a slur
// left open at the end.
std::string Song(const std::string& voice) {
  return "#title A title longer than sixteen bytes\n#comment made to fail\n#tempo 140\n"
         "#voice " + voice + "\n#insname@0 lead\n#unitname bass\n#delay-add\n#overdrive-add\n"
         "U0 @0 v100 l8 [3 c d e& f : g]> c4^8 < r x\n"
         "U1 o3 t10 P64 V90 Po8 c&d&e 5\n";
}

TEST(Faults, EveryFailedAllocationEndsTheCompileCleanly) {
  TempDir dir;
  const std::string voice = dir / "lead.ptvoice";
  WriteFileBytes(voice, ReadFileBytes(std::string(QUAVERT_TEST_FIXTURES) + "/organ_env.ptvoice"));
  const std::string song = Song(voice);
  const std::string out = dir / "song.mml";
  QuavertSetErrorMessageOptions(0);  // every kind of line
  long n = 1;
  for (;; ++n) {
    gFailed = false;
    gCountdown = n;
    const int32_t result = QuavertCompile(out.c_str(), song.c_str());
    gCountdown = 0;
    if (!gFailed) {
      EXPECT_EQ(result, crOk);
      break;
    }
    SCOPED_TRACE("failing allocation " + std::to_string(n));
    EXPECT_EQ(result, crCompileError);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::bad_alloc().what());
    EXPECT_EQ(Entries(dir.Path()).count(".quavert-"), 0u);
    for (const std::string& name : Entries(dir.Path())) EXPECT_NE(name.rfind(".quavert-", 0), 0u) << name;
    std::filesystem::remove(dir / "song.ptcop");
  }
  // Each allocation of a whole compile was made to fail in turn.
  EXPECT_TRUE(PathExists(dir / "song.ptcop"));
  gAllocations = 0;
  EXPECT_EQ(QuavertCompile(out.c_str(), song.c_str()), crOk);
  EXPECT_EQ(n - 1, gAllocations);
  EXPECT_GT(n, 20);
}

// Save steps the system refuses: the write, or the rename.
struct Refusing : quavert::platform::SaveSteps {
  bool write = false;
  bool Write(int fd, const char* data, size_t size) override {
    return !write && quavert::platform::SaveSteps::Write(fd, data, size);
  }
  bool Replace(const char* from, const char* to) override {
    return write && quavert::platform::SaveSteps::Replace(from, to);
  }
};

TEST(Faults, RefusedSaveKeepsTheOldProject) {
  for (const bool write : {true, false}) {
    SCOPED_TRACE(write ? "write" : "rename");
    TempDir dir;
    const std::string old = "the project of yesterday";
    WriteFileBytes(dir / "song.ptcop", old);
    quavert::CompileOptions options;
    options.Suppress = 15;
    quavert::Compiled compiled = quavert::Compile("c d e", options);
    Refusing steps;
    steps.write = write;
    EXPECT_EQ(quavert::Save(compiled, dir / "song.ptcop", dir / "song.ptcop", &steps), crSaveError);
    EXPECT_EQ(compiled.Log.Lines(), std::vector<std::string>{(dir / "song.ptcop") + Sjis(" に出力できません。")});
    EXPECT_EQ(ReadFileBytes(dir / "song.ptcop"), old);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"song.ptcop"});  // no temporary left
  }
}

}  // namespace
