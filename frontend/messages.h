// Every text of the console program: the Japanese as code page 932 bytes,
// its readable form in the comment above, and the English beside it.
// To add one: convert the UTF-8 text with `iconv -f UTF-8 -t CP932` and escape its bytes.
#pragma once

namespace frontend {

// One message in both languages.
struct Message {
  const char* ja;  // code page 932
  const char* en;  // ASCII
};

}  // namespace frontend

namespace frontend::msg {

// usage, first line: [使い方]
inline constexpr Message UsageTitle = {"[\x8Eg\x82\xA2\x95\xFB]", "Usage:"};
// usage, second line:   quavert [-s] (MMLファイル名)
inline constexpr Message UsageCommand = {"  quavert [-s] (MML\x83t\x83@\x83" "C\x83\x8B\x96\xBC)", "  quavert [options] FILE.mml ..."};
// usage: -s:   -s: エラーがある場合に、キー入力を待ちます。
inline constexpr Message UsageWait = {"  -s: \x83G\x83\x89\x81[\x82\xAA\x82\xA0\x82\xE9\x8F\xEA\x8D\x87\x82\xC9\x81" "A\x83L\x81[\x93\xFC\x97\xCD\x82\xF0\x91\xD2\x82\xBF\x82\xDC\x82\xB7\x81" "B", "  -s: after an error, wait for Enter before ending."};
// usage: --help:   -h, --help: この使い方を表示して終了します。
inline constexpr Message UsageHelp = {"  -h, --help: \x82\xB1\x82\xCC\x8Eg\x82\xA2\x95\xFB\x82\xF0\x95\\\x8E\xA6\x82\xB5\x82\xC4\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  -h, --help: print this usage and end."};
// usage: --version:   --version: バージョンを表示して終了します。
inline constexpr Message UsageVersion = {"  --version: \x83o\x81[\x83W\x83\x87\x83\x93\x82\xF0\x95\\\x8E\xA6\x82\xB5\x82\xC4\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  --version: print the versions and end."};
// usage: --encoding:   --encoding=auto|utf-8|cp932: MMLファイルの文字コードです (既定は auto: UTF-8 かどうかを内容で判定します)。
inline constexpr Message UsageEncoding = {"  --encoding=auto|utf-8|cp932: MML\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xC5\x82\xB7 (\x8A\xF9\x92\xE8\x82\xCD auto: UTF-8 \x82\xA9\x82\xC7\x82\xA4\x82\xA9\x82\xF0\x93\xE0\x97" "e\x82\xC5\x94\xBB\x92\xE8\x82\xB5\x82\xDC\x82\xB7)\x81" "B", "  --encoding=auto|utf-8|cp932: the encoding of the MML file (auto, the default, tells UTF-8 by the content)."};
// usage: --log-encoding:   --log-encoding=utf-8|cp932: 表示の文字コードです (既定はロケールに従います)。
inline constexpr Message UsageLogEncoding = {"  --log-encoding=utf-8|cp932: \x95\\\x8E\xA6\x82\xCC\x95\xB6\x8E\x9A\x83R\x81[\x83h\x82\xC5\x82\xB7 (\x8A\xF9\x92\xE8\x82\xCD\x83\x8D\x83P\x81[\x83\x8B\x82\xC9\x8F]\x82\xA2\x82\xDC\x82\xB7)\x81" "B", "  --log-encoding=utf-8|cp932: the encoding of what is printed (by default as the locale says)."};
// usage: --log-format:   --log-format=classic|editor: classic は従来のログ、editor はエラーとヒントを標準エラーに ファイル:行:桁: の形で出します。
inline constexpr Message UsageLogFormat = {"  --log-format=classic|editor: classic \x82\xCD\x8F]\x97\x88\x82\xCC\x83\x8D\x83O\x81" "Aeditor \x82\xCD\x83G\x83\x89\x81[\x82\xC6\x83q\x83\x93\x83g\x82\xF0\x95W\x8F\x80\x83G\x83\x89\x81[\x82\xC9 \x83t\x83@\x83" "C\x83\x8B:\x8Ds:\x8C\x85: \x82\xCC\x8C`\x82\xC5\x8Fo\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  --log-format=classic|editor: classic prints the log as it always was; editor prints errors and hints to standard error as FILE:LINE:COLUMN:."};
// usage: --lang:   --lang=ja|en: editor 形式のメッセージの言語です (既定はロケールに従います)。
inline constexpr Message UsageLang = {"  --lang=ja|en: editor \x8C`\x8E\xAE\x82\xCC\x83\x81\x83" "b\x83Z\x81[\x83W\x82\xCC\x8C\xBE\x8C\xEA\x82\xC5\x82\xB7 (\x8A\xF9\x92\xE8\x82\xCD\x83\x8D\x83P\x81[\x83\x8B\x82\xC9\x8F]\x82\xA2\x82\xDC\x82\xB7)\x81" "B", "  --lang=ja|en: the language of the editor form's messages (by default as the locale says)."};
// usage: --strict:   --strict: ヒントもエラーとして扱い、何も書き出しません。
inline constexpr Message UsageStrict = {"  --strict: \x83q\x83\x93\x83g\x82\xE0\x83G\x83\x89\x81[\x82\xC6\x82\xB5\x82\xC4\x88\xB5\x82\xA2\x81" "A\x89\xBD\x82\xE0\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B", "  --strict: treat hints as errors; nothing is written."};
// usage: -o:   -o FILE: プロジェクトファイルの名前です (MMLファイル1つのとき)。
inline constexpr Message UsageOutput = {"  -o FILE: \x83v\x83\x8D\x83W\x83" "F\x83N\x83g\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x96\xBC\x91O\x82\xC5\x82\xB7 (MML\x83t\x83@\x83" "C\x83\x8B" "1\x82\xC2\x82\xCC\x82\xC6\x82\xAB)\x81" "B", "  -o FILE: the project file's name (one MML file only)."};
// usage: --wav:   --wav OUT.wav: コンパイルした曲を WAVE ファイルに書き出します (- は標準出力)。
inline constexpr Message UsageWave = {"  --wav OUT.wav: \x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xB5\x82\xBD\x8B\xC8\x82\xF0 WAVE \x83t\x83@\x83" "C\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB7 (- \x82\xCD\x95W\x8F\x80\x8Fo\x97\xCD)\x81" "B", "  --wav OUT.wav: render the compiled song to a WAVE file (- for standard output)."};
// usage: --play:   --play: コンパイルした曲を再生します (Ctrl-C で止まります)。
inline constexpr Message UsagePlay = {"  --play: \x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xB5\x82\xBD\x8B\xC8\x82\xF0\x8D\xC4\x90\xB6\x82\xB5\x82\xDC\x82\xB7 (Ctrl-C \x82\xC5\x8E~\x82\xDC\x82\xE8\x82\xDC\x82\xB7)\x81" "B", "  --play: play the compiled song (Ctrl-C stops it)."};
// usage: --watch:   --watch: 保存されるたびにコンパイルし直します (--play では再生したまま差し替えます)。
inline constexpr Message UsageWatch = {"  --watch: \x95\xDB\x91\xB6\x82\xB3\x82\xEA\x82\xE9\x82\xBD\x82\xD1\x82\xC9\x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xB5\x92\xBC\x82\xB5\x82\xDC\x82\xB7 (--play \x82\xC5\x82\xCD\x8D\xC4\x90\xB6\x82\xB5\x82\xBD\x82\xDC\x82\xDC\x8D\xB7\x82\xB5\x91\xD6\x82\xA6\x82\xDC\x82\xB7)\x81" "B", "  --watch: compile again on every save (with --play the new version takes over as it plays)."};
// usage: --from:   --from POS: 小節番号か 行:桁 の音符から鳴らします。
inline constexpr Message UsageFrom = {"  --from POS: \x8F\xAC\x90\xDF\x94\xD4\x8D\x86\x82\xA9 \x8Ds:\x8C\x85 \x82\xCC\x89\xB9\x95\x84\x82\xA9\x82\xE7\x96\xC2\x82\xE7\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  --from POS: start at a measure number, or at the note at LINE:COLUMN."};
// usage: --to:   --to POS: 小節番号か 行:桁 の音符の前で止めます。
inline constexpr Message UsageTo = {"  --to POS: \x8F\xAC\x90\xDF\x94\xD4\x8D\x86\x82\xA9 \x8Ds:\x8C\x85 \x82\xCC\x89\xB9\x95\x84\x82\xCC\x91O\x82\xC5\x8E~\x82\xDF\x82\xDC\x82\xB7\x81" "B", "  --to POS: stop at a measure number, or before the note at LINE:COLUMN."};
// usage: --solo:   --solo UNITS: このユニットだけを鳴らします (番号か名前をカンマ区切りで)。
inline constexpr Message UsageSolo = {"  --solo UNITS: \x82\xB1\x82\xCC\x83\x86\x83j\x83" "b\x83g\x82\xBE\x82\xAF\x82\xF0\x96\xC2\x82\xE7\x82\xB5\x82\xDC\x82\xB7 (\x94\xD4\x8D\x86\x82\xA9\x96\xBC\x91O\x82\xF0\x83J\x83\x93\x83}\x8B\xE6\x90\xD8\x82\xE8\x82\xC5)\x81" "B", "  --solo UNITS: hear only these units (numbers or names, comma separated)."};
// usage: --mute:   --mute UNITS: このユニットを鳴らしません。
inline constexpr Message UsageMute = {"  --mute UNITS: \x82\xB1\x82\xCC\x83\x86\x83j\x83" "b\x83g\x82\xF0\x96\xC2\x82\xE7\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B", "  --mute UNITS: silence these units."};
// usage: --gain:   --gain DB: 書き出しと再生の音量を DB デシベル変えます。
inline constexpr Message UsageGain = {"  --gain DB: \x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xC6\x8D\xC4\x90\xB6\x82\xCC\x89\xB9\x97\xCA\x82\xF0 DB \x83" "f\x83V\x83x\x83\x8B\x95\xCF\x82\xA6\x82\xDC\x82\xB7\x81" "B", "  --gain DB: change the level of --wav and --play by DB decibels."};
// usage: --rate:   --rate N: サンプリング周波数 (既定 44100 Hz)
inline constexpr Message UsageRate = {"  --rate N: \x83T\x83\x93\x83v\x83\x8A\x83\x93\x83O\x8E\xFC\x94g\x90\x94 (\x8A\xF9\x92\xE8 44100 Hz)", "  --rate N: the sample rate (44100 Hz by default)"};
// usage: --mono:   --mono: モノラルで書き出し、再生します。
inline constexpr Message UsageMono = {"  --mono: \x83\x82\x83m\x83\x89\x83\x8B\x82\xC5\x8F\x91\x82\xAB\x8Fo\x82\xB5\x81" "A\x8D\xC4\x90\xB6\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  --mono: render and play one channel."};
// usage: --loops:   --loops N: ループ部分を N 回演奏してからフェードアウトします。
inline constexpr Message UsageLoops = {"  --loops N: \x83\x8B\x81[\x83v\x95\x94\x95\xAA\x82\xF0 N \x89\xF1\x89\x89\x91t\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x83t\x83" "F\x81[\x83h\x83" "A\x83" "E\x83g\x82\xB5\x82\xDC\x82\xB7\x81" "B", "  --loops N: play the loop section N times, then fade out."};
// usage: --fade:   --fade 秒: --loops のフェードアウトの長さ (既定 3 秒)
inline constexpr Message UsageFade = {"  --fade \x95" "b: --loops \x82\xCC\x83t\x83" "F\x81[\x83h\x83" "A\x83" "E\x83g\x82\xCC\x92\xB7\x82\xB3 (\x8A\xF9\x92\xE8 3 \x95" "b)", "  --fade SECONDS: the length of the fade-out of --loops (3 seconds by default)"};
// unknown option: オプション -%s は存在しません。
inline constexpr Message UnknownOption = {"\x83I\x83v\x83V\x83\x87\x83\x93 -%s \x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B", "There is no option -%s."};
// wait after a failed compile: 終了するには Enter キーを決定してください。
inline constexpr Message PressEnter = {"\x8FI\x97\xB9\x82\xB7\x82\xE9\x82\xC9\x82\xCD Enter \x83L\x81[\x82\xF0\x8C\x88\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Press Enter to end."};
// error prefix of the classic form: [エラー] 
inline constexpr Message ErrorPrefix = {"[\x83G\x83\x89\x81[] ", "[error] "};
// hint prefix of the classic form: [ヒント] 
inline constexpr Message HintPrefix = {"[\x83q\x83\x93\x83g] ", "[hint] "};
// source file cannot be opened (classic form): ファイル %s は開けません
inline constexpr Message CannotOpenFile = {"\x83t\x83@\x83" "C\x83\x8B %s \x82\xCD\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1", "File %s cannot be opened"};
// source file cannot be opened (editor form): ファイルを開けません。
inline constexpr Message CannotOpen = {"\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x81" "B", "The file cannot be opened."};
// --version, first line: quavert %s
inline constexpr Message VersionProgram = {"quavert %s", "quavert %s"};
// --version, second line: quavertc %s
inline constexpr Message VersionLibrary = {"quavertc %s", "quavertc %s"};
// option given without its value: オプション %s には値が必要です。
inline constexpr Message OptionNeedsValue = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD\x92l\x82\xAA\x95K\x97v\x82\xC5\x82\xB7\x81" "B", "Option %s needs a value."};
// option given a value it does not take: オプション %s に "%s" は指定できません (%s)。
inline constexpr Message OptionBadValue = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9 \"%s\" \x82\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 (%s)\x81" "B", "Option %s does not take \"%s\" (%s)."};
// value given to an option without one: オプション %s は値を取りません。
inline constexpr Message OptionTakesNoValue = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xCD\x92l\x82\xF0\x8E\xE6\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B", "Option %s takes no value."};
// source read as UTF-8 with a byte that is not (the byte as \xNN): バイト %s はUTF-8として正しくありません。
inline constexpr Message NotUtf8 = {"\x83o\x83" "C\x83g %s \x82\xCDUTF-8\x82\xC6\x82\xB5\x82\xC4\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B", "Byte %s is not UTF-8."};
// where in the source (classic form):  (%d行目)
inline constexpr Message AtLine = {" (%d\x8Ds\x96\xDA)", " (line %d)"};
// an integer option out of range: オプション %s には %d から %d までの整数を指定してください。
inline constexpr Message OptionInteger = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD %d \x82\xA9\x82\xE7 %d \x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Option %s takes a whole number from %d to %d."};
// a seconds option out of range: オプション %s には %d から %d までの秒数を指定してください。
inline constexpr Message OptionSeconds = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD %d \x82\xA9\x82\xE7 %d \x82\xDC\x82\xC5\x82\xCC\x95" "b\x90\x94\x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Option %s takes seconds from %d to %d."};
// a number option out of range: オプション %s には %d から %d までの数を指定してください。
inline constexpr Message OptionNumber = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD %d \x82\xA9\x82\xE7 %d \x82\xDC\x82\xC5\x82\xCC\x90\x94\x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Option %s takes a number from %d to %d."};
// a position option that is none: オプション %s には小節番号か 行:桁 を指定してください。
inline constexpr Message OptionPosition = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD\x8F\xAC\x90\xDF\x94\xD4\x8D\x86\x82\xA9 \x8Ds:\x8C\x85 \x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Option %s takes a measure number or LINE:COLUMN."};
// a units option that is none: オプション %s にはユニットの番号か名前をカンマ区切りで指定してください。
inline constexpr Message OptionUnits = {"\x83I\x83v\x83V\x83\x87\x83\x93 %s \x82\xC9\x82\xCD\x83\x86\x83j\x83" "b\x83g\x82\xCC\x94\xD4\x8D\x86\x82\xA9\x96\xBC\x91O\x82\xF0\x83J\x83\x93\x83}\x8B\xE6\x90\xD8\x82\xE8\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "Option %s takes unit numbers or names, comma separated."};
// after a render: length and peak level: 長さ %s、ピーク %s dBFS
inline constexpr Message RenderSummary = {"\x92\xB7\x82\xB3 %s\x81" "A\x83s\x81[\x83N %s dBFS", "length %s, peak %s dBFS"};
// the mix clips: %s から音が割れています。V か v を下げてください。
inline constexpr Message Clipping = {"%s \x82\xA9\x82\xE7\x89\xB9\x82\xAA\x8A\x84\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "BV \x82\xA9 v \x82\xF0\x89\xBA\x82\xB0\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B", "The mix clips from %s on: lower V or v."};
// a song without voices: 曲に #voice がないため、無音になります。
inline constexpr Message NoVoice = {"\x8B\xC8\x82\xC9 #voice \x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81" "A\x96\xB3\x89\xB9\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B", "The song has no #voice, so it is silent."};
// the WAVE file is written: %s に出力しました。
inline constexpr Message WaveWritten = {"%s \x82\xC9\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B", "%s written."};
// the WAVE file cannot be written: %s に出力できません。
inline constexpr Message CannotWriteWave = {"%s \x82\xC9\x8Fo\x97\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B", "%s cannot be written."};
// the pxtone library refused the project: pxtone がプロジェクトを読み込めません: %s
inline constexpr Message PlayerRefused = {"pxtone \x82\xAA\x83v\x83\x8D\x83W\x83" "F\x83N\x83g\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1: %s", "pxtone cannot load the project: %s"};
// the song is longer than the pxtone library can count: 曲が長すぎて pxtone では鳴らせません。
inline constexpr Message SongTooLong = {"\x8B\xC8\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xC4 pxtone \x82\xC5\x82\xCD\x96\xC2\x82\xE7\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x81" "B", "The song is too long for pxtone to play."};
// no audio output could be opened, with SDL's reason (what the sound system itself says is kept from the terminal): 再生できる音声出力がありません (%s)。--wav で WAVE ファイルに書き出せます。
inline constexpr Message NoSoundOutput = {"\x8D\xC4\x90\xB6\x82\xC5\x82\xAB\x82\xE9\x89\xB9\x90\xBA\x8Fo\x97\xCD\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1 (%s)\x81" "B--wav \x82\xC5 WAVE \x83t\x83@\x83" "C\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB9\x82\xDC\x82\xB7\x81" "B", "No sound output can play (%s). --wav writes a WAVE file instead."};
// a build without the player: このビルドには再生機能がありません: %s
inline constexpr Message NoPlayer = {"\x82\xB1\x82\xCC\x83r\x83\x8B\x83h\x82\xC9\x82\xCD\x8D\xC4\x90\xB6\x8B@\x94\\\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1: %s", "This build cannot play: %s"};
// progress while playing: 再生中 %s / %s
inline constexpr Message Playing = {"\x8D\xC4\x90\xB6\x92\x86 %s / %s", "playing %s / %s"};
// on a terminal, after the progress: measure and beat:   %d小節 %d拍
inline constexpr Message PlayingAt = {"  %d\x8F\xAC\x90\xDF %d\x94\x8F", "  measure %d beat %d"};
// on a terminal, after them: the source lines of the notes sounding:   %s行
inline constexpr Message PlayingLines = {"  %s\x8Ds", "  line %s"};
// writing the WAVE file stopped by Ctrl-C: 書き出しを中止しました。
inline constexpr Message WaveStopped = {"\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B", "Writing stopped."};
// playing stopped by Ctrl-C: 再生を中止しました。
inline constexpr Message PlayStopped = {"\x8D\xC4\x90\xB6\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B", "Playing stopped."};
// --wav or --play with several files: --wav と --play は MMLファイル1つにだけ使えます。
inline constexpr Message ListenOneFile = {"--wav \x82\xC6 --play \x82\xCD MML\x83t\x83@\x83" "C\x83\x8B" "1\x82\xC2\x82\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6\x82\xDC\x82\xB7\x81" "B", "--wav and --play take one MML file only."};
// -o or --watch with several files: %s は MMLファイル1つにだけ使えます。
inline constexpr Message OneFileOnly = {"%s \x82\xCD MML\x83t\x83@\x83" "C\x83\x8B" "1\x82\xC2\x82\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6\x82\xDC\x82\xB7\x81" "B", "%s takes one MML file only."};
// --wav - with --watch: --watch では --wav - は使えません。
inline constexpr Message WaveNeedsPlace = {"--watch \x82\xC5\x82\xCD --wav - \x82\xCD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81" "B", "--wav - cannot go with --watch."};
// --from or --to at a place without a note: %d行%d桁とその後に音符がありません。
inline constexpr Message NoNoteAt = {"%d\x8Ds%d\x8C\x85\x82\xC6\x82\xBB\x82\xCC\x8C\xE3\x82\xC9\x89\xB9\x95\x84\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B", "There is no note at line %d, column %d or after it."};
// --solo or --mute naming a unit the song lacks: ユニット %s はありません。
inline constexpr Message NoUnit = {"\x83\x86\x83j\x83" "b\x83g %s \x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B", "There is no unit %s."};
// --strict with hints: ヒントがあるため、出力しません (--strict)。
inline constexpr Message StrictHints = {"\x83q\x83\x93\x83g\x82\xAA\x82\xA0\x82\xE9\x82\xBD\x82\xDF\x81" "A\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB9\x82\xF1 (--strict)\x81" "B", "Not written, for the hints (--strict)."};
// --watch waits for saves: %s の保存を待っています (Ctrl-C で終わります)。
inline constexpr Message Watching = {"%s \x82\xCC\x95\xDB\x91\xB6\x82\xF0\x91\xD2\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7 (Ctrl-C \x82\xC5\x8FI\x82\xED\x82\xE8\x82\xDC\x82\xB7)\x81" "B", "Waiting for %s to be saved (Ctrl-C ends)."};
// --watch --play: the new version plays: 新しい版を %s から再生します。
inline constexpr Message TakenOver = {"\x90V\x82\xB5\x82\xA2\x94\xC5\x82\xF0 %s \x82\xA9\x82\xE7\x8D\xC4\x90\xB6\x82\xB5\x82\xDC\x82\xB7\x81" "B", "The new version plays on from %s."};
// --watch --play: a failed compile: 前の版を再生し続けます。
inline constexpr Message KeptOld = {"\x91O\x82\xCC\x94\xC5\x82\xF0\x8D\xC4\x90\xB6\x82\xB5\x91\xB1\x82\xAF\x82\xDC\x82\xB7\x81" "B", "The version before plays on."};
// --watch --play: the song has ended: 曲の終わりです。保存すると初めから再生します。
inline constexpr Message SongEnded = {"\x8B\xC8\x82\xCC\x8FI\x82\xED\x82\xE8\x82\xC5\x82\xB7\x81" "B\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x82\xC6\x8F\x89\x82\xDF\x82\xA9\x82\xE7\x8D\xC4\x90\xB6\x82\xB5\x82\xDC\x82\xB7\x81" "B", "The song has ended: a save plays it again."};
// --watch stopped by Ctrl-C: 監視を終了しました。
inline constexpr Message WatchStopped = {"\x8A\xC4\x8E\x8B\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B", "Stopped watching."};
// the source's folder cannot be watched: %s を監視できません: %s
inline constexpr Message CannotWatch = {"%s \x82\xF0\x8A\xC4\x8E\x8B\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1: %s", "%s cannot be watched: %s"};

// Other views of the song: --mid and --svg, in Japanese and in English.
//   --mid OUT.mid: コンパイルした曲を MIDI ファイルに書き出します。
inline constexpr Message UsageMidi = {"  --mid OUT.mid: \x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xB5\x82\xBD\x8B\xC8\x82\xF0 MIDI \x83t\x83@\x83" "C\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB7\x81" "B",
    "  --mid OUT.mid: writes the compiled song as a Standard MIDI File."};
//   --svg OUT.svg: コンパイルした曲のピアノロールを SVG ファイルに書き出します。
inline constexpr Message UsageSvg = {"  --svg OUT.svg: \x83R\x83\x93\x83p\x83" "C\x83\x8B\x82\xB5\x82\xBD\x8B\xC8\x82\xCC\x83s\x83" "A\x83m\x83\x8D\x81[\x83\x8B\x82\xF0 SVG \x83t\x83@\x83" "C\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB7\x81" "B",
    "  --svg OUT.svg: draws the compiled song as a piano roll into an SVG file."};
// MIDI ファイル %s に出力しました。
inline constexpr Message MidiWritten = {"MIDI \x83t\x83@\x83" "C\x83\x8B %s \x82\xC9\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "Wrote the MIDI file %s."};
// ピアノロール %s に出力しました。
inline constexpr Message SvgWritten = {"\x83s\x83" "A\x83m\x83\x8D\x81[\x83\x8B %s \x82\xC9\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B",
    "Wrote the piano roll %s."};
// %s に出力できません。
inline constexpr Message CannotWriteView = {"%s \x82\xC9\x8Fo\x97\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B",
    "Cannot write %s."};
// --mid と --svg は MMLファイル1つにだけ使えます。
inline constexpr Message ViewOneFile = {"--mid \x82\xC6 --svg \x82\xCD MML\x83t\x83@\x83" "C\x83\x8B" "1\x82\xC2\x82\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6\x82\xDC\x82\xB7\x81" "B",
    "--mid and --svg take one MML file."};


}  // namespace frontend::msg
