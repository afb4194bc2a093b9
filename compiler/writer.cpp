#include "writer.h"

#include "stream.h"
#include "text.h"
#include "voices.h"
#include "wrapping.h"

namespace quavert {

namespace {

// The name chunk holds 16 bytes: a longer title is cut after its 13th byte,
// or its 14th when a double-byte character would be split, and the rest of
// the 16 filled with points.
std::string ShortTitle(const std::string& title) {
  if (title.size() <= 16) return title;
  const auto lead = [&](size_t i) { return IsLeadByte(static_cast<uint8_t>(title[i])); };
  size_t i = 0;
  while (i < 13) i += lead(i) ? 2 : 1;
  if (!lead(i)) ++i;
  std::string cut = title.substr(0, 16);
  for (size_t j = i; j < 16; ++j) cut[j] = '.';
  return cut;
}

// Encodes the records of units not muted into out, a block at a time in
// place in the stream, with clocks as steps from the record before. A note
// record stands for three events. Returns the number of units they use (the
// highest unit + 1).
int32_t EncodeEvents(const Song& song, ByteStream& out) {
  constexpr size_t kBlock = 16384;
  uint8_t* start = out.Room(kBlock);
  uint8_t* p = start;
  int32_t units = 0;
  int32_t previous = 0;
  for (const Event& e : song.Events.Items()) {
    if (song.Muted[e.Unit]) continue;
    const int32_t delta = wrap::Sub(e.Clock, previous);
    if (e.Kind == kNote) {
      p = EncodeEvent(p, delta, e.Unit, kKey, e.Value);
      p = EncodeEvent(p, 0, e.Unit, kOn, e.Gate);
      p = EncodeEvent(p, 0, e.Unit, kVelocity, e.Velocity);
    } else {
      p = EncodeEvent(p, delta, e.Unit, e.Kind, e.Value);
    }
    previous = e.Clock;
    if (e.Unit >= units) units = e.Unit + 1;
    if (p > start + kBlock - 3 * kMaxEventBytes) {
      out.Claim(static_cast<size_t>(p - start));
      p = start = out.Room(kBlock);
    }
  }
  out.Claim(static_cast<size_t>(p - start));
  return units;
}

int32_t WriteEvents(ByteStream& out, const Song& song) {
  size_t count = 0;
  for (const Event& e : song.Events.Items())
    if (!song.Muted[e.Unit]) count += e.EventCount();
  out.WriteChunkHeader("Event V5", 0);
  out.WriteInt(static_cast<int32_t>(count), 4);
  return EncodeEvents(song, out);
}

}  // namespace

void WriteProject(const Song& song, const std::vector<std::optional<VoiceData>>& voices, ByteStream& out) {
  const MasterSettings& master = song.Master;

  out.Write("PTCOLLAGE-071119", 16);
  out.WriteInt(song.Version, 4);

  // Measures become clocks with the timing in force at the end of the source.
  const int32_t measure = wrap::Mul(master.Timebase, master.BeatNum);
  out.WriteChunkHeader("MasterV5", 15);
  out.WriteInt(master.Timebase, 2);
  out.WriteInt(master.BeatNum, 1);
  out.WriteFloat(master.BeatTempo);
  out.WriteInt(wrap::Mul(measure, master.LoopStartMeasure), 4);
  out.WriteInt(wrap::Mul(measure, master.EndMeasure), 4);

  const int32_t unitCount = WriteEvents(out, song);

  const std::string name = ShortTitle(song.Title);
  if (!name.empty()) {
    out.WriteChunkHeader("textNAME", static_cast<int32_t>(name.size()));
    out.Write(name);
  }
  // A title too long for the name chunk is kept whole as the comment's first line.
  const std::string comment = song.Title.size() > 16 ? song.Title + "\r\n" + song.Comment : song.Comment;
  if (!comment.empty()) {
    out.WriteChunkHeader("textCOMM", static_cast<int32_t>(comment.size()));
    out.Write(comment);
  }

  WriteVoiceSection(out, song.Voices, voices, song.VoiceNames);

  for (const DelayEffect& d : song.Delays) {
    out.WriteChunkHeader("effeDELA", 12);
    out.WriteInt(d.Unit, 2);
    out.WriteInt(d.Group, 2);
    out.WriteFloat(d.Quant);
    out.WriteFloat(d.Freq);
  }
  for (const OverdriveEffect& o : song.Overdrives) {
    out.WriteChunkHeader("effeOVER", 16);
    out.WriteInt(0, 2);  // reserved
    out.WriteInt(o.Group, 2);
    out.WriteFloat(o.Cut);
    out.WriteFloat(o.Amp);
    out.WriteFloat(0.0f);  // reserved
  }

  out.WriteChunkHeader("num UNIT", 4);
  out.WriteInt(unitCount, 4);
  for (int32_t u = 0; u < unitCount; ++u) {
    out.WriteChunkHeader("assiUNIT", 20);
    out.WriteInt(u, 4);
    const size_t i = static_cast<size_t>(u);
    out.WriteNameField(i < song.UnitNames.size() && !song.UnitNames[i].empty() ? song.UnitNames[i]
                                                                               : Format("unit%.2d", u));
  }

  out.WriteChunkHeader("pxtoneND", 0);
}

}  // namespace quavert
