// quavert in a page or in Node: the compiler library and the pxtone player
// compiled to WebAssembly (quavert-core.js and .wasm beside this file).
//
//   const q = await (await import('./quavert.js')).load();
//   const r = q.compile(text, { language: 'en', voices: { 'piano.ptvoice': bytes } });
//   const pcm = q.render(r.project, { rate: 48000, seconds: 2 });
import createQuavertCore from './quavert-core.js';
import { examples as packedExamples, voices as packedVoices } from './builtin.js';

const HINT = 0;
const LANGUAGES = { ja: 0, en: 1 };
const ENCODINGS = { cp932: 0, 'utf-8': 1 };

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The example songs (name: text) and the voices they use (name: bytes),
// built into the module.
export const examples = Object.freeze({ ...packedExamples });
export const builtinVoices = Object.freeze(
  Object.fromEntries(Object.entries(packedVoices).map(([name, data]) => [name, fromBase64(data)])));

// The file name without its folders, for a voice the text names with a path.
export function baseName(name) {
  return name.slice(Math.max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
}

const utf8 = new TextEncoder();
const decoder = new TextDecoder();

// For each byte offset of the UTF-8 form of text, the index of the character
// it belongs to in the string (UTF-16 units); one more entry for the end.
function stringIndexes(text, size) {
  const index = new Uint32Array(size + 1);
  let at = 0;
  for (let i = 0; i < text.length; ++i) {
    const code = text.codePointAt(i);
    const bytes = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    for (let b = 0; b < bytes && at < size; ++b) index[at++] = i;
    if (code >= 0x10000) ++i;
  }
  for (; at <= size; ++at) index[at] = text.length;
  return index;
}

function isNode() {
  return typeof process === 'object' && typeof process.versions?.node === 'string' && typeof window === 'undefined';
}

export class Quavert {
  constructor(core) {
    this.core = core;
  }

  // The library's version text.
  get version() {
    return this.#versionText();
  }

  #bytes(at, size) {
    return this.core.HEAPU8.slice(at, at + size);
  }

  #cString(at) {
    if (!at) return null;
    const heap = this.core.HEAPU8;
    let end = at;
    while (heap[end]) ++end;
    return heap.slice(at, end);
  }

  #versionText() {
    const size = 256;
    const at = this.core._malloc(size + 1);
    try {
      this.core._QuavertGetVersionString(at, size);
      return decoder.decode(this.#cString(at));
    } finally {
      this.core._free(at);
    }
  }

  // Compiles text (a string, or the bytes of a file) in memory.
  // options.language: 'en' or 'ja'; options.voices: {name: Uint8Array},
  // looked up by the name as the text writes it, then by its file name,
  // and then among the built-in voices by file name; options.encoding of
  // bytes: 'utf-8' (default) or 'cp932'; options.suppress: the log option
  // bits; options.raw: also give the log, title, unit names and messages as
  // bytes (result.raw).
  compile(text, options = {}) {
    const core = this.core;
    const language = LANGUAGES[options.language ?? 'en'];
    if (language === undefined) throw new RangeError(`language: 'en' or 'ja', not ${options.language}`);
    const isString = typeof text === 'string';
    const encoding = isString ? 1 : ENCODINGS[options.encoding ?? 'utf-8'];
    if (encoding === undefined) throw new RangeError(`encoding: 'utf-8' or 'cp932', not ${options.encoding}`);
    const bytes = isString ? utf8.encode(text) : text;
    const voices = options.voices ?? {};
    core.readVoice = (name) =>
      voices[name] ?? voices[baseName(name)] ?? builtinVoices[baseName(name)] ?? null;

    const textAt = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, textAt);
    let result = 0;
    try {
      result = core._quavert_web_compile(textAt, bytes.length, language, encoding, options.suppress ?? 0);
    } finally {
      core._free(textAt);
      core.readVoice = null;
    }
    if (!result) throw new Error('quavert: out of memory');
    try {
      return this.#read(result, isString ? stringIndexes(text, bytes.length) : null, encoding, options.raw);
    } finally {
      core._quavert_result_free(result);
    }
  }

  #read(result, indexes, encoding, raw) {
    const core = this.core;
    // Messages in code page 932 are left as bytes: this module holds no
    // converter for them.
    const show = (bytes) => (encoding === 1 ? decoder.decode(bytes) : bytes);
    const sizeAt = core._malloc(4);
    let project = null;
    try {
      const at = core._quavert_result_project(result, sizeAt);
      if (at) project = this.#bytes(at, core.HEAPU32[sizeAt >> 2]);
    } finally {
      core._free(sizeAt);
    }

    const diagnostics = [];
    const messages = [];
    for (let i = 0, n = core._quavert_result_diagnostic_count(result); i < n; ++i) {
      const w = core._quavert_result_diagnostic(result, i) >> 2;
      const h = core.HEAP32;
      const offset = core.HEAPU32[w + 3];
      const length = core.HEAPU32[w + 4];
      const message = this.#cString(core.HEAPU32[w + 5]) ?? new Uint8Array();
      messages.push(message);
      const diagnostic = {
        severity: h[w] === HINT ? 'hint' : 'error', line: h[w + 1], column: h[w + 2],
        message: show(message), offset, length,
      };
      if (indexes) {
        diagnostic.from = indexes[Math.min(offset, indexes.length - 1)];
        diagnostic.to = indexes[Math.min(offset + length, indexes.length - 1)];
      }
      diagnostics.push(diagnostic);
    }

    const count = core._quavert_result_note_count(result);
    const notes = new Array(count);
    for (let i = 0; i < count; ++i) {
      const w = core._quavert_result_note(result, i) >> 2;
      const h = core.HEAP32;
      const offset = core.HEAPU32[w + 7];
      notes[i] = {
        unit: h[w], clock: h[w + 1], length: h[w + 2], key: h[w + 3], velocity: h[w + 4],
        line: h[w + 5], column: h[w + 6], offset,
      };
      if (indexes) notes[i].from = indexes[Math.min(offset, indexes.length - 1)];
    }

    const s = core._quavert_result_song(result) >> 2;
    const song = {
      timebase: core.HEAP32[s], beats: core.HEAP32[s + 1], tempo: core.HEAPF32[s + 2],
      loopClock: core.HEAP32[s + 3], endClock: core.HEAP32[s + 4], lastClock: core.HEAP32[s + 5],
    };

    const unitNames = [];
    for (let u = 0, n = core._quavert_result_unit_count(result); u < n; ++u)
      unitNames.push(this.#cString(core._quavert_result_unit_name(result, u)) ?? new Uint8Array());
    const log = this.#cString(core._quavert_result_log(result)) ?? new Uint8Array();
    const title = this.#cString(core._quavert_result_title(result)) ?? new Uint8Array();
    const out = {
      ok: core._quavert_result_status(result) === 0, project, diagnostics, notes, song,
      log: show(log), title: show(title), units: unitNames.map(show),
    };
    // The texts as the library gave them, byte for byte.
    if (raw) out.raw = { log, title, units: unitNames, messages };
    return out;
  }

  // Starts the pxtone library that players borrow, one at a time, so that
  // the first player opens sooner (players start it themselves otherwise).
  // Given a project, also loads it and renders a moment of it, so that the
  // browser has compiled the module's code for playing before it is needed.
  prepare(project) {
    if (this.core._quavert_web_player_prepare() !== 1) return false;
    if (project) {
      const player = this.player(project, { rate: 48000 });
      player.render(1024);
      player.close();
    }
    return true;
  }

  // A renderer of a project, a chunk at a time: stereo interleaved floats.
  // options.rate (48000), options.loops (0: once to the end; n: the loop n
  // times, then a fade over options.fade seconds, 3 by default).
  player(project, options = {}) {
    const core = this.core;
    const rate = options.rate ?? 48000;
    const at = core._malloc(Math.max(project.length, 1));
    core.HEAPU8.set(project, at);
    let playback = 0;
    try {
      playback = core._quavert_web_player_open(at, project.length, rate, options.loops ?? 0, options.fade ?? 3);
    } finally {
      core._free(at);
    }
    const error = decoder.decode(this.#cString(core._quavert_web_player_error(playback)));
    if (error) {
      core._quavert_web_player_close(playback);
      throw new Error(`pxtone: ${error}`);
    }
    const frames = core._quavert_web_player_frames(playback);
    let buffer = 0;
    let room = 0;
    let done = 0;
    return {
      rate, frames,
      get done() { return done; },
      // The next frames, at most `count`; an empty array at the end.
      render(count) {
        if (!playback) throw new Error('quavert: the player is closed');
        if (count > room) {
          core._free(buffer);
          buffer = core._malloc(count * 8);
          room = count;
        }
        const n = core._quavert_web_player_render(playback, buffer, count);
        done += n;
        return core.HEAPF32.slice(buffer >> 2, (buffer >> 2) + n * 2);
      },
      close() {
        if (!playback) return;
        core._free(buffer);
        core._quavert_web_player_close(playback);
        playback = 0;
      },
    };
  }

  // Renders a project into one Float32Array, stereo interleaved: the first
  // options.seconds of it, or the whole song.
  render(project, options = {}) {
    const player = this.player(project, options);
    try {
      const limit = options.seconds === undefined ? player.frames
        : Math.min(player.frames, Math.round(options.seconds * player.rate));
      const out = new Float32Array(limit * 2);
      for (let at = 0; at < limit;) {
        const chunk = player.render(Math.min(16384, limit - at));
        if (chunk.length === 0) break;
        out.set(chunk, at * 2);
        at += chunk.length / 2;
      }
      return out;
    } finally {
      player.close();
    }
  }
}

// Loads the module: in a page it fetches quavert-core.wasm beside this file,
// in Node it reads it.
export async function load() {
  const settings = {};
  if (isNode()) {
    const { readFile } = await import('node:fs/promises');
    settings.wasmBinary = await readFile(new URL('./quavert-core.wasm', import.meta.url));
  }
  return new Quavert(await createQuavertCore(settings));
}
