/*
 * Checks the listening options, then renders a compiled song to a WAVE file, plays it, or watches
 * its source and compiles it again on each save. Listen and Watch both install InterruptStops
 * first, so Ctrl-C only sets gStop, which the render loop, the player and the watch loops read.
 * SpanOf turns the options into a player::Span for a given compiled song, with positions becoming
 * clocks and unit lists becoming muted units. Playing hands a renderer to player::Play and prints
 * progress. Watching extends it: on each save it compiles again and swaps in a renderer built in
 * the other of two libraries, going on from the frame already heard. Built without the player,
 * Listen reports that the player is missing and Watch only compiles again.
 */
#include "listen.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "messages.h"
#include "watch.h"
#if QUAVERT_HAS_PLAYER
#include "audio.h"
#include "render.h"
#include "wave.h"
#endif

namespace frontend {

namespace {

// Bounds for --rate in hertz, --loops, --fade in seconds and --gain in decibels; SetListenOption
// quotes them in its error lines.
constexpr int32_t kMinRate = 8000, kMaxRate = 192000;
constexpr int32_t kMaxLoops = 100;
constexpr int32_t kMaxFade = 60;
constexpr int kMinGain = -60, kMaxGain = 20;

// True only when the whole text is one number of T: "12x" fails because from_chars stops before
// the end, and "" fails with an error code.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

// A place in the song as the options name it: a measure, counted from 1, or
// the note at a line and column of the source.
struct Position {
  int32_t measure = 0;
  int line = 0, column = 0;
};

std::optional<Position> ParsePosition(std::string_view text) {
  Position p;
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    if (!ParseWhole(text, p.measure) || p.measure < 1) return std::nullopt;
    return p;
  }
  if (!ParseWhole(text.substr(0, colon), p.line) || !ParseWhole(text.substr(colon + 1), p.column) || p.line < 1 ||
      p.column < 1)
    return std::nullopt;
  return p;
}

}  // namespace

// Unknown names fall through and succeed, and the flag options ignore their value. --from, --to,
// --solo and --mute keep the text as given once it passes its check, and SpanOf reads it again
// against the compiled song.
std::optional<std::string> SetListenOption(ListenOptions& options, std::string_view name, std::string_view value) {
  const std::string shown(name);
  const std::string text(value);
  if (name == "--play") {
    options.play = true;
  } else if (name == "--watch") {
    options.watch = true;
  } else if (name == "--mono") {
    options.mono = true;
  } else if (name == "--wav") {
    if (text.empty()) return Format(Say(msg::OptionNeedsValue), shown.c_str());
    options.wave = text;
  } else if (name == "--rate") {
    if (!ParseWhole(text, options.rate) || options.rate < kMinRate || options.rate > kMaxRate)
      return Format(Say(msg::OptionInteger), shown.c_str(), kMinRate, kMaxRate);
  } else if (name == "--loops") {
    if (!ParseWhole(text, options.loops) || options.loops < 1 || options.loops > kMaxLoops)
      return Format(Say(msg::OptionInteger), shown.c_str(), 1, kMaxLoops);
  } else if (name == "--fade") {
    // The range test is negated so that NaN, which from_chars reads from "nan", is rejected too.
    double seconds = -1;
    if (!ParseWhole(text, seconds) || !(seconds >= 0 && seconds <= kMaxFade))
      return Format(Say(msg::OptionSeconds), shown.c_str(), 0, kMaxFade);
    options.fade = static_cast<float>(seconds);
  } else if (name == "--gain") {
    // Negated for the same reason as --fade, so a NaN gain is rejected.
    if (!ParseWhole(text, options.gain) || !(options.gain >= kMinGain && options.gain <= kMaxGain))
      return Format(Say(msg::OptionNumber), shown.c_str(), kMinGain, kMaxGain);
  } else if (name == "--from" || name == "--to") {
    // SpanOf dereferences ParsePosition of the stored text, relying on this check having passed.
    if (!ParsePosition(text)) return Format(Say(msg::OptionPosition), shown.c_str());
    (name == "--from" ? options.from : options.to) = text;
  } else if (name == "--solo" || name == "--mute") {
    // Rejects an empty list and a list of commas only, such as ",,"; empty items between commas
    // are skipped later by UnitsOf.
    if (text.empty() || text.find_first_not_of(',') == std::string::npos)
      return Format(Say(msg::OptionUnits), shown.c_str());
    (name == "--solo" ? options.solo : options.mute) = text;
  }
  return std::nullopt;
}

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files a watch looks at: the source, and the voices it names.
std::vector<std::string> WatchedFiles(const std::string& file, const std::optional<Compiled>& compiled) {
  // Voices are looked up in the compiled text when there is a compile result, else in the file
  // read again, so a failed compile still watches the voices the source names.
  std::vector<std::string> files = {file};
  const std::vector<std::string> voices = VoiceFiles(file, compiled ? compiled->text : ReadText(file));
  files.insert(files.end(), voices.begin(), voices.end());
  return files;
}

