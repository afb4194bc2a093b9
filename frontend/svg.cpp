/*
 * Draws a SongView as an SVG piano roll. LayoutOf sizes the picture first. It counts the song in
 * whole measures, fixes the pixels a clock and a row, and picks how often measures are numbered.
 * It then adds the heights of the title and the legend to find the plot's top. PianoRoll takes
 * that layout and builds the picture as one string, layer over layer: background, title, legend,
 * shaded rows, beat and measure lines, repeated C labels, the loop line, the notes by unit, and
 * last the plot's frame. The legend is laid out twice, once in LayoutOf for its height and again
 * in PianoRoll for where its entries go, at the same width, so the two agree.
 */
#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "midi.h"

namespace frontend {

namespace {

constexpr double kMarginLeft = 48, kMarginRight = 16, kMarginBottom = 12;
constexpr double kTitleHeight = 50;   // the title and the line under it
constexpr double kLegendRow = 20;
constexpr double kNumbersHeight = 18;  // the measure numbers above the plot
constexpr double kBeatWidth = 40;
// The plot's width bounds. A song whose beats at 40 pixels each would fall outside them is
// squeezed or stretched, so a drawn beat can be narrower or wider than kBeatWidth.
constexpr double kShortestPlot = 720, kLongestPlot = 14000;
constexpr double kTallestRows = 520;
// 520 / rows is clamped to these, so the plot grows taller than kTallestRows beyond 104 rows and
// stays shorter below about 37 rows.
constexpr double kLowestRow = 5, kHighestRow = 14;

// Taken in turn by UnitColour, so the 13th unit shares the first's colour.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b",
                                    "#e377c2", "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#ad494a"};

// A number as SVG wants it: a point, at most two decimals.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  // %.2f always prints a point, so removing trailing zeros stops at the point at worst: 12.50
  // becomes 12.5, and 100.00 becomes 100., which the next line trims to 100.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A small negative value such as -0.001 prints as -0.00 and would end as -0.
  return s == "-0" ? "0" : s;
}

// Text escaped for XML; control characters, which XML 1.0 forbids, dropped.
std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // The cast keeps bytes 0x80 and up, even where char is signed, so UTF-8 sequences stay
        // whole; of the bytes below 0x20 only tab passes.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// Characters of a UTF-8 text, for a rough idea of its width.
