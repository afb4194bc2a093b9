// Every text of the console program, stored as code page 932 bytes.
// The readable form stands in the comment above each text.
// To add one: convert the UTF-8 text with `iconv -f UTF-8 -t CP932` and escape its bytes.
#pragma once

namespace frontend::msg {

// usage, first line: [使い方]
inline constexpr char UsageTitle[] = "[\x8Eg\x82\xA2\x95\xFB]";
// usage, second line:   quavert [-s] (MMLファイル名)
inline constexpr char UsageCommand[] = "  quavert [-s] (MML\x83t\x83@\x83" "C\x83\x8B\x96\xBC)";
// usage, third line:   -s: エラーがある場合に、キー入力を待ちます。
inline constexpr char UsageWait[] = "  -s: \x83G\x83\x89\x81[\x82\xAA\x82\xA0\x82\xE9\x8F\xEA\x8D\x87\x82\xC9\x81" "A\x83L\x81[\x93\xFC\x97\xCD\x82\xF0\x91\xD2\x82\xBF\x82\xDC\x82\xB7\x81" "B";
// unknown option letter: オプション -%s は存在しません。
inline constexpr char UnknownOption[] = "\x83I\x83v\x83V\x83\x87\x83\x93 -%s \x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// wait after a failed compile: 終了するには Enter キーを決定してください。
inline constexpr char PressEnter[] = "\x8FI\x97\xB9\x82\xB7\x82\xE9\x82\xC9\x82\xCD Enter \x83L\x81[\x82\xF0\x8C\x88\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";
// front end error prefix: [エラー] 
inline constexpr char ErrorPrefix[] = "[\x83G\x83\x89\x81[] ";
// source file cannot be opened: ファイル %s は開けません
inline constexpr char CannotOpenFile[] = "\x83t\x83@\x83" "C\x83\x8B %s \x82\xCD\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1";

// usage, one line an option: 
//   -h, --help: この使い方を表示して終了します。
inline constexpr char UsageHelp[] = "  -h, --help: \x82\xB1\x82\xCC\x8Eg\x82\xA2\x95\xFB\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xC4\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81" "B";
//   --version: バージョンを表示して終了します。
inline constexpr char UsageVersion[] = "  --version: \x83o\x81[\x83W\x83\x87\x83\x93\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xC4\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81" "B";
//   --encoding=auto|utf-8|cp932: MMLファイルとその名前の文字コードです (既定は auto: UTF-8 かどうかを内容で判定します)。
inline constexpr char UsageEncoding[] = "  --encoding=auto|utf-8|cp932: MML\x83t\x83@\x83" "C\x83\x8B\x82\xC6\x82\xBB\x82\xCC\x96\xBC\x91O\x82\xCC\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xC5\x82\xB7 (\x8A\xF9\x92\xE8\x82\xCD auto: UTF-8 \x82\xA9\x82\xC7\x82\xA4\x82\xA9\x82\xF0\x93\xE0\x97" "e\x82\xC5\x94\xBB\x92\xE8\x82\xB5\x82\xDC\x82\xB7)\x81" "B";
//   --log-encoding=utf-8|cp932: 表示の文字コードです (既定はロケールに従います)。
inline constexpr char UsageLogEncoding[] = "  --log-encoding=utf-8|cp932: \x95\x5C\x8E\xA6\x82\xCC\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xC5\x82\xB7 (\x8A\xF9\x92\xE8\x82\xCD\x83\x8D\x83P\x81[\x83\x8B\x82\xC9\x8F]\x82\xA2\x82\xDC\x82\xB7)\x81" "B";

// --version, first line: quavert %s
inline constexpr char VersionProgram[] = "quavert %s";
// --version, second line: quavertc %s
inline constexpr char VersionLibrary[] = "quavertc %s";

// option given without its value: オプション %s には値が必要です。
inline constexpr char OptionNeedsValue[] = "\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD\x92l\x82\xAA\x95K\x97v\x82\xC5\x82\xB7\x81" "B";
// option given a value it does not take: オプション %s に "%s" は指定できません (%s)。
inline constexpr char OptionBadValue[] = "\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9 \"%s\" \x82\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 (%s)\x81" "B";
// value given to an option without one: オプション %s は値を取りません。
inline constexpr char OptionTakesNoValue[] = "\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xCD\x92l\x82\xF0\x8E\xE6\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B";

// source or name in UTF-8 with a character code page 932 lacks:
// 文字 U+%04X はコードページ932にないため、変換できません。
inline constexpr char NotInCp932[] = "\x95\xB6\x8E\x9A U+%04X \x82\xCD\x83R\x81[\x83h\x83y\x81[\x83W932\x82\xC9\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81" "A\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// source or name read as UTF-8 with a byte that is not: バイト \x%02X はUTF-8として正しくありません。
inline constexpr char NotUtf8[] = "\x83o\x83" "C\x83g \\x%02X \x82\xCDUTF-8\x82\xC6\x82\xB5\x82\xC4\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// where in the source: " (%d行目)"
inline constexpr char AtLine[] = " (%d\x8Ds\x96\xDA)";
// before the error of a file name: ファイル名の
inline constexpr char InFileName[] = "\x83t\x83@\x83" "C\x83\x8B\x96\xBC\x82\xCC";

}  // namespace frontend::msg