// Written by the SIGINT handler and read by the render loop, the player and the watch loops;
// sig_atomic_t is the type a handler may write.
volatile std::sig_atomic_t gStop = 0;

void OnInterrupt(int) { gStop = 1; }

// Ctrl-C stops rendering, playing or watching instead of the program, while
// this lives: the WAVE file's temporary is removed, the terminal's line ended.
class InterruptStops {
 public:
  // gStop is cleared first so that an earlier Ctrl-C does not stop this run; sa_flags stays 0 from
  // the value-initialization.
  InterruptStops() {
    gStop = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The handler being replaced is saved so the destructor can put it back.
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptStops() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

#if QUAVERT_HAS_PLAYER

namespace {

// The clock a position names in a compiled song; else the error line.
std::optional<std::string> ClockOf(const Position& p, const quavert_result* r, int32_t& clock) {
  // A measure, counted from 1, starts at (measure - 1) × beats × timebase clocks, computed in 64
  // bits and capped at INT32_MAX. Measure 3 with 4 beats and a timebase of 480 gives 2 × 4 × 480 =
  // 3840.
  if (p.measure > 0) {
    const quavert_song* song = quavert_result_song(r);
    clock = static_cast<int32_t>(std::min<int64_t>(
        INT32_MAX, static_cast<int64_t>(p.measure - 1) * song->beats * song->timebase));
    return std::nullopt;
  }
  // The note at that place, or the first after it in the text; a note that
  // sounds several times (a repeat) counts where it first sounds.
  const quavert_note* best = nullptr;
  // Notes before the position are skipped. Among the rest, the earliest line and column wins, and
  // a note at the same offset as the best so far replaces it when it sounds earlier, which picks a
  // repeated note's first sounding.
  for (size_t i = 0; i < quavert_result_note_count(r); ++i) {
    const quavert_note* n = quavert_result_note(r, i);
    if (std::make_pair(n->line, n->column) < std::make_pair(p.line, p.column)) continue;
    if (best == nullptr || std::make_pair(n->line, n->column) < std::make_pair(best->line, best->column) ||
        (n->offset == best->offset && n->clock < best->clock))
      best = n;
  }
  // When no note lies at or after the position, as past the text's last note, it is an error
  // rather than the song's end.
  if (best == nullptr) return Format(Say(msg::NoNoteAt), p.line, p.column);
  clock = best->clock;
  return std::nullopt;
}

// The units a list names, by number or by name; else the error line.
std::optional<std::string> UnitsOf(const std::string& list, const Compiled& song, std::set<int>& units) {
  const quavert_result* r = song.result.get();
  std::stringstream items(list);
  std::string item;
  // Each item is a unit number when it parses whole, else a unit name, so a name made only of
  // digits is read as a number.
  while (std::getline(items, item, ',')) {
    if (item.empty()) continue;
    int unit = -1;
    if (!ParseWhole(item, unit)) {
      for (int u = 0; u < quavert_result_unit_count(r) && unit < 0; ++u) {
        std::string name = quavert_result_unit_name(r, u);
        // When the item and the song's text differ in encoding, the unit name is converted to the
        // item's; a name that cannot be converted is compared unchanged.
        if (IsUtf8(item) != song.utf8) {
          try {
            name = song.utf8 ? Utf8ToCp932(name) : Cp932ToUtf8(name);
          } catch (const std::exception&) {
          }
        }
        if (name == item) unit = u;
      }
    }
    // An unknown name or an out-of-range number fails the whole list; a unit named twice is kept
    // once by the set.
    if (unit < 0 || unit >= std::max(quavert_result_unit_count(r), 1) ) return Format(Say(msg::NoUnit), item.c_str());
    units.insert(unit);
  }
  return std::nullopt;
}

// What to render of a compiled song; else the error line.
std::optional<std::string> SpanOf(const Compiled& song, const ListenOptions& options, player::Span& span) {
  // Reset so nothing of an earlier span survives; the clocks keep their defaults when --from or
  // --to is empty.
  span = {};
  span.loops = options.loops;
  span.fadeSeconds = options.fade;
  // Decibels to a linear factor: -6 dB gives 10^(-0.3), about 0.5, and 0 dB gives 1.
  span.volume = static_cast<float>(std::pow(10.0, options.gain / 20));
  const quavert_result* r = song.result.get();
  if (!options.from.empty())
    if (auto error = ClockOf(*ParsePosition(options.from), r, span.startClock)) return error;
  if (!options.to.empty())
    if (auto error = ClockOf(*ParsePosition(options.to), r, span.endClock)) return error;
  std::set<int> solo, mute;
  if (!options.solo.empty())
    if (auto error = UnitsOf(options.solo, song, solo)) return error;
  if (!options.mute.empty())
    if (auto error = UnitsOf(options.mute, song, mute)) return error;
  // Mute wins over solo, and a non-empty solo mutes every other unit: with units 0 to 3, --solo
  // 1,2 and --mute 2 give the muted list 0, 2, 3.
  for (int u = 0; u < quavert_result_unit_count(r); ++u)
    if (mute.count(u) > 0 || (!solo.empty() && solo.count(u) == 0)) span.muted.push_back(u);
  return std::nullopt;
}

std::string_view ProjectOf(const Compiled& song) {
  size_t size = 0;
  // A null project gives an empty view whatever size was reported.
  const unsigned char* bytes = quavert_result_project(song.result.get(), &size);
  return {reinterpret_cast<const char*>(bytes), bytes != nullptr ? size : 0};
}

// m:ss.cc, to the nearest hundredth
std::string Clock(int64_t frames, int32_t rate) {
  // Rounds to hundredths by adding half the rate before dividing: 66150 frames at 44100 Hz give
  // (6615000 + 22050) / 44100 = 150 hundredths, shown as 0:01.50.
  const int64_t centis = (frames * 100 + rate / 2) / rate;
  return Format("%lld:%02lld.%02lld", static_cast<long long>(centis / 6000),
                static_cast<long long>(centis / 100 % 60), static_cast<long long>(centis % 100));
}

// m:ss, for the progress line
std::string Seconds(int64_t frames, int32_t rate) {
  // Truncates to whole seconds: 200000 frames at 44100 Hz give 4, shown as 0:04.
  const int64_t s = frames / rate;
  return Format("%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
}

// What the listening prints, as the log's form says.
struct Printer {
  // The members are references, so a Printer must not outlive the file name, options and console
  // it was made from. Errors and hints go through Report with them; plain lines go straight to the
  // console and are flushed at once.
  const std::string& file;
  const CompileOptions& compile;
  Console& console;

  void Line(const std::string& text, bool utf8 = false) {
    console.Line(text, utf8);
    console.Flush();
  }
  void Error(const std::string& text, bool utf8 = false) { Report(console, compile, file, true, text, utf8); }
  void Hint(const std::string& text) { Report(console, compile, file, false, text); }
};

// The length rendered and its peak; a clip's time is the song's, the
// render having started `start` frames into it.
void PrintSummary(const player::Meter& meter, int32_t rate, Printer& print, int64_t start) {
  // A silent render has an infinite negative peak, printed as "-inf".
  const double db = meter.PeakDbfs();
  const std::string peak = std::isinf(db) ? "-inf" : Format("%.1f", db);
  print.Line(Format(Say(msg::RenderSummary), Clock(meter.frames, rate).c_str(), peak.c_str()));
  // A negative firstClipFrame means nothing clipped. It counts from the render's first frame, so
  // start is added to give the time in the song.
  if (meter.firstClipFrame >= 0)
    print.Hint(Format(Say(msg::Clipping), Clock(start + meter.firstClipFrame, rate).c_str()));
}

player::Format FormatOf(const ListenOptions& options) { return {options.rate, options.mono ? 1 : 2}; }

// Returns 0, or 1 after printing the error, or 130 after Ctrl-C. start receives the frames the
// renderer reports as done before rendering, which PrintSummary adds to the clip time.
int WriteWave(const Compiled& song, const ListenOptions& options, player::Meter& meter, Printer& print,
              int64_t& start) {
  player::Span span;
  if (auto error = SpanOf(song, options, span)) {
    print.Error(*error);
    return 1;
  }
  const player::Format format = FormatOf(options);
  player::Renderer renderer(ProjectOf(song), format, span);
  if (!renderer.HasVoices()) print.Hint(Say(msg::NoVoice));
  start = renderer.FramesDone();
  // Frames already done before the first Render call are not written, so only TotalFrames minus
  // them is counted against the WAVE limit.
  const int64_t frames = renderer.TotalFrames() - start;
  const bool toOutput = options.wave == "-";
  // A song longer than the format's WAVE limit leaves ok false before any writer is made, which
  // leads to the write error below.
  bool ok = frames <= player::MaxWaveFrames(format);
  std::optional<player::WaveWriter> writer;
  // On standard output the writer is given the frame count in advance; a file writer is given only
  // the name and format.
  if (ok && toOutput) writer.emplace(STDOUT_FILENO, format, static_cast<uint32_t>(frames));
  if (ok && !toOutput) writer.emplace(options.wave, format);
  // Short-circuits so that writer is touched only when one was made.
  ok = ok && writer->ok();
  // Room for 16384 frames of every channel, so 32768 samples in stereo; Render returns the frames
  // it filled, and 0 at the end.
  std::vector<int16_t> block(16384 * static_cast<size_t>(format.channels));
  while (ok && !gStop) {
    const size_t done = renderer.Render(block);
    if (done == 0) break;
    const std::span<const int16_t> samples(block.data(), done * static_cast<size_t>(format.channels));
    meter.Add(samples, format.channels);
    ok = writer->Write(samples);
  }
  // Ctrl-C wins over a write error: the writer is left uncommitted and 130 is returned.
  if (gStop) {
    print.Line(Say(msg::WaveStopped));
    return 130;
  }
  // Commit runs only when every block was written; its failure gives the same error line.
  if (!ok || !writer->Commit()) {
    bool utf8 = false;
    const std::string line = Naming(msg::CannotWriteWave, options.wave, utf8);
    print.Error(line, utf8);
    return 1;
  }
  // Standard output carries the WAVE data itself, so the written line is printed only for a file.
  if (!toOutput) {
    bool utf8 = false;
    const std::string line = Naming(msg::WaveWritten, options.wave, utf8);
    print.Line(line, utf8);
  }
  return 0;
}

// The song as it plays: its renderer, which a watch replaces with the new
// version's, and the progress line.
class Playing : public player::Source {
 public:
  // Start must come before Current, Update, Progress or Where, since they dereference renderer_
  // and song_; whether output is a terminal is decided once, here.
  Playing(const ListenOptions& options, Printer& print, const volatile std::sig_atomic_t& stop)
      : options_(options), print_(print), stop_(stop), terminal_(print.console.OutIsTerminal()) {}

  // Plays this version from its start. Returns the error line when its span cannot be had.
  std::optional<std::string> Start(Compiled song) {
    player::Span span;
    if (auto error = SpanOf(song, options_, span)) return error;
    // The renderer is built before song_ is replaced, so an error or exception leaves the previous
    // song in place.
    renderer_ = std::make_unique<player::Renderer>(libraries_[library_], ProjectOf(song), FormatOf(options_), span);
    song_ = std::move(song);
    return std::nullopt;
  }

  // A watch's new version, going on from the frame heard, or from its start
  // once the one before was heard whole. Returns the error line when it cannot.
  std::optional<std::string> TakeOver(Compiled song, int64_t heard) {
    player::Span span;
    if (auto error = SpanOf(song, options_, span)) return error;
    // A heard count at or past the old total means the last version was heard whole, and the new
    // one then starts from its span's start instead of skipping.
    const bool ended = renderer_ && heard >= renderer_->TotalFrames();
    const int other = 1 - library_;
    // The new renderer is built in the other library while the old one still plays from its own;
    // if construction throws, renderer_ and library_ are unchanged.
    auto renderer = std::make_unique<player::Renderer>(libraries_[other], ProjectOf(song), FormatOf(options_), span);
    if (!ended) renderer->Skip(heard);
    // The two libraries take turns: the version playing keeps its own until
    // the new one is ready.
    renderer_ = std::move(renderer);
    library_ = other;
    song_ = std::move(song);
    // Cleared so that Watching reports the new version's end again.
    ended_ = false;
    return std::nullopt;
  }

  player::Renderer& Current() override { return *renderer_; }
  const ListenOptions& Options() const { return options_; }
  const volatile std::sig_atomic_t& Stop() const { return stop_; }

  // Returns false, since plain playing never replaces its renderer.
  bool Update(int64_t heard) override {
    Progress(heard);
    return false;
  }

  // Ends the progress line on a terminal.
  void EndLine() {
    // Progress redraws end without a newline, so one empty Line finishes them; nothing is printed
    // when no progress was shown or the output is not a terminal.
    if (terminal_ && shown_) print_.console.Line("");
    shown_ = false;
  }

 protected:
  void Progress(int64_t heard) {
    const int64_t total = renderer_->TotalFrames();
    const auto now = std::chrono::steady_clock::now();
    // The last update is always printed, even within 100 ms of the one before, so the final time
    // shows.
    const bool last = heard >= total || stop_;
    if (!last && now - lastShown_ < std::chrono::milliseconds(100)) return;
    lastShown_ = now;
    const int32_t rate = renderer_->GetFormat().rate;
    const std::string line = Format(Say(msg::Playing), Seconds(heard, rate).c_str(), Seconds(total, rate).c_str());
    // On a terminal the line is redrawn in place: "\r" returns to its start and "\x1b[K" erases
    // what a longer earlier line left.
    if (terminal_) {
      std::string status = "\r";
      status += line;
      status += Where(heard);
      status += "\x1b[K";
      print_.console.Write(status);
      print_.console.Flush();
      shown_ = true;
    } else if (heard / rate / 10 != lastLine_ || (heard >= total && !printedEnd_)) {
      lastLine_ = heard / rate / 10;
      printedEnd_ = heard >= total;
      print_.Line(line);
    }
  }

  // The measure and beat heard, and the source lines of the notes sounding.
  std::string Where(int64_t heard) const {
    const player::Timing& t = renderer_->GetTiming();
    const int32_t clock = renderer_->ClockAt(heard);
    // Clamped to 1 so a zero timing cannot divide by zero. With 1920 clocks per measure, a
    // timebase of 480 and clock 4500, this gives measure 4500 / 1920 + 1 = 3 and beat 660 / 480 +
    // 1 = 2.
    const int32_t measure = std::max(t.ClocksPerMeasure(), 1);
    std::string where = Format(Say(msg::PlayingAt), clock / measure + 1, clock % measure / std::max(t.timebase, 1) + 1);
    std::set<int> lines;
    const quavert_result* r = song_->result.get();
    for (size_t i = 0; i < quavert_result_note_count(r); ++i) {
      const quavert_note* n = quavert_result_note(r, i);
      // A note sounds from its clock up to, but not including, clock + length; the set sorts the
      // lines and drops duplicates.
      if (n->clock <= clock && clock < n->clock + n->length) lines.insert(n->line);
    }
    std::string list;
    for (const int line : lines) {
      if (!list.empty()) list += ',';
      list += std::to_string(line);
    }
    if (!list.empty()) where += Format(Say(msg::PlayingLines), list.c_str());
    return where;
  }

  // options_ and print_ are references, so the options and the printer must outlive this object.
  const ListenOptions& options_;
  Printer& print_;
  const volatile std::sig_atomic_t& stop_;
  bool terminal_;
  // Two libraries, with library_ naming the one the current renderer uses; TakeOver alternates
  // them.
  player::Library libraries_[2];
  int library_ = 0;
  std::unique_ptr<player::Renderer> renderer_;
  std::optional<Compiled> song_;
  std::chrono::steady_clock::time_point lastShown_{};
  // Starts at -1 so the first update off a terminal always prints.
  int64_t lastLine_ = -1;
  bool printedEnd_ = false;
  bool shown_ = false;
  bool ended_ = false;
};

// The watch with --play: each save is compiled, and the new version takes
// over; it waits on, silent, once the song has ended.
class Watching : public Playing {
 public:
  Watching(const std::string& file, const CompileOptions& compile, const ListenOptions& options, Printer& print,
           const volatile std::sig_atomic_t& stop, Watcher& watcher)
      : Playing(options, print, stop), file_(file), compile_(compile), watcher_(watcher) {}

  bool Lasts() const override { return true; }

  bool Update(int64_t heard) override {
    // The end is reported once: progress is printed a last time, the line is ended, and ended_
    // keeps later calls from repeating this or printing progress while it waits silent.
    if (heard >= renderer_->TotalFrames() && !ended_) {
      Progress(heard);
      EndLine();
      print_.Line(Say(msg::SongEnded));
      ended_ = true;
    }
    if (!ended_) Progress(heard);
    // Without a save nothing changes and false is returned; on a save the progress line is ended
    // first so the compiler's log starts on its own line.
    if (!watcher_.Saved(0)) return false;
    EndLine();
    std::optional<Compiled> song;
    bool failed = false;
    CompileFile(file_, compile_, print_.console, song, failed);
    print_.console.Flush();
    // The list is renewed after every compile, since the voices the source names may have changed.
    watcher_.Watch(WatchedFiles(file_, song));
    std::optional<std::string> error;
    if (song) {
      const int32_t rate = renderer_->GetFormat().rate;
      // Read before TakeOver clears ended_, so the message below can tell a restart from a
      // resumption.
      const bool ended = ended_;
      try {
        error = TakeOver(std::move(*song), heard);
      } catch (const player::LoadError& e) {
        error = Format(Say(msg::PlayerRefused), e.what());
      } catch (const player::LengthError&) {
        error = Say(msg::SongTooLong);
      }
      if (!error) {
        // After an ended song, the time shown is where the new renderer starts; otherwise it is
        // the frame heard. This is the only place that returns true, after renderer_ was replaced.
        print_.Line(Format(Say(msg::TakenOver), Clock(ended ? renderer_->FramesDone() : heard, rate).c_str()));
        return true;
      }
      print_.Error(*error);
    }
    // Also reached on a failed compile, when song is empty and the compiler's log has already told
    // why.
    print_.Line(Say(msg::KeptOld));
    return false;
  }

 private:
  const std::string& file_;
  const CompileOptions& compile_;
  Watcher& watcher_;
};

// Plays through the output until the song is heard whole or Ctrl-C; returns
// the exit status.
int Play(Playing& playing, player::Output* output, player::Meter& meter, Printer& print) {
  // own holds an output opened here when none was given, and closes it when Play returns.
  std::unique_ptr<player::Output> own;
  try {
    if (output == nullptr) {
      own = player::OpenAudio(FormatOf(playing.Options()));
      output = own.get();
    }
    // A false result, meaning the song was not heard whole, is reported as stopped with status
    // 130.
    const bool whole = player::Play(playing, *output, playing.Stop(), meter);
    playing.EndLine();
    if (!whole) {
      print.Line(Say(msg::PlayStopped));
      return 130;
    }
  } catch (const player::AudioError& e) {
    playing.EndLine();
    print.Error(Format(Say(msg::NoSoundOutput), e.what()));
    return 1;
  }
  return 0;
}

}  // namespace

int Listen(const std::string& file, Compiled song, const CompileOptions& compile, const ListenOptions& options,
           Console& console) {
  Printer print{file, compile, console};
  // Installed before any rendering, so Ctrl-C during --wav or --play reaches gStop; the previous
  // handler returns when Listen does.
  const InterruptStops interrupts;
  const int32_t rate = options.rate;
  try {
    player::Meter meter;
    if (!options.wave.empty()) {
      int64_t start = 0;
      // The WAVE file is written before playing, and a failure or Ctrl-C returns at once without
      // playing.
      if (const int status = WriteWave(song, options, meter, print, start); status != 0) return status;
      PrintSummary(meter, rate, print, start);
    }
    if (options.play) {
      Playing playing(options, print, gStop);
      if (auto error = playing.Start(std::move(song))) {
        print.Error(*error);
        return 1;
      }
      // WriteWave already gave the no-voice hint when --wav was used, so here it is given only
      // without it.
      if (!playing.Current().HasVoices() && options.wave.empty()) print.Hint(Say(msg::NoVoice));
      player::Meter played;
      const int64_t start = playing.Current().FramesDone();
      const int status = Play(playing, nullptr, played, print);
      // With --wav the summary printed above stands, so the summary of the playing is skipped.
      if (status != 0 || !options.wave.empty()) return status;
      PrintSummary(played, rate, print, start);
    }
  } catch (const player::LoadError& e) {
    print.Error(Format(Say(msg::PlayerRefused), e.what()));
    return 1;
  } catch (const player::LengthError&) {
    print.Error(Say(msg::SongTooLong));
    return 1;
  }
  return 0;
}

int Watch(const std::string& file, const CompileOptions& compile, const ListenOptions& options, Console& console,
          player::Output* output, const volatile std::sig_atomic_t* stop) {
  Printer print{file, compile, console};
  const InterruptStops interrupts;
  // A caller's stop flag replaces gStop here, though the handler still sets only gStop.
  const volatile std::sig_atomic_t& stopped = stop != nullptr ? *stop : gStop;
  Watcher watcher;
  std::optional<Compiled> song;
  bool failed = false;
  CompileFile(file, compile, console, song, failed);
  console.Flush();
  // The message uses errno as the watcher left it.
  if (!watcher.Valid() || !watcher.Watch(WatchedFiles(file, song))) {
    print.Error(Format(Say(msg::CannotWatch), file.c_str(), std::strerror(errno)));
    return 1;
  }
  // Until a version can be heard: each save compiled, and rendered when asked.
  const auto render = [&] {
    // Renders only when the last compile succeeded and --wav was given; any exception is printed,
    // so a failed render does not end the watch.
    if (song && !options.wave.empty()) {
      try {
        player::Meter meter;
        int64_t start = 0;
        if (WriteWave(*song, options, meter, print, start) == 0) PrintSummary(meter, options.rate, print, start);
      } catch (const std::exception& e) {
        print.Error(Format(Say(msg::PlayerRefused), e.what()));
      }
    }
  };
  render();
  bool utf8 = false;
  const std::string waiting = Naming(msg::Watching, file, utf8);
  print.Line(waiting, utf8);
  Playing* playing = nullptr;
  std::optional<Watching> watching;
  // Runs until Ctrl-C. With --play and a compiled song it hands over to Watching and Play and
  // returns their status, so later saves are handled in Watching::Update.
  for (;;) {
    if (stopped) {
      print.Line(Say(msg::WatchStopped));
      return 130;
    }
    if (options.play && song) {
      watching.emplace(file, compile, options, print, stopped, watcher);
      playing = &*watching;
      try {
        if (auto error = playing->Start(std::move(*song))) {
          print.Error(*error);
          // A song whose span fails is dropped, so the loop waits for the next save instead of
          // trying it again.
          song.reset();
          continue;
        }
      } catch (const std::exception& e) {
        print.Error(Format(Say(msg::PlayerRefused), e.what()));
        song.reset();
        continue;
      }
      player::Meter meter;
      return Play(*playing, output, meter, print);
    }
    // With no save yet, the loop goes back to the top, where the stop flag is checked again.
    if (!watcher.Saved(100)) continue;
    CompileFile(file, compile, console, song, failed);
    console.Flush();
    // After each compile the watch list is renewed and the --wav render done again.
    watcher.Watch(WatchedFiles(file, song));
    render();
  }
}

#else

int Listen(const std::string& file, Compiled, const CompileOptions& compile, const ListenOptions&,
           Console& console) {
  // Built without the player, any listening request is an error with status 1.
  Report(console, compile, file, true, Format(Say(msg::NoPlayer), QUAVERT_PLAYER_MISSING));
  return 1;
}

int Watch(const std::string& file, const CompileOptions& compile, const ListenOptions& options, Console& console,
          player::Output*, const volatile std::sig_atomic_t* stop) {
  // --wav or --play cannot be carried out here, so Listen reports the missing player.
  if (options.Wanted()) return Listen(file, Compiled{}, compile, options, console);
  const InterruptStops interrupts;
  const volatile std::sig_atomic_t& stopped = stop != nullptr ? *stop : gStop;
  Watcher watcher;
  std::optional<Compiled> song;
  bool failed = false;
  CompileFile(file, compile, console, song, failed);
  console.Flush();
  if (!watcher.Valid() || !watcher.Watch(WatchedFiles(file, song))) {
    Report(console, compile, file, true, Format(Say(msg::CannotWatch), file.c_str(), std::strerror(errno)));
    return 1;
  }
  bool utf8 = false;
  console.Line(Naming(msg::Watching, file, utf8), utf8);
  console.Flush();
  // Compiles on each save until stopped, then prints the stopped line and returns 130.
  while (!stopped) {
    if (!watcher.Saved(100)) continue;
    CompileFile(file, compile, console, song, failed);
    console.Flush();
    watcher.Watch(WatchedFiles(file, song));
    console.Flush();
  }
  console.Line(Say(msg::WatchStopped));
  return 130;
}

#endif

}  // namespace frontend