size_t Characters(std::string_view text) {
  // Counts the bytes that are not continuation bytes (10xxxxxx): "C♯" is 4 bytes but 2 characters.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The legend's entries laid out in rows of the given width: each entry's
// corner, and the height of them all.
struct Legend {
  // The top-left of each entry relative to the legend's own corner, in the order of song.units.
  std::vector<std::pair<double, double>> at;
  double height = 0;
};

// The legend stays within the first 1000 pixels, where a wide picture is
// first seen.
double LegendWidth(double pictureWidth) { return std::min(pictureWidth - 2 * 12, 1000.0); }

Legend LayOutLegend(const SongView& song, double width) {
  Legend legend;
  double x = 0, y = 0;
  for (const ViewUnit& unit : song.units) {
    // The swatch and its gap take 22 pixels, each character of the name 7, and the space after 14;
    // names count at most 24 characters, so a 30-character name gives 22 + 168 + 14 = 204.
    const double entry = 22 + 7.0 * static_cast<double>(std::min<size_t>(Characters(unit.name), 24)) + 14;
    // Wraps before an entry that would overrun, but never before the first of a row, so an entry
    // wider than the whole width still gets a row of its own.
    if (x > 0 && x + entry > width) {
      x = 0;
      y += kLegendRow;
    }
    legend.at.emplace_back(x, y);
    x += entry;
  }
  // y is the last row's top, so one row is added; with no units there is no height.
  legend.height = song.units.empty() ? 0 : y + kLegendRow;
  return legend;
}

constexpr const char* kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

bool BlackKey(int note) {
  // Keeps the pitch class in 0 to 11 for negative notes too: -1 % 12 is -1 in C++, and adding 12
  // gives 11 (B).
  const int pc = ((note % 12) + 12) % 12;
  return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// A note's row: its MIDI note number, so that a pitch beyond MIDI's range
// stands where the MIDI file puts it.
int RoundedPitch(double pitch) { return MidiNoteNumber(pitch); }

std::string Clock(double seconds) {
  // Rounds to whole seconds as minutes:seconds, so 125.6 s shows as 2:06.
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

// Wraps with the modulo, so any index gives a colour.
const char* UnitColour(size_t index) { return kColours[index % std::size(kColours)]; }

RollLayout LayoutOf(const SongView& song) {
  RollLayout layout;
  // A timebase or beat count of 0 or less counts as 1, so later divisions never divide by zero.
  const int32_t timebase = std::max(1, song.timebase);
  layout.measureClocks = timebase * std::max(1, song.beats);
  const int64_t end = std::max<int64_t>(song.end, 1);
  // Rounds up to whole measures, at least one: with timebase 480 and 4 beats a measure is 1920
  // clocks, and an end of 4000 gives 3 measures.
  layout.measures = static_cast<int>(std::max<int64_t>(1, (end + layout.measureClocks - 1) / layout.measureClocks));
  const double clocks = static_cast<double>(layout.measures) * layout.measureClocks;
  // Those 3 measures are 12 beats, 480 pixels, raised to 720; clockWidth then stretches the
  // measures to fill it exactly, 720 / 5760 = 0.125.
  layout.width = std::clamp(clocks / timebase * kBeatWidth, kShortestPlot, kLongestPlot);
  layout.clockWidth = layout.width / clocks;

  int low = 0, high = 0;
  bool any = false;
  for (const ViewUnit& unit : song.units)
    for (const ViewNote& note : unit.notes) {
      const int p = RoundedPitch(note.pitch);
      // The first note sets both bounds; after it they only widen.
      low = any ? std::min(low, p) : p;
      high = any ? std::max(high, p) : p;
      any = true;
    }
  // With no notes the range centres on middle C, note 60.
  if (!any) low = high = 60;
  low -= 2;
  high += 2;
  // Widens by a row below, then one above, until 13 rows show: 58 to 62 becomes 54 to 66.
  while (high - low < 12) {
    --low;
    if (high - low < 12) ++high;
  }
  layout.lowest = low;
  layout.highest = high;
  const int rows = high - low + 1;
  // 13 rows would get 520 / 13 = 40 pixels, clamped to 14; 150 rows would get 3.47, raised to 5.
  layout.rowHeight = std::clamp(kTallestRows / rows, kLowestRow, kHighestRow);
  layout.height = rows * layout.rowHeight;

  // Numbers at least 32 pixels apart: every 1, 2, 4, 5, 10, 20, 25, 50 ... measures.
  const double measureWidth = layout.measureClocks * layout.clockWidth;
  // measureStep starts at 1, so wide measures skip the loop. Otherwise 1, 2, 4 and 5 are tried at
  // each power of ten: with 7-pixel measures, 4 gives 28 pixels and 5 gives 35, so every 5th
  // measure is numbered.
  for (int scale = 1; layout.measureStep * measureWidth < 32; scale *= 10) {
    for (const int step : {1, 2, 4, 5}) {
      layout.measureStep = step * scale;
      if (layout.measureStep * measureWidth >= 32) break;
    }
  }
  layout.left = kMarginLeft;
  layout.pictureWidth = kMarginLeft + layout.width + kMarginRight;
  // The plot's top sits below the title, the legend and the measure numbers, with the legend laid
  // out at the same width PianoRoll uses.
  layout.top = kTitleHeight + LayOutLegend(song, LegendWidth(layout.pictureWidth)).height + kNumbersHeight;
  layout.pictureHeight = layout.top + layout.height + kMarginBottom;
  return layout;
}

std::string PianoRoll(const SongView& song) {
  const RollLayout l = LayoutOf(song);
  std::string svg;
  const auto add = [&svg](const std::string& s) { svg += s; };
  add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(l.pictureWidth) + "\" height=\"" +
      Number(l.pictureHeight) + "\" viewBox=\"0 0 " + Number(l.pictureWidth) + " " + Number(l.pictureHeight) +
      "\" font-family=\"sans-serif\">\n");
  // Gives the picture an opaque white background.
  add("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");

  // The title, and the tempo, metre and length under it.
  const double seconds = song.tempo > 0 ? static_cast<double>(song.end) / std::max(1, song.timebase) * 60 / song.tempo : 0;
  add("<text x=\"12\" y=\"24\" font-size=\"18\" font-weight=\"bold\">" +
      Escape(song.title.empty() ? std::string("(untitled)") : song.title) + "</text>\n");
  // The metre always shows a quarter-note denominator, since the song holds only a beat count.
  add("<text x=\"12\" y=\"42\" font-size=\"12\" fill=\"#555555\">" + Number(song.tempo) + " BPM, " +
      std::to_string(song.beats) + "/4, " + std::to_string(l.measures) + (l.measures == 1 ? " measure, " : " measures, ") +
      Clock(seconds) + "</text>\n");

  // The legend.
  const Legend legend = LayOutLegend(song, LegendWidth(l.pictureWidth));
  for (size_t i = 0; i < song.units.size(); ++i) {
    // Offset by the 12-pixel margin LegendWidth leaves and placed under the title, inside the
    // height LayoutOf reserved.
    const double x = 12 + legend.at[i].first, y = kTitleHeight + legend.at[i].second;
    add("<rect x=\"" + Number(x) + "\" y=\"" + Number(y + 3) + "\" width=\"14\" height=\"12\" fill=\"" + UnitColour(i) +
        "\"/><text x=\"" + Number(x + 20) + "\" y=\"" + Number(y + 14) + "\" font-size=\"12\">" +
        Escape(song.units[i].name) + "</text>\n");
  }

  // Rows: black keys shaded, a line under each C with its name.
  add("<g>\n");
  // From the highest note down, so each row's y matches RollLayout's formula.
  for (int note = l.highest; note >= l.lowest; --note) {
    const double y = l.top + (l.highest - note) * l.rowHeight;
    if (BlackKey(note))
      add("<rect x=\"" + Number(l.left) + "\" y=\"" + Number(y) + "\" width=\"" + Number(l.width) + "\" height=\"" +
          Number(l.rowHeight) + "\" fill=\"#eeeeee\"/>\n");
    if (((note % 12) + 12) % 12 == 0) {
      add("<line x1=\"" + Number(l.left) + "\" y1=\"" + Number(y + l.rowHeight) + "\" x2=\"" + Number(l.left + l.width) +
          "\" y2=\"" + Number(y + l.rowHeight) + "\" stroke=\"#bbbbbb\" stroke-width=\"1\"/>\n");
      // Octaves count from note 0 as C-1, so note 60 reads C4; C is the only name drawn.
      add("<text x=\"" + Number(l.left - 6) + "\" y=\"" + Number(y + l.rowHeight / 2 + 4) +
          "\" font-size=\"11\" text-anchor=\"end\">" + kNoteNames[0] + std::to_string(note / 12 - 1) + "</text>\n");
    }
  }
  add("</g>\n");

  // Beats, then measures with their numbers.
  add("<g>\n");
  const double beatWidth = std::max(1, song.timebase) * l.clockWidth;
  // Beat lines appear only when at least 10 pixels apart, and not on measure starts, where the
  // measure lines stand.
  if (beatWidth >= 10)
    for (int64_t beat = 1; beat < static_cast<int64_t>(l.measures) * std::max(1, song.beats); ++beat)
      if (beat % std::max(1, song.beats) != 0) {
        const double x = l.left + beat * beatWidth;
        add("<line x1=\"" + Number(x) + "\" y1=\"" + Number(l.top) + "\" x2=\"" + Number(x) + "\" y2=\"" +
            Number(l.top + l.height) + "\" stroke=\"#e0e0e0\" stroke-width=\"1\"/>\n");
      }
  const double measureWidth = l.measureClocks * l.clockWidth;
  // Draws every measure line while measures are 4 pixels or wider, else only where numbers stand.
  // The closing line at m == measures is always drawn, and it carries no number.
  const int lineStep = measureWidth >= 4 ? 1 : l.measureStep;
  for (int m = 0; m <= l.measures; ++m) {
    const double x = l.left + m * measureWidth;
    if (m % lineStep == 0 || m == l.measures)
      add("<line x1=\"" + Number(x) + "\" y1=\"" + Number(l.top) + "\" x2=\"" + Number(x) + "\" y2=\"" +
          Number(l.top + l.height) + "\" stroke=\"#999999\" stroke-width=\"1\"/>\n");
    if (m % l.measureStep == 0 && m < l.measures)
      add("<text x=\"" + Number(x + 3) + "\" y=\"" + Number(l.top - 5) + "\" font-size=\"11\" fill=\"#555555\">" +
          std::to_string(m) + "</text>\n");
  }
  add("</g>\n");

  // In a wide roll the names of the Cs again, about every 1200 pixels, at
  // the measure lines, so that a part far from the left still reads.
  const int labelStep = l.measureStep * std::max(1, static_cast<int>(1200 / (l.measureStep * measureWidth)));
  add("<g font-size=\"9\" fill=\"#999999\">\n");
  // labelStep is a multiple of measureStep near 1200 pixels: with 96-pixel measures, 1200 / 96
  // truncates to 12, so labels fall every 12 measures. Labels appear only on plots wider than 1600
  // pixels, and never at measure 0.
  for (int m = labelStep; m < l.measures && l.width > 1600; m += labelStep)
    for (int note = l.highest; note >= l.lowest; --note)
      if (((note % 12) + 12) % 12 == 0)
        add("<text x=\"" + Number(l.left + m * measureWidth + 2) + "\" y=\"" +
            Number(l.top + (l.highest - note + 1) * l.rowHeight - 2) + "\">C" + std::to_string(note / 12 - 1) +
            "</text>\n");
  add("</g>\n");

  // Where the player's loop starts, unless at the start.
  if (song.loop > 0 && song.loop <= static_cast<int64_t>(l.measures) * l.measureClocks) {
    // Drawn only for a loop inside the shown measures, on the same clock scale as the notes.
    const double x = l.left + song.loop * l.clockWidth;
    add("<line x1=\"" + Number(x) + "\" y1=\"" + Number(l.top) + "\" x2=\"" + Number(x) + "\" y2=\"" +
        Number(l.top + l.height) + "\" stroke=\"#333333\" stroke-width=\"2\" stroke-dasharray=\"6,4\"/>\n");
    add("<text x=\"" + Number(x + 4) + "\" y=\"" + Number(l.top + 12) + "\" font-size=\"11\" fill=\"#333333\">loop</text>\n");
  }

  // The notes, a group a unit.
  for (size_t i = 0; i < song.units.size(); ++i) {
    // Colour is set once on the group with the same index as the legend, so each bar inherits it.
    add("<g fill=\"" + std::string(UnitColour(i)) + "\">\n");
    for (const ViewNote& note : song.units[i].notes) {
      const int pitch = RoundedPitch(note.pitch);
      // Skips notes of no length and any pitch outside the rows LayoutOf fixed.
      if (note.length <= 0 || pitch < l.lowest || pitch > l.highest) continue;
      // A note moved before the start by its timing (t) is cut there.
      const int64_t start = std::max(0, note.clock), end = static_cast<int64_t>(note.clock) + note.length;
      // A note ending at or before clock 0 leaves nothing to draw.
      if (end <= start) continue;
      const double x = l.left + static_cast<double>(start) * l.clockWidth;
      const double y = l.top + (l.highest - pitch) * l.rowHeight;
      // Bars are inset half a pixel at the top and are one pixel short, leaving a gap between
      // rows; a very short note is widened to 1 pixel so it still shows.
      add("<rect x=\"" + Number(x) + "\" y=\"" + Number(y + 0.5) + "\" width=\"" +
          Number(std::max(1.0, static_cast<double>(end - start) * l.clockWidth)) + "\" height=\"" +
          Number(l.rowHeight - 1) + "\"/>\n");
    }
    add("</g>\n");
  }
  // The frame is drawn last, so it lies over notes that touch the plot's edges.
  add("<rect x=\"" + Number(l.left) + "\" y=\"" + Number(l.top) + "\" width=\"" + Number(l.width) + "\" height=\"" +
      Number(l.height) + "\" fill=\"none\" stroke=\"#666666\" stroke-width=\"1\"/>\n");
  add("</svg>\n");
  return svg;
}

}  // namespace frontend
