#include "voices.h"

#include <cstdint>
#include <cstring>

#include "errors.h"
#include "ini.h"
#include "messages.h"
#include "platform.h"
#include "text.h"

namespace quavert {

namespace {

// The built-in voice written for a voice number without a file.
constexpr uint8_t kDefaultVoice[28] = {
    'P', 'T', 'V', 'O', 'I', 'C', 'E', '-',  // signature
    0xCF, 0x17, 0x32, 0x01,                  // 20060111
    0x0C, 0x00, 0x00, 0x00,                  // 12 bytes follow
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40, 0x00, 0x03, 0x01, 0x01, 0x00,
};

constexpr int32_t kNoiseFlagVersion = 20120418;

int32_t Int32At(std::string_view d, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(d[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

uint16_t UInt16At(std::string_view d, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) |
                               (static_cast<uint8_t>(d[at + 1]) << 8));
}

// The head of a noise, WAVE or Ogg voice chunk: the key field (three zero
// bytes, then the base key's low byte) and the flag word.
void WriteKeyAndOptions(ByteStream& out, const VoiceFile& voice) {
  out.WriteInt(0, 3);
  out.WriteInt(voice.BaseKey & 0xFF, 1);
  out.WriteInt(voice.Options, 4);
}

// A pxtone voice chunk: eight zero bytes, the image's size, the image.
void WritePtvoiceChunk(ByteStream& out, const void* image, int32_t size) {
  out.WriteChunkHeader("matePTV ", size + 12);
  out.WriteInt(0, 4);
  out.WriteInt(0, 4);
  out.WriteInt(size, 4);
  out.Write(image, static_cast<size_t>(size));
}

struct OggInfo {
  bool HasVorbisHeader = false;
  int32_t Channels = 0;
  int32_t SampleRate = 0;
  int32_t SampleCount = 0;
};

// Walks the Ogg pages for the Vorbis identification header (channels and
// rate) and the last page's granule position (sample count).
OggInfo ScanOgg(std::string_view d) {
  OggInfo info;
  size_t pos = 0;
  while (d.size() >= 27 && pos + 27 <= d.size() && d.compare(pos, 4, "OggS") == 0) {
    const uint8_t flags = static_cast<uint8_t>(d[pos + 5]);
    const size_t segments = static_cast<uint8_t>(d[pos + 26]);
    const size_t table = pos + 27;
    if (table + segments > d.size()) break;
    size_t body = table + segments;
    if (flags & 2) {
      for (size_t s = 0; s < segments; ++s) {
        const size_t len = static_cast<uint8_t>(d[table + s]);
        if (body + len > d.size()) {
          // A segment cut off by the end of the file ends the scan: its bytes
          // are no page header.
          body = d.size();
          break;
        }
        if (len >= 16 && d.compare(body, 7, "\x01vorbis") == 0) {
          info.HasVorbisHeader = true;
          info.Channels = static_cast<uint8_t>(d[body + 11]);
          info.SampleRate = Int32At(d, body + 12);
        }
        body += len;
      }
    } else {
      if (flags & 4) info.SampleCount = Int32At(d, pos + 6);
      for (size_t s = 0; s < segments; ++s) body += static_cast<uint8_t>(d[table + s]);
    }
    pos = body;
  }
  return info;
}

// The file's name without its folder and its last extension; a point that
// starts the name is no extension.
std::string VoiceNameOfFile(const std::string& path) {
  std::string name = platform::BaseName(path);
  const size_t point = name.rfind('.');
  if (point != std::string::npos && point > 0) name.resize(point);
  return name;
}

// A chunk's size field must hold the file and the largest header (28 bytes).
constexpr size_t kLargestVoiceFile = static_cast<size_t>(INT32_MAX - 28);

// The voice's chunk, from the file's bytes d.
void WriteFileVoice(ByteStream& out, const VoiceFile& voice, std::string_view d, const std::string& shown) {
  const size_t size = d.size();
  if (size < 12) throw CompileError(msg::VoiceUnsupported, shown.c_str());
  const int32_t fileSize = static_cast<int32_t>(size);

  if (d.compare(0, 8, "PTVOICE-") == 0) {
    WritePtvoiceChunk(out, d.data(), fileSize);
    return;
  }
  if (d.compare(0, 8, "PTNOISE-") == 0) {
    // The player reads the version unsigned: one with the top bit set is
    // newer than any it knows, and it refuses the whole project.
    const int32_t version = Int32At(d, 8);
    if (static_cast<uint32_t>(version) > kNoiseFlagVersion) throw CompileError(msg::PtnoiseVersion);
    out.WriteChunkHeader("matePTN ", fileSize + 16);
    WriteKeyAndOptions(out, voice);
    out.WriteFloat(voice.Correct);
    out.WriteInt(version == kNoiseFlagVersion ? 1 : 0, 4);
    out.Write(d);
    return;
  }
  if (size >= 44 && d.compare(0, 4, "RIFF") == 0) {
    const uint16_t channels = UInt16At(d, 22);
    const uint16_t bits = UInt16At(d, 34);
    const uint32_t dataSize = static_cast<uint32_t>(Int32At(d, 40));
    const uint32_t frame = static_cast<uint32_t>(channels) * bits / 8;
    // The player reads 8- and 16-bit samples only, in whole frames.
    const bool ok = static_cast<uint32_t>(Int32At(d, 4)) == size - 8 &&
                    d.compare(8, 4, "WAVE") == 0 && d.compare(12, 4, "fmt ") == 0 &&
                    UInt16At(d, 20) == 1 && (channels == 1 || channels == 2) &&
                    (bits == 8 || bits == 16) && d.compare(36, 4, "data") == 0 &&
                    dataSize <= size - 44 && dataSize % frame == 0;
    if (!ok) throw CompileError(msg::WaveUnsupported);
    out.WriteChunkHeader("matePCM ", static_cast<int32_t>(dataSize) + 24);
    WriteKeyAndOptions(out, voice);
    out.WriteInt(channels, 2);
    out.WriteInt(bits, 2);
    out.WriteInt(Int32At(d, 24), 4);
    out.WriteFloat(voice.Correct);
    out.WriteInt(static_cast<int32_t>(dataSize), 4);
    out.Write(d.data() + 44, dataSize);
    return;
  }
  const OggInfo ogg = ScanOgg(d);
  if (!ogg.HasVorbisHeader) throw CompileError(msg::VoiceUnsupported, shown.c_str());
  out.WriteChunkHeader("mateOGGV", fileSize + 28);
  WriteKeyAndOptions(out, voice);
  out.WriteFloat(voice.Correct);
  out.WriteInt(ogg.Channels, 4);
  out.WriteInt(ogg.SampleRate, 4);
  out.WriteInt(ogg.SampleCount, 4);
  out.WriteInt(fileSize, 4);
  out.Write(d);
}

using platform::FileName;

FileName AsFolder(const FileName& folder) {
  return {platform::AsFolder(folder.System), platform::AsFolder(folder.Cp932)};
}

// A folder named by the configuration: searched when it exists, else listed
// as missing.
void AddFolder(const FileName& folder, ConfiguredFolders& result) {
  if (platform::DirectoryExists(folder.System))
    result.Folders.push_back(folder);
  else
    result.Missing.push_back(folder.Cp932);
}

// The folders the environment's voice path names: system names, relative
// ones from the current folder. Empty entries name nothing.
void AddVoicePath(const std::string& value, ConfiguredFolders& result) {
  for (const std::string& entry : SplitText(value, ":"))
    if (!entry.empty()) AddFolder(AsFolder({entry, platform::Cp932FromSystem(entry)}), result);
}

// The folders that the quavert.ini in folder names (the file may be
// missing; "" is no folder). Relative names are taken from that folder.
void AddIniFolders(const std::string& folder, ConfiguredFolders& result) {
  std::string ini;
  if (folder.empty() || platform::ReadWholeFile(folder + "quavert.ini", ini) != platform::ReadResult::Ok) return;
  const bool utf8 = LooksLikeUtf8(ini);
  const std::string folderCp932 = platform::Cp932FromSystem(folder);
  for (const std::string& piece : SplitText(ReadIniValue(ini, "Path", "VoiceSearchPath"), ">")) {
    std::string entry = TrimControls(piece);
    if (entry.empty()) {  // kept untouched, as the file has it
      result.Folders.push_back({piece, piece});
      continue;
    }
    entry = platform::AsFolder(std::move(entry));
    const bool absolute = platform::IsAbsolutePath(entry);
    const std::string base = absolute ? std::string() : folder;
    const std::string baseCp932 = absolute ? std::string() : folderCp932;
    if (utf8) {
      AddFolder({base + entry, baseCp932 + platform::Cp932FromSystem(entry)}, result);
    } else if (std::optional<std::string> system = platform::Locate(base, entry, platform::Kind::Folder)) {
      result.Folders.push_back({std::move(*system), baseCp932 + entry});
    } else {
      result.Missing.push_back(baseCp932 + entry);
    }
  }
}

FileName VoiceFolderIn(const std::string& folder) {
  const std::string system = folder + "voice" + platform::kSeparator;
  return {system, platform::Cp932FromSystem(system)};
}

}  // namespace

ConfiguredFolders ReadConfiguredFolders(const ConfigSources& sources) {
  ConfiguredFolders result;
  if (sources.VoicePath) AddVoicePath(*sources.VoicePath, result);
  AddIniFolders(sources.UserFolder, result);
  AddIniFolders(sources.LibraryFolder, result);
  if (!sources.LibraryFolder.empty()) result.Folders.push_back(VoiceFolderIn(sources.LibraryFolder));
  AddIniFolders(sources.InstalledConfigFolder, result);
  if (!sources.InstalledDataFolder.empty())
    result.Folders.push_back(VoiceFolderIn(sources.InstalledDataFolder + "quavert" + platform::kSeparator));
  return result;
}

std::optional<platform::FileName> FindVoice(const std::string& name, const VoiceFolders& folders, bool systemName) {
  const auto in = [&](const FileName& folder) -> std::optional<FileName> {
    std::optional<std::string> system;
    if (!systemName)
      system = platform::Locate(folder.System, name, platform::Kind::File);
    else if (platform::FileExists(folder.System + name))
      system = folder.System + name;
    if (!system) return std::nullopt;
    return FileName{std::move(*system), folder.Cp932 + name};
  };
  if (std::optional<FileName> found = in({"", ""})) return found;
  if (folders.Project && !platform::IsAbsolutePath(name))
    if (std::optional<FileName> found = in(*folders.Project)) return found;
  for (const FileName& folder : folders.Search)
    if (std::optional<FileName> found = in(folder)) return found;
  return std::nullopt;
}

VoiceData ReadVoice(const platform::FileName& file) {
  VoiceData data;
  data.Shown = file.Cp932;
  switch (platform::ReadWholeFile(file.System, data.Owned, kLargestVoiceFile)) {
    case platform::ReadResult::Ok:
      break;
    case platform::ReadResult::Missing:
      data.Status = VoiceData::State::Gone;
      break;
    case platform::ReadResult::TooLarge:
      data.Status = VoiceData::State::TooLarge;
      break;
    case platform::ReadResult::Failed:
      data.Status = VoiceData::State::Unreadable;
      break;
  }
  return data;
}

VoiceData CallerVoice(std::string_view bytes, std::string shown) {
  VoiceData data;
  data.Shown = std::move(shown);
  data.Borrowed = bytes.data() != nullptr ? bytes : std::string_view("", 0);
  if (bytes.size() > kLargestVoiceFile) data.Status = VoiceData::State::TooLarge;
  return data;
}

void WriteVoiceSection(ByteStream& out, const std::vector<std::optional<VoiceFile>>& voices,
                       const std::vector<std::optional<VoiceData>>& data, const std::vector<std::string>& names) {
  int32_t counter = 0;
  for (size_t i = 0; i < voices.size(); ++i) {
    std::string name;
    if (!voices[i]) {
      WritePtvoiceChunk(out, kDefaultVoice, static_cast<int32_t>(sizeof kDefaultVoice));
      name = "----------------";
    } else {
      const VoiceFile& voice = *voices[i];
      const VoiceData& file = *data[i];
      try {
        switch (file.Status) {
          case VoiceData::State::Ok:
            break;
          case VoiceData::State::Gone:
            continue;  // gone since it was found
          case VoiceData::State::TooLarge:
            throw CompileError(msg::VoiceUnsupported, file.Shown.c_str());
          case VoiceData::State::Unreadable:
            throw CompileError(msg::VoiceUnreadable, file.Shown.c_str());
        }
        WriteFileVoice(out, voice, file.Bytes(), file.Shown);
      } catch (CompileError& e) {
        // An error of the build: the log gives its message alone.
        throw e.At(voice.Where, false);
      }
      name = VoiceNameOfFile(file.Shown);
    }
    if (i < names.size() && !names[i].empty()) name = names[i];
    out.WriteChunkHeader("assiWOIC", 20);
    out.WriteInt(counter++, 4);
    out.WriteNameField(name);
  }
}

}  // namespace quavert
