// The event list's order by clock and the byte-level encoders of the
// project stream, tested alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "events.h"
#include "stream.h"
#include "support.h"

using namespace quavert;
using qt::Bytes;
using qt::Hex;

namespace {

// Returns exactly the bytes EncodeVarInt reports writing; five bytes of room suffice because a
// 32-bit value splits into at most five 7-bit groups.
std::string Encoded(int32_t value) {
  uint8_t buffer[5] = {};
  const size_t n = EncodeVarInt(value, buffer);
  return std::string(reinterpret_cast<const char*>(buffer), n);
}

// The file format's reader: up to five 7-bit groups, least significant first.
int32_t Decoded(const std::string& bytes, size_t& used) {
  // The value is built unsigned so that negative values come back through the cast at the end. For
  // -1, the fifth byte 0x0F shifted by 28 fills bits 28 to 31 to make 0xFFFFFFFF, and any higher
  // bits of that byte fall off the top.
  uint32_t v = 0;
  used = 0;
  // Reading stops at the first byte with its high bit clear, or at the end of the string; `used`
  // then counts the bytes consumed, which the round-trip test compares with the encoded length.
  for (int shift = 0; used < bytes.size(); shift += 7) {
    const uint8_t b = static_cast<uint8_t>(bytes[used++]);
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  // Reinterpreting the 32 bits gives back negative values, e.g. 0xFFFFF700 becomes -2304.
  return static_cast<int32_t>(v);
}

// --- order by clock ---

TEST(EventsSort, EmptyListStaysEmpty) {
  EventList list;
  list.SortByClock();
  EXPECT_EQ(list.Count(), 0u);
}

// Stability trace: clocks 10, 0, 10, 5 carry values 1 to 4. Sorted they become (0,2), (5,4),
// (10,1), (10,3), so the two records at clock 10 stay in the order they were added.
TEST(EventsSort, EqualClocksKeepTheirOrderOfAppending) {
  EventList list;
  list.Add(10, 0, kKey, 1);
  list.Add(0, 0, kKey, 2);
  list.Add(10, 0, kKey, 3);
  list.Add(5, 0, kKey, 4);
  list.SortByClock();
  std::vector<std::pair<int32_t, int32_t>> got;
  for (const auto& e : list.Items()) got.emplace_back(e.Clock, e.Value);
  const std::vector<std::pair<int32_t, int32_t>> want = {{0, 2}, {5, 4}, {10, 1}, {10, 3}};
  EXPECT_EQ(got, want);
}

// All four records share clock 7, so after the sort they keep the order they were added in. Unit 3
// stays first although unit 0 is smaller, which shows that neither unit nor kind is used to break
// ties.
TEST(EventsSort, UnitAndKindNeverDecideTheOrder) {
  EventList list;
  list.Add(7, 3, kVelocity, 1);
  list.Add(7, 0, kKey, 2);
  list.Add(7, 49, kOn, 3);
  list.Add(7, 1, kPanTime, 4);
  list.SortByClock();
  ASSERT_EQ(list.Count(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list.Items()[i].Value, static_cast<int32_t>(i + 1));
  EXPECT_EQ(list.Items()[0].Unit, 3);
  EXPECT_EQ(list.Items()[0].Kind, kVelocity);
}

TEST(EventsSort, ClocksFarApartAreOrderedByValue) {
  // A subtraction of the two clocks would overflow for these pairs.
  EventList list;
  list.Add(INT32_MAX, 0, kKey, 1);
  list.Add(INT32_MIN, 0, kKey, 2);
  list.Add(2000000000, 0, kKey, 3);
  list.Add(-2000000000, 0, kKey, 4);
  list.Add(0, 0, kKey, 5);
  list.Add(INT32_MIN, 0, kKey, 6);
  list.SortByClock();
  std::vector<int32_t> values;
  for (const auto& e : list.Items()) values.push_back(e.Value);
  // The two INT32_MIN records keep their order of appending: value 2 comes before value 6.
  EXPECT_EQ(values, (std::vector<int32_t>{2, 6, 4, 5, 3, 1}));
}

TEST(EventsSort, LargeRandomListMatchesAStableReference) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int32_t> small(-50, 200);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> pick(0, 9);
  EventList list;
  std::vector<std::pair<int32_t, int32_t>> reference;  // (clock, order of appending)
  const int32_t n = 30001;
  for (int32_t i = 0; i < n; ++i) {
    // One clock in ten is drawn from the whole int32 range and the rest from a narrow band, so the
    // list holds many equal clocks and a few far-off ones.
    const int32_t clock = pick(rng) == 0 ? any(rng) : small(rng);  // many ties, some far off
    list.Add(clock, static_cast<uint8_t>(i % 50), kKey, i);
    reference.emplace_back(clock, i);
  }
  // The pairs hold (clock, index of appending), so a plain sort breaks ties by index. That makes
  // it a stable reference to compare the list's order against.
  std::sort(reference.begin(), reference.end());
  list.SortByClock();
  ASSERT_EQ(list.Count(), reference.size());
  for (size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(list.Items()[i].Clock, reference[i].first) << "at " << i;
    ASSERT_EQ(list.Items()[i].Value, reference[i].second) << "at " << i;
    // Checking Unit as well as Value confirms that whole records moved together and not just their
    // clocks.
    ASSERT_EQ(list.Items()[i].Unit, reference[i].second % 50) << "at " << i;
  }
}

TEST(EventsSort, EveryNumberOfDigitPasses) {
  // Clock ranges that leave one, two or three digits to sort, and a list
  // sorted already; each against a stable reference.
  struct Range {
    int32_t low, high;
    bool ascending;
  };
  // {5, 5} gives every record the same clock; the range marked ascending feeds clocks low, low+1,
  // … so the list starts out already sorted.
  const std::vector<Range> ranges = {{0, 1999, false},      {-1000, 1000, false}, {0, 4000000, false},
                                     {INT32_MIN, INT32_MAX, false}, {0, 100000, true}, {5, 5, false}};
  std::mt19937 rng(7);
  for (const Range& r : ranges) {
    SCOPED_TRACE(std::to_string(r.low) + ".." + std::to_string(r.high));
    std::uniform_int_distribution<int32_t> clockOf(r.low, r.high);
    std::vector<Event> reference;
    EventList list;
    for (int32_t i = 0; i < 5000; ++i) {
      const int32_t clock = r.ascending ? r.low + i : clockOf(rng);
      list.Add(clock, 0, kKey, i);
      // The reference copies each Event exactly as the list stores it, so the comparison below
      // covers the list's own record fields.
      reference.push_back(list.Items().back());
    }
    // The reference orders by Clock alone with a stable sort, which is exactly the order
    // SortByClock must produce.
    std::stable_sort(reference.begin(), reference.end(),
                     [](const Event& a, const Event& b) { return a.Clock < b.Clock; });
    list.SortByClock();
    ASSERT_EQ(list.Count(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
      ASSERT_EQ(list.Items()[i].Clock, reference[i].Clock) << "at " << i;
      ASSERT_EQ(list.Items()[i].Value, reference[i].Value) << "at " << i;
    }
  }
}

// --- variable-length integers ---

TEST(EventsVarInt, BoundariesOfEachLength) {
  struct Case {
    int32_t value;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {0, Bytes({0x00})},
      {1, Bytes({0x01})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {480, Bytes({0xE0, 0x03})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
      {2097151, Bytes({0xFF, 0xFF, 0x7F})},
      {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
      {268435455, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
      // beyond four groups: a fifth byte carries the top four bits
      {268435456, Bytes({0x80, 0x80, 0x80, 0x80, 0x01})},
      {INT32_MAX, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
      // negative values are taken as unsigned 32 bits
      {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
      {-2304, Bytes({0x80, 0xEE, 0xFF, 0xFF, 0x0F})},  // 0xFFFFF700
      {INT32_MIN, Bytes({0x80, 0x80, 0x80, 0x80, 0x08})},
  };
  // Trace for 480 (0x1E0): the low 7 bits 0x60 plus the continuation bit give 0xE0, then 480>>7 =
  // 3 gives the final byte 0x03.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Hex(Encoded(c.value)), Hex(c.bytes));
  }
}

TEST(EventsVarInt, EveryValueRoundTrips) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  std::vector<int32_t> values = {0, 1, -1, 127, 128, 16383, 16384, 268435455, 268435456,
                                 INT32_MAX, INT32_MIN, -10, -20};
  for (int i = 0; i < 2000; ++i) values.push_back(any(rng));
  for (int32_t v : values) {
    SCOPED_TRACE(v);
    const std::string bytes = Encoded(v);
    ASSERT_GE(bytes.size(), 1u);
    ASSERT_LE(bytes.size(), 5u);
    // Every byte except the last carries the continuation bit, and the last one does not, so a
    // reader knows where the value ends.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) EXPECT_NE(bytes[i] & 0x80, 0);
    EXPECT_EQ(bytes.back() & 0x80, 0);
    size_t used = 0;
    EXPECT_EQ(Decoded(bytes, used), v);
    EXPECT_EQ(used, bytes.size());
  }
}

// --- the project stream ---

// --- a stream bounded in front of a sink ---

struct Collect final : ByteSink {
  // Records the bytes and the size of each Put, so tests can check the order of the bytes and how
  // large each handoff to the sink was.
  std::string bytes;
  std::vector<size_t> puts;
  void Put(const char* data, size_t size) override {
    bytes.append(data, size);
    puts.push_back(size);
  }
};

TEST(EventsStream, BoundedStreamHandsItsBytesOnInOrder) {
  Collect sink;
  // The stream buffers up to 64 bytes in front of the sink, which the Size check below holds it to
  // after each write.
  ByteStream s(sink, 64);
  std::string expected;
  for (int i = 0; i < 100; ++i) {
    const std::string piece(static_cast<size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
    s.Write(piece);
    expected += piece;
    EXPECT_LE(s.Size(), 64u);
  }
  const std::string large(1000, 'L');  // larger than the buffer: passed on whole
  s.Write(large);
  expected += large;
  s.WriteInt(0x01020304, 4);
  expected += Bytes({4, 3, 2, 1});
  // Room(16) asks for at least 16 writable bytes, but Claim(10) commits only the 10 filled, so
  // just those reach the sink.
  uint8_t* room = s.Room(16);
  std::memcpy(room, "0123456789", 10);
  s.Claim(10);
  expected += "0123456789";
  s.Flush();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_EQ(sink.bytes, expected);
  // Each handoff is at most the buffer size, except the single 1000-byte write that was passed on
  // whole.
  for (const size_t put : sink.puts) EXPECT_TRUE(put <= 64 || put == large.size()) << put;
  s.Flush();  // nothing left: no empty put
  EXPECT_EQ(sink.bytes, expected);
  // A second Flush with nothing buffered must not add a zero-length put.
  EXPECT_NE(sink.puts.back(), 0u);
}

TEST(EventsStream, GrowableStreamKeepsEverything) {
  ByteStream s;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    // Two little-endian bytes per value: 300 becomes 0x2C, 0x01.
    s.WriteInt(i, 2);
    expected += Bytes({i & 0xFF, (i >> 8) & 0xFF});
  }
  uint8_t* room = s.Room(3);
  room[0] = 'x', room[1] = 'y', room[2] = 'z';
  s.Claim(3);
  expected += "xyz";
  EXPECT_EQ(Hex(s.Bytes()), Hex(expected));
}

TEST(EventsStream, WriteIntWritesTheLowBytesLittleEndian) {
  struct Case {
    int32_t value;
    int32_t size;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {0x12345678, 1, Bytes({0x78})},
      {0x12345678, 2, Bytes({0x78, 0x56})},
      {0x12345678, 3, Bytes({0x78, 0x56, 0x34})},
      {0x12345678, 4, Bytes({0x78, 0x56, 0x34, 0x12})},
      {-2, 2, Bytes({0xFE, 0xFF})},
      {-1, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {914, 4, Bytes({0x92, 0x03, 0x00, 0x00})},
      {480, 2, Bytes({0xE0, 0x01})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " size " + std::to_string(c.size));
    ByteStream s;
    s.WriteInt(c.value, c.size);
    EXPECT_EQ(Hex(s.Bytes()), Hex(c.bytes));
  }
}

TEST(EventsStream, ChunkHeaderIsTagThenSize) {
  ByteStream s;
  // Each header is the 8-byte tag followed by the size as four little-endian bytes, so a size of
  // 15 is written as 0F 00 00 00.
  s.WriteChunkHeader("MasterV5", 15);
  s.WriteChunkHeader("Event V5", 0);
  EXPECT_EQ(Hex(s.Bytes()), Hex("MasterV5" + Bytes({15, 0, 0, 0}) + "Event V5" + Bytes({0, 0, 0, 0})));
}

TEST(EventsStream, EventEncodesClockUnitKindValue) {
  struct Case {
    int32_t delta;
    uint8_t unit;
    uint8_t kind;
    int32_t value;
    std::string bytes;
  };
  // Bytes are the delta varint, the unit byte, the kind byte, then the value varint. Key 22272
  // encodes as 0x80, 0xAE, 0x01: low group 0, then 174 (0xAE with the continuation bit), then 1.
  // The negative delta and value each take five bytes, 12 bytes in all.
  const std::vector<Case> cases = {
      {0, 0, kKey, 22272, Bytes({0x00, 0x00, 0x02, 0x80, 0xAE, 0x01})},
      {0, 0, kOn, 384, Bytes({0x00, 0x00, 0x01, 0x80, 0x03})},
      {0, 0, kVelocity, 100, Bytes({0x00, 0x00, 0x04, 0x64})},
      {480, 49, kVolume, 127, Bytes({0xE0, 0x03, 0x31, 0x05, 0x7F})},
      {-10, 3, kPanTime, -20,
       Bytes({0xF6, 0xFF, 0xFF, 0xFF, 0x0F, 0x03, 0x0F, 0xEC, 0xFF, 0xFF, 0xFF, 0x0F})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    uint8_t buffer[kMaxEventBytes];
    // EncodeEvent returns the position one past the last byte written, so end - buffer is the
    // encoded length.
    const uint8_t* end = EncodeEvent(buffer, c.delta, c.unit, c.kind, c.value);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(end - buffer))), Hex(c.bytes));
  }
}

TEST(EventsStream, NameFieldIsSixteenBytes) {
  struct Case {
    std::string name;
    std::string field;
  };
  const std::string zeros(16, '\0');
  const std::vector<Case> cases = {
      {"", zeros},
      {"abc", "abc" + std::string(13, '\0')},
      {"0123456789ABCDEF", "0123456789ABCDEF"},      // exactly 16: no terminator
      {"0123456789ABCDEFGHIJ", "0123456789ABCDEF"},  // cut at byte 16
      // a double-byte character across the cut loses its second byte
      {"0123456789ABCDE\x82\xA0", "0123456789ABCDE\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.name));
    ByteStream s;
    s.WriteNameField(c.name);
    // The field is always 16 bytes. Short names are padded with zero bytes, and long ones are cut
    // at byte 16 with no terminator.
    ASSERT_EQ(s.Size(), 16u);
    EXPECT_EQ(Hex(s.Bytes()), Hex(c.field));
  }
}

}  // namespace
