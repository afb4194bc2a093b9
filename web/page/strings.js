// The page's own words, in English and Japanese; the compiler's messages
// come from the library in the same language.
export const strings = {
  en: {
    play: 'Play', stop: 'Stop', example: 'Example', voices: 'Voices',
    dropHint: 'Drop voice files (.ptvoice, .ptnoise, .ogg, .wav) anywhere on the page.',
    project: 'Project (.ptcop)', wave: 'WAVE', midi: 'MIDI', download: 'Download',
    compiled: (ms, notes) => `Compiled in ${ms.toFixed(1)} ms: ${notes} notes.`,
    failed: (count) => `${count} error${count === 1 ? '' : 's'}: see the underlined text.`,
    noProject: 'Nothing to play: the song has an error.',
    added: (names) => `Voice added: ${names.join(', ')}`,
    log: 'Log', builtin: 'Built in', remove: 'Remove', rendering: 'Rendering…',
    share: 'The address keeps the song: copy it to share.',
  },
  ja: {
    play: '再生', stop: '停止', example: 'サンプル', voices: '音色',
    dropHint: '音色ファイル (.ptvoice, .ptnoise, .ogg, .wav) をページにドロップすると追加されます。',
    project: 'プロジェクト (.ptcop)', wave: 'WAVE', midi: 'MIDI', download: 'ダウンロード',
    compiled: (ms, notes) => `${ms.toFixed(1)} ミリ秒でコンパイルしました (${notes} 音)。`,
    failed: (count) => `エラーが ${count} 件あります。下線の箇所を見てください。`,
    noProject: 'エラーがあるため再生できません。',
    added: (names) => `音色を追加しました: ${names.join(', ')}`,
    log: 'ログ', builtin: '内蔵', remove: '削除', rendering: 'レンダリング中…',
    share: 'アドレスに曲が保存されています。コピーして共有できます。',
  },
};
