// A large source read in two halves at once.
//
// Songs are mostly written a unit at a time: a line "U1" and the unit's
// notes, then "U2" and its notes. The second half of such a text can be read
// ahead, on a thread of its own, starting from a copy of the state that the
// first half had where the units began, since it touches no unit the first
// half touched. The first half then reads up to where the second began and
// checks that guess: the same shared settings, line and song settings, every
// unit the second half made current untouched by the first, no repeat open,
// the work budget and the event limit kept by both together, and a second
// half that neither logged nor met a directive. If all holds, the two are
// the same as one reading from start to end, and are joined; else the second
// half is dropped and the first reads on alone, as it would have anyway.
#include <algorithm>
#include <system_error>
#include <thread>

#include "interpreter.h"
#include "platform.h"
#include "wrapping.h"

namespace quavert {

namespace {

// Below this size a source is read alone faster than a thread starts.
constexpr size_t kHalvesFrom = 32 * 1024;

// The first line at or after `from` that starts with 'U', or npos.
size_t UnitLine(std::string_view text, size_t from) {
  for (size_t at = from; (at = text.find('U', at)) != std::string_view::npos; ++at)
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return at;
  return std::string_view::npos;
}

// The line breaks in text, a CR LF pair counting one, as the scanner counts
// them: every LF, and every CR but one before an LF.
int32_t LineBreaks(std::string_view text) {
  int32_t count = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
  for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1))
    if (at + 1 == text.size() || text[at + 1] != '\n') ++count;
  return count;
}

}  // namespace

// The state the second half starts from.
struct Interpreter::Snapshot {
  SongSettings Settings;
  std::array<UnitState, kUnitCount> Units;
  int32_t CurrentUnit = 0;
  CommonState Common;
  bool CommonTails = true;
  int32_t Line = 1;  // at the second half's start
};

Interpreter::Interpreter(const Snapshot& from, const VoiceFolders& folders, Scanner& scanner, Log& log,
                         const std::atomic<bool>& stop)
    : Interpreter(scanner, folders, log, Reading::kAlone, from.CommonTails) {
  static_cast<SongSettings&>(song_) = from.Settings;
  units_ = from.Units;
  currentUnit_ = from.CurrentUnit;
  common_ = from.Common;
  stop_ = &stop;
}

// The second half, read on its own thread from the moment it is made.
class Interpreter::SecondHalf {
 public:
  SecondHalf(const Interpreter& first, size_t start)
      : snapshot_{first.song_, first.units_, first.currentUnit_, first.common_, first.commonTails_,
                  wrap::Add(first.scanner_.Line(),
                            LineBreaks(first.scanner_.Text().substr(first.scanner_.Position(),
                                                                    start - first.scanner_.Position())))},
        scanner_(first.scanner_.Text(), first.scanner_.Budget()),
        log_(first.log_.Options()),
        reader_(snapshot_, first.folders_, scanner_, log_, stop_),
        start_(start) {
    try {
      thread_ = std::jthread([this] { Read(); });
      platform::RunElsewhere(thread_);
    } catch (const std::system_error&) {
      // No thread to be had: the first half reads on alone.
    }
  }
  SecondHalf(const SecondHalf&) = delete;
  SecondHalf& operator=(const SecondHalf&) = delete;
  // Stops the second half; the thread is joined as it goes.
  ~SecondHalf() { stop_ = true; }

  // Called by the first half standing at the second's start: whether the
  // second half's guess held and it was joined to the first. Otherwise the
  // first reads on alone.
  bool JoinTo(Interpreter& first) {
    if (!thread_.joinable()) return false;
    // A second half that has not begun yet would only keep the first
    // waiting.
    if ((!started_ && first.reading_ != Reading::kHalvesWaiting) || !Matches(first)) {
      stop_ = true;
      return false;
    }
    thread_.join();
    if (!done_) return false;
    Interpreter& second = reader_;
    for (size_t u = 0; u < second.madeCurrent_.size(); ++u)
      if (second.madeCurrent_[u] && first.units_[u] != snapshot_.Units[u]) return false;
    if (first.scanner_.Spent() + scanner_.Spent() > scanner_.Budget()) return false;
    if (first.song_.Events.Count() + second.song_.Events.Count() > kEventLimit) return false;

    for (size_t u = 0; u < second.madeCurrent_.size(); ++u)
      if (second.madeCurrent_[u]) first.units_[u] = std::move(second.units_[u]);
    first.currentUnit_ = second.currentUnit_;
    first.common_ = second.common_;
    first.repeats_ = std::move(second.repeats_);
    static_cast<SongSettings&>(first.song_) = std::move(static_cast<SongSettings&>(second.song_));
    first.song_.Events.Append(second.song_.Events);
    first.scanner_.Seek(first.scanner_.Text().size());
    first.scanner_.SetLine(scanner_.Line());
    return true;
  }

 private:
  // What the first half must have at the start for the guess to hold, apart
  // from the units.
  bool Matches(const Interpreter& first) const {
    return first.repeats_.empty() && first.scanner_.Line() == snapshot_.Line && first.common_ == snapshot_.Common &&
           static_cast<const SongSettings&>(first.song_) == snapshot_.Settings;
  }

  void Read() {
    started_ = true;
    try {
      scanner_.Seek(start_);
      scanner_.SetLine(snapshot_.Line);
      // The start is a 'U' command: the unit the snapshot had is not used.
      if (scanner_.Next() != 'U') return;
      reader_.Unit('U');
      if (reader_.madeCurrent_ == std::array<bool, kUnitCount>{}) return;
      reader_.InterpretUntil(kNowhere);
      done_ = log_.Lines().empty();
    } catch (...) {
      // Errors, directives and a call to stop leave the second half to the
      // first.
    }
  }

  Snapshot snapshot_;
  Scanner scanner_;
  Log log_;
  Interpreter reader_;
  size_t start_;
  std::atomic<bool> started_ = false;
  std::atomic<bool> stop_ = false;
  bool done_ = false;
  std::jthread thread_;  // last: joined before the rest goes
};

void Interpreter::InterpretAll() {
  const std::string_view text = scanner_.Text();
  // The state the second half starts from is the one where the units begin.
  const size_t units =
      reading_ == Reading::kAlone || text.size() < kHalvesFrom ? text.npos : UnitLine(text, scanner_.Position());
  if (units != text.npos) {
    if (!InterpretUntil(units)) return;
    const size_t middle = UnitLine(text, units + (text.size() - units) / 2);
    if (middle != text.npos && middle != units) {
      SecondHalf second(*this, middle);
      if (!InterpretUntil(middle)) return;
      readInHalves_ = second.JoinTo(*this);
      if (readInHalves_) return;
    }
  }
  Interpret();
}

}  // namespace quavert
