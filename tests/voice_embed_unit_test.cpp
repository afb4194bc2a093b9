// The voice section when a voice file vanishes between its assignment and
// the writing of the project: nothing is written for it, and the name
// chunks that follow keep counting without a gap.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stream.h"
#include "support.h"
#include "voices.h"

using namespace qt;
using quavert::ByteStream;
using quavert::VoiceFile;

namespace {

using Voices = std::vector<std::optional<VoiceFile>>;
using Data = std::vector<std::optional<quavert::VoiceData>>;

VoiceFile At(const std::string& path) { return VoiceFile{path, 69, 1.0f, 2, {}, 0}; }

// The voice edge's reading of each voice's file.
Data Read(const Voices& voices) {
  Data data;
  for (const std::optional<VoiceFile>& v : voices)
    data.push_back(v ? std::optional(quavert::ReadVoice({v->Name, v->Name})) : std::nullopt);
  return data;
}

TEST(VoiceEmbedUnit, VanishedVoiceFileWritesNothingAndLeavesNoGap) {
  TempDir dir;
  const std::string a = "PTVOICE-" + Le32(20060111) + "aaaa";
  const std::string b = "PTVOICE-" + Le32(20060111) + "bbbbbb";
  WriteFileBytes(dir / "a.ptvoice", a);
  WriteFileBytes(dir / "b.ptvoice", b);
  const Voices voices = {At(dir / "a.ptvoice"),
                         At(dir / "gone.ptvoice"),  // never written: missing at writing time
                         std::nullopt, At(dir / "b.ptvoice"), At(dir / "gone-too.ptvoice")};
  // names go by voice number: the vanished voice's name is not used
  const std::vector<std::string> names = {"", "Ghost", "", "Bee"};

  ByteStream out;
  quavert::WriteVoiceSection(out, voices, Read(voices), names);
  EXPECT_EQ(Hex(out.Bytes()), Hex(PtvoiceChunk(a) + NameChunk(0, "a") + EmptySlotChunk() +
                                  NameChunk(1, "----------------") + PtvoiceChunk(b) + NameChunk(2, "Bee")));
}

TEST(VoiceEmbedUnit, OnlyVanishedVoicesWriteAnEmptySection) {
  TempDir dir;
  ByteStream out;
  const Voices gone = {At(dir / "gone.ptvoice"), At(dir / "gone.wav")};
  quavert::WriteVoiceSection(out, gone, Read(gone), {});
  EXPECT_EQ(out.Bytes(), "");
}

}  // namespace
