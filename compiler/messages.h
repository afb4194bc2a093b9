// Every text the library writes into its log: its Japanese text, stored as
// code page 932 bytes, and its English text. The readable form of the
// Japanese stands in the comment above each. Both take the same arguments.
// To add one: convert the UTF-8 text with `iconv -f UTF-8 -t CP932` and
// escape its bytes.
#pragma once

namespace quavert {

// A message in the two languages of the log: two pointers, passed by value
// (the last named parameter before a printf-style "..." may be no reference).
struct Message {
  const char* Japanese;
  const char* English;
};

}  // namespace quavert

namespace quavert::msg {

// banner, second line:   quavert Ver.%s
inline constexpr Message BannerVersion = {"  quavert Ver.%s",
    "  quavert Ver.%s"};
// banner, third line:   MML to pxtone Collage compiler
inline constexpr Message BannerCredit = {"  MML to pxtone Collage compiler",
    "  MML to pxtone Collage compiler"};

// hint with the line number: [ヒント] %s (%d行目)
inline constexpr Message HintWithLine = {"[\x83q\x83\x93\x83g] %s (%d\x8Ds\x96\xDA)",
    "[hint] %s (line %d)"};
// hint without a line number: [ヒント] %s
inline constexpr Message HintNoLine = {"[\x83q\x83\x93\x83g] %s",
    "[hint] %s"};
// error raised while reading the source: [エラー] %s (%d行目)
inline constexpr Message ErrorWithLine = {"[\x83G\x83\x89\x81[] %s (%d\x8Ds\x96\xDA)",
    "[error] %s (line %d)"};
// the project file was saved: %s に出力しました。
inline constexpr Message OutputWritten = {"%s \x82\xC9\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "Wrote %s."};
// the project file could not be saved: %s に出力できません。
inline constexpr Message OutputFailed = {"%s \x82\xC9\x8Fo\x97\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "Cannot write %s: check that its folder exists and may be written."};
// elapsed time of a compile: コンパイルが%.2f秒で完了しました。
inline constexpr Message ElapsedTime = {"\x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xAA%.2f\x95" "b\x82\xC5\x8A\xAE\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "Compiled in %.2f seconds."};
// configured voice folder missing: 音色パス "%s" が見つかりません。この設定はスキップされます。
inline constexpr Message VoiceFolderMissing = {"\x89\xB9\x90" "F\x83p\x83X \"%s\" \x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\x82\xB1\x82\xCC\x90\xDD\x92\xE8\x82\xCD\x83X\x83L\x83" "b\x83v\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81" "B",
    "Voice folder \"%s\" does not exist; it is skipped. Correct or remove it in quavert.ini or QUAVERT_VOICE_PATH."};
// too many events: イベント数が上限の%d個を超えました。
inline constexpr Message EventLimit = {"\x83" "C\x83x\x83\x93\x83g\x90\x94\x82\xAA\x8F\xE3\x8C\xC0\x82\xCC%d\x8C\xC2\x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "More than %d events: the project format holds no more. Shorten the song or its repeats."};
// hints and echoes cut off after too many: ヒントとエコーが多すぎるため、以降は省略します。
inline constexpr Message LogFlooded = {"\x83q\x83\x93\x83g\x82\xC6\x83G\x83R\x81[\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81" "A\x88\xC8\x8D~\x82\xCD\x8F\xC8\x97\xAA\x82\xB5\x82\xDC\x82\xB7\x81" "B",
    "Too many hints and echoes: the rest are left out."};
// too many source bytes read (repeats): 繰り返しの展開が上限の%d文字を超えました。
inline constexpr Message ExpansionLimit = {"\x8CJ\x82\xE8\x95\xD4\x82\xB5\x82\xCC\x93W\x8AJ\x82\xAA\x8F\xE3\x8C\xC0\x82\xCC%d\x95\xB6\x8E\x9A\x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "Repeats read more than %d characters: lower their counts."};
// stray list of numbers: "%d" から始まる数列がありますが、ここでは意味を持たないのでスキップします。
inline constexpr Message StrayNumberList = {"\"%d\" \x82\xA9\x82\xE7\x8En\x82\xDC\x82\xE9\x90\x94\x97\xF1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x82\xAA\x81" "A\x82\xB1\x82\xB1\x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xF0\x8E\x9D\x82\xBD\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x83X\x83L\x83" "b\x83v\x82\xB5\x82\xDC\x82\xB7\x81" "B",
    "List of numbers starting with \"%d\" means nothing here: it is skipped. Remove it or the blank before it."};
// stray number: 突然の "%d" です。
inline constexpr Message StrayNumber = {"\x93\xCB\x91R\x82\xCC \"%d\" \x82\xC5\x82\xB7\x81" "B",
    "Number \"%d\" means nothing here: remove it or the blank before it."};
// double-byte character skipped: "%s" をスキップします。
inline constexpr Message SkipDoubleByte = {"\"%s\" \x82\xF0\x83X\x83L\x83" "b\x83v\x82\xB5\x82\xDC\x82\xB7\x81" "B",
    "\"%s\" is skipped: write it inside a comment."};
// byte without meaning: "%s" を解釈できません。
inline constexpr Message CannotInterpret = {"\"%s\" \x82\xF0\x89\xF0\x8E\xDF\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "\"%s\" means nothing here: remove it or fix its command."};
// multi-line comment left open: 複数行コメントのネストがまだ残っています。
inline constexpr Message CommentNotClosed = {"\x95\xA1\x90\x94\x8Ds\x83R\x83\x81\x83\x93\x83g\x82\xCC\x83l\x83X\x83g\x82\xAA\x82\xDC\x82\xBE\x8E" "c\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B",
    "A /* comment is still open at the end of the text: close it with */."};
// value is not an integer: 「%s」は整数ではありません。
inline constexpr Message InvalidInteger = {"\x81u%s\x81v\x82\xCD\x90\xAE\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "\"%s\" is not an integer."};
// value is not a real number: 「%s」は実数ではありません。
inline constexpr Message InvalidFloat = {"\x81u%s\x81v\x82\xCD\x8E\xC0\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "\"%s\" is not a number."};
// integer outside its range: %d～%d の範囲で指定してください。
inline constexpr Message IntegerOutOfRange = {"%d\x81`%d \x82\xCC\x94\xCD\x88\xCD\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B",
    "Give a value from %d to %d."};
// real number outside its range: %.f～%.f の範囲で指定してください。
inline constexpr Message FloatOutOfRange = {"%.f\x81`%.f \x82\xCC\x94\xCD\x88\xCD\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B",
    "Give a value from %.f to %.f."};
// unit number too large: 登録できるユニットは%d個までです。
inline constexpr Message UnitLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x83\x86\x83j\x83" "b\x83g\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "Units are numbered below %d: use a smaller unit number."};
// slur open at the end of the source: ユニット[%d]のスラーが終了していません。
inline constexpr Message SlurNotClosed = {"\x83\x86\x83j\x83" "b\x83g[%d]\x82\xCC\x83X\x83\x89\x81[\x82\xAA\x8FI\x97\xB9\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "The slur of unit %d is not ended: end it with a note without &."};
// t with an interval below 1: tコマンドの間隔指定は1以上を指定する必要があります。
inline constexpr Message TimingInterval = {"t\x83R\x83}\x83\x93\x83h\x82\xCC\x8A\xD4\x8Au\x8Ew\x92\xE8\x82\xCD" "1\x88\xC8\x8F\xE3\x82\xF0\x8Ew\x92\xE8\x82\xB7\x82\xE9\x95K\x97v\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81" "B",
    "The interval of t must be 1 or more."};
// T with too many values: Tコマンドで指定できる引数は1～3個です。
inline constexpr Message PositionArgs = {"T\x83R\x83}\x83\x93\x83h\x82\xC5\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xE9\x88\xF8\x90\x94\x82\xCD" "1\x81`3\x8C\xC2\x82\xC5\x82\xB7\x81" "B",
    "T takes 1 to 3 values: measure, beat, clock."};
// ninth nested repeat: 繰り返しネストが上限を超えています。
inline constexpr Message RepeatTooDeep = {"\x8CJ\x82\xE8\x95\xD4\x82\xB5\x83l\x83X\x83g\x82\xAA\x8F\xE3\x8C\xC0\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B",
    "Repeats are nested too deep: at most 8 may be open."};
// : outside a repeat: 繰り返し外なので抜けられません。
inline constexpr Message RepeatBreakOutside = {"\x8CJ\x82\xE8\x95\xD4\x82\xB5\x8AO\x82\xC8\x82\xCC\x82\xC5\x94\xB2\x82\xAF\x82\xE7\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "\":\" stands outside a repeat: it can only leave one."};
// ] without an open repeat: 繰り返しネストがもうありません。
inline constexpr Message RepeatNotOpen = {"\x8CJ\x82\xE8\x95\xD4\x82\xB5\x83l\x83X\x83g\x82\xAA\x82\xE0\x82\xA4\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "\"]\" closes no repeat: add its \"[\" or remove it."};
// directive name not known: #%s は、このバージョン (%s) では定義されていません。
inline constexpr Message UnknownDirective = {"#%s \x82\xCD\x81" "A\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93 (%s) \x82\xC5\x82\xCD\x92\xE8\x8B`\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "#%s is not a directive of this version (%s): check its spelling."};
// too many delays: 登録できるディレイは%d個までです。
inline constexpr Message DelayLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x83" "f\x83" "B\x83\x8C\x83" "C\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "At most %d delays: remove a #delay-add."};
// too many overdrives: 登録できるオーバードライブは%d個までです。
inline constexpr Message OverdriveLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x83I\x81[\x83o\x81[\x83h\x83\x89\x83" "C\x83u\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "At most %d overdrives: remove an #overdrive-add."};
// voice name number too large: 登録できる音色名は%d個までです。
inline constexpr Message VoiceNameLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x89\xB9\x90" "F\x96\xBC\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "At most %d voice names: the rest are ignored."};
// unit name number too large: 登録できるユニット名は%d個までです。
inline constexpr Message UnitNameLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x83\x86\x83j\x83" "b\x83g\x96\xBC\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "At most %d unit names: the rest are ignored."};
// voice number too large: 登録できる音色は%d個までです。
inline constexpr Message VoiceLimit = {"\x93o\x98^\x82\xC5\x82\xAB\x82\xE9\x89\xB9\x90" "F\x82\xCD%d\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81" "B",
    "Voices are numbered below %d: use a smaller voice number."};
// voice file not found: %s が見つかりません。
inline constexpr Message FileNotFound = {"%s \x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "Voice file %s not found: check its name and the voice folders."};
// negative table number: List index (%d) out of bounds
inline constexpr Message ListIndex = {"List index (%d) out of bounds",
    "List index (%d) out of bounds"};
// PTNOISE version too new: このバージョンのPTNOISEには対応していません。
inline constexpr Message PtnoiseVersion = {"\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCCPTNOISE\x82\xC9\x82\xCD\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "This PTNOISE file is of a version too new to embed."};
// WAVE file not supported: このWAVEには対応していません。
inline constexpr Message WaveUnsupported = {"\x82\xB1\x82\xCCWAVE\x82\xC9\x82\xCD\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "This WAVE file cannot be embedded: it must be PCM, 8 or 16 bits, mono or stereo."};
// voice file cannot be read: %s を読み込めません。
inline constexpr Message VoiceUnreadable = {"%s \x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "Voice file %s cannot be read."};
// voice file of no known kind: %s は対応していない音色ファイルです。
inline constexpr Message VoiceUnsupported = {"%s \x82\xCD\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x89\xB9\x90" "F\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xB7\x81" "B",
    "%s is no voice file that can be embedded (pxtone voice or noise, WAVE or Ogg Vorbis)."};
// a character that code page 932 lacks, in a value for the project: 「%s」はコードページ932にないため「?」として書き込みます。
inline constexpr Message NotInCp932 = {"\x81u%s\x81v\x82\xCD\x83R\x81[\x83h\x83y\x81[\x83W" "932\x82\xC9\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81u?\x81v\x82\xC6\x82\xB5\x82\xC4\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB7\x81" "B",
    "\"%s\" is not in code page 932: it is written as \"?\"."};
}  // namespace quavert::msg
