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

}  // namespace frontend::msg
