// File names between the library's code page 932 and this system's UTF-8:
// the conversions, the lookup that falls back to the bytes as they stand,
// and the name a project is saved under.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "support.h"
#include "text.h"

using namespace qt;
namespace platform = quavert::platform;
namespace fs = std::filesystem;

namespace {

std::string Str(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(NamesUnit, Utf8FromCp932) {
  struct Case {
    std::string cp932;
    std::optional<std::string> utf8;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"song.mml", "song.mml"},
      {"a\\b~c", "a\\b~c"},  // backslash and tilde are themselves
      {Sjis(u8"曲/表.mml"), Str(u8"曲/表.mml")},
      {"\xCB\xDF\xB1\xC9", Str(u8"ﾋﾟｱﾉ")},
      {"\x81\x60", Str(u8"～")},
      {"\x87\x40", Str(u8"①")},  // NEC extension
      {"a\x95", std::nullopt},   // a lead byte without its second
      {"\x82\x0D", std::nullopt},
      {"\x80", std::nullopt},
      {"\xFF", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.cp932));
    EXPECT_EQ(quavert::Utf8FromCp932(c.cp932), c.utf8);
  }
}

TEST(NamesUnit, Cp932FromSystem) {
  struct Case {
    std::string system, cp932;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"/tmp/lib/", "/tmp/lib/"},
      {Str(u8"/音色/〜"), Sjis(u8"/音色/～")},
      {Str(u8"café/ü"), "caf?/?"},           // what code page 932 lacks becomes '?'
      {Str(u8"a🎵b"), "a?b"},
      {Sjis(u8"音色") + "/x", Sjis(u8"音色") + "/x"},  // bytes that are no UTF-8 stay
      {Str(u8"曲") + "\xFF", Sjis(u8"曲") + "\xFF"},
      {"\xE3\x81", "\xE3\x81"},  // a cut UTF-8 sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.system));
    EXPECT_EQ(Hex(platform::Cp932FromSystem(c.system)), Hex(c.cp932));
  }
}

TEST(NamesUnit, Utf8Detection) {
  EXPECT_TRUE(quavert::LooksLikeUtf8(Str(u8"[Path]\nVoiceSearchPath=音色")));
  EXPECT_TRUE(quavert::LooksLikeUtf8("\xEF\xBB\xBF[Path]"));
  EXPECT_FALSE(quavert::LooksLikeUtf8("[Path]"));
  EXPECT_FALSE(quavert::LooksLikeUtf8(Sjis(u8"音色")));
  EXPECT_FALSE(quavert::LooksLikeUtf8("\xC0\x80"));          // overlong
  EXPECT_FALSE(quavert::LooksLikeUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(quavert::LooksLikeUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_TRUE(quavert::LooksLikeUtf8("\xF4\x8F\xBF\xBF"));
  EXPECT_FALSE(quavert::LooksLikeUtf8(Str(u8"曲").substr(0, 2)));
}

TEST(NamesUnit, LocateTriesUtf8ThenTheBytes) {
  TempDir dir;
  const std::string base = dir.Path() + "/";
  const std::string both = Sjis(u8"両方"), raw = Sjis(u8"生"), utf8 = Sjis(u8"変換");
  WriteFileBytes(base + Str(u8"両方"), "");
  WriteFileBytes(base + both, "");
  WriteFileBytes(base + raw, "");
  WriteFileBytes(base + Str(u8"変換"), "");
  fs::create_directory(base + Str(u8"フォルダ"));
  WriteFileBytes(base + "a\x95", "");
  struct Case {
    std::string name;
    platform::Kind kind;
    std::optional<std::string> found;  // relative to the folder
  };
  const std::vector<Case> cases = {
      {both, platform::Kind::File, Str(u8"両方")},
      {raw, platform::Kind::File, raw},
      {utf8, platform::Kind::File, Str(u8"変換")},
      {Sjis(u8"無い"), platform::Kind::File, std::nullopt},
      {Sjis(u8"フォルダ"), platform::Kind::Folder, Str(u8"フォルダ")},
      {Sjis(u8"フォルダ"), platform::Kind::File, std::nullopt},  // a folder is no file
      {both, platform::Kind::Folder, std::nullopt},
      {"a\x95", platform::Kind::File, "a\x95"},  // no code page 932: the bytes alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.name));
    const std::optional<std::string> found = platform::Locate(base, c.name, c.kind);
    EXPECT_EQ(found, c.found ? std::optional<std::string>(base + *c.found) : std::nullopt);
  }
}

TEST(NamesUnit, SaveName) {
  TempDir dir;
  const std::string base = dir.Path() + "/";
  fs::create_directory(base + Str(u8"新"));
  fs::create_directory(base + Sjis(u8"旧"));
  WriteFileBytes(base + Sjis(u8"古い.ptcop"), "");
  WriteFileBytes(base + Str(u8"両方.ptcop"), "");
  WriteFileBytes(base + Sjis(u8"両方.ptcop"), "");
  struct Case {
    std::string name, saved;
  };
  const std::vector<Case> cases = {
      {base + "song.ptcop", base + "song.ptcop"},
      {base + Sjis(u8"曲.ptcop"), base + Str(u8"曲.ptcop")},            // new: this system's name
      {base + Sjis(u8"古い.ptcop"), base + Sjis(u8"古い.ptcop")},       // there already as it stands
      {base + Sjis(u8"両方.ptcop"), base + Str(u8"両方.ptcop")},
      {base + Sjis(u8"新/曲.ptcop"), base + Str(u8"新/曲.ptcop")},
      {base + Sjis(u8"旧/曲.ptcop"), base + Sjis(u8"旧/") + Sjis(u8"曲.ptcop")},  // only that folder exists
      {base + Sjis(u8"無/曲.ptcop"), base + Str(u8"無/曲.ptcop")},      // neither: the save fails there
      {base + "a\x95.ptcop", base + "a\x95.ptcop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.name));
    EXPECT_EQ(Hex(platform::SaveName(c.name)), Hex(c.saved));
  }
}

}  // namespace
