// The editor page: write a song, see its mistakes as you type, hear it,
// download it. window.quavertPage is the page's interface for tests and
// scripts.
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching } from '@codemirror/language';
import { lintGutter, lintKeymap, setDiagnostics } from '@codemirror/lint';
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration, EditorView, drawSelection, highlightActiveLine, keymap, lineNumbers,
} from '@codemirror/view';

import { baseName, builtinVoices, examples, load } from '../quavert.js';
import { download, hashOf, midi, textOfHash, wave } from './files.js';
import { mmlHighlight, mmlLanguage } from './mml.js';
import { PianoRoll } from './roll.js';
import { Sound } from './sound.js';
import { strings } from './strings.js';

const params = new URLSearchParams(location.search);
const language = (params.get('lang') ?? navigator.language ?? 'en').toLowerCase().startsWith('ja') ? 'ja' : 'en';
const say = strings[language];
document.documentElement.lang = language;
const $ = (id) => document.getElementById(id);

// The notes sounding now, marked in the text.
const setSounding = StateEffect.define();
const soundingMark = Decoration.mark({ class: 'cm-sounding' });
const sounding = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    marks = marks.map(tr.changes);
    for (const effect of tr.effects) if (effect.is(setSounding)) marks = effect.value;
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

const state = {
  quavert: null,
  result: null,        // the last compile
  resultText: null,    // the text it compiled
  compileMs: 0,
  userVoices: {},      // dropped voices, by file name
  timer: 0,
  hashTimer: 0,
};

function setStatus(text, error = false) {
  $('status').textContent = text;
  $('status').classList.toggle('error', error);
}

// The end of the note token at `from`: its letter and accidentals.
function noteEnd(text, from) {
  let to = from + 1;
  while (to < text.length && '+-*'.includes(text[to])) ++to;
  return to;
}

function compileNow() {
  clearTimeout(state.timer);
  const text = view.state.doc.toString();
  if (!state.quavert || text === state.resultText) return state.result;
  const started = performance.now();
  const result = state.quavert.compile(text, { language, voices: state.userVoices, suppress: 8 });
  state.compileMs = performance.now() - started;
  state.result = result;
  state.resultText = text;
  showResult(result, text);
  return result;
}

function showResult(result, text) {
  const length = text.length;
  const diagnostics = result.diagnostics.map((d) => {
    // A mark of at least one character, so that it can be seen and hovered.
    let from = Math.min(d.from, length);
    let to = Math.min(Math.max(d.to, from + 1), length);
    if (from === to && from > 0) from -= 1;
    return { from, to, severity: d.severity === 'error' ? 'error' : 'warning', message: d.message, source: 'quavert' };
  });
  view.dispatch(setDiagnostics(view.state, diagnostics));
  const errors = result.diagnostics.filter((d) => d.severity === 'error').length;
  document.title = result.title ? `${result.title} – quavert` : 'quavert';
  if (result.ok) setStatus(say.compiled(state.compileMs, result.notes.length));
  else setStatus(say.failed(errors), true);
  $('log').textContent = result.log.replace(/\r\n/g, '\n');
  for (const id of ['play', 'save-project', 'save-wave', 'save-midi']) $(id).disabled = !result.ok;
  roll.setSong(result.notes, result.song);
  for (const note of result.notes) note.to = noteEnd(text, note.from);
  scheduleHash(text);
}

function scheduleCompile() {
  clearTimeout(state.timer);
  state.timer = setTimeout(compileNow, 150);
}

function scheduleHash(text) {
  clearTimeout(state.hashTimer);
  state.hashTimer = setTimeout(async () => {
    window.history.replaceState(null, '', await hashOf(text));
  }, 400);
}

const view = new EditorView({
  parent: $('editor'),
  state: EditorState.create({
    doc: '',
    extensions: [
      lineNumbers(), history(), drawSelection(), highlightActiveLine(), bracketMatching(), lintGutter(),
      mmlLanguage, mmlHighlight, sounding, EditorView.lineWrapping,
      // Ctrl+Enter (Cmd+Enter) plays or stops; Ctrl+Shift+M lists the
      // mistakes.
      keymap.of([
        { key: 'Mod-Enter', run: () => ((sound?.playing() ? stop() : play()), true) },
        ...defaultKeymap, ...historyKeymap, ...lintKeymap, indentWithTab,
      ]),
      EditorView.updateListener.of((update) => {
        if (update.docChanged) scheduleCompile();
      }),
    ],
  }),
});
const roll = new PianoRoll($('roll'));
roll.onpick = (note) => {
  view.dispatch({ selection: { anchor: note.from, head: note.to }, scrollIntoView: true });
  view.focus();
};

// Playing, with the sounding notes followed in the text and the roll.
let sound = null;
let frame = 0;
let lastMarked = '';

function clockAt(seconds) {
  const song = state.result?.song;
  return song ? (seconds * song.tempo * song.timebase) / 60 : 0;
}

function follow() {
  frame = 0;
  if (!sound?.playing()) {
    view.dispatch({ effects: setSounding.of(Decoration.none) });
    roll.setClock(-1);
    lastMarked = '';
    return;
  }
  const clock = clockAt(sound.position());
  roll.setClock(clock);
  const now = state.result.notes.filter((n) => clock >= n.clock && clock < n.clock + n.length);
  const key = now.map((n) => n.from).join();
  if (key !== lastMarked && state.result.notes === sound.notes) {
    lastMarked = key;
    const docLength = view.state.doc.length;
    const ranges = [...new Set(now.map((n) => `${n.from}:${n.to}`))]
      .map((r) => r.split(':').map(Number)).filter(([from, to]) => to <= docLength).sort((a, b) => a[0] - b[0]);
    const effects = [setSounding.of(Decoration.set(ranges.map(([from, to]) => soundingMark.range(from, to))))];
    // The text scrolls to the sounding notes, unless the writer is busy in it.
    if (ranges.length > 0 && !view.hasFocus) effects.push(EditorView.scrollIntoView(ranges[0][0], { y: 'nearest' }));
    view.dispatch({ effects });
  }
  frame = requestAnimationFrame(follow);
}

async function play() {
  const result = compileNow();
  if (!result?.ok) {
    setStatus(say.noProject, true);
    return false;
  }
  sound ??= new Sound(state.quavert);
  sound.onchange = () => {
    $('stop').disabled = !sound.playing();
    if (!frame) frame = requestAnimationFrame(follow);
  };
  const run = sound.play(result.project);
  sound.notes = result.notes;
  await run;
  return true;
}

function stop() {
  sound?.stop();
}

function setText(text) {
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
  compileNow();
}

function fileStem() {
  const title = state.result?.title?.trim();
  return (title || 'song').replace(/[\\/:*?"<>|]+/g, '_');
}

function showVoices() {
  const list = $('voices');
  list.replaceChildren();
  for (const name of Object.keys(state.userVoices)) {
    const item = document.createElement('li');
    item.textContent = name;
    const remove = document.createElement('button');
    remove.textContent = say.remove;
    remove.onclick = () => {
      delete state.userVoices[name];
      showVoices();
      state.resultText = null;
      compileNow();
    };
    item.append(remove);
    list.append(item);
  }
  const builtin = Object.keys(builtinVoices).filter((name) => !(name in state.userVoices));
  $('builtin-voices').textContent = `${say.builtin}: ${builtin.join(', ')}`;
}

async function addVoices(files) {
  const names = [];
  for (const file of files) {
    state.userVoices[baseName(file.name)] = new Uint8Array(await file.arrayBuffer());
    names.push(file.name);
  }
  if (names.length === 0) return;
  showVoices();
  state.resultText = null;
  compileNow();
  setStatus(say.added(names));
}

function wireUp() {
  $('play').textContent = say.play;
  $('stop').textContent = say.stop;
  $('example-label').textContent = say.example;
  $('download-label').textContent = say.download;
  $('save-project').textContent = say.project;
  $('save-wave').textContent = say.wave;
  $('save-midi').textContent = say.midi;
  $('voices-title').textContent = say.voices;
  $('log-title').textContent = say.log;
  $('drop-hint').textContent = say.dropHint;
  $('share').textContent = say.share;

  const select = $('example');
  for (const name of Object.keys(examples)) select.append(new Option(name, name));
  select.onchange = () => {
    stop();
    setText(examples[select.value]);
  };
  $('play').onclick = () => play();
  $('stop').onclick = () => stop();
  $('save-project').onclick = () => {
    const result = compileNow();
    if (result?.ok) download(result.project, `${fileStem()}.ptcop`, 'application/octet-stream');
  };
  $('save-wave').onclick = () => {
    const result = compileNow();
    if (!result?.ok) return;
    setStatus(say.rendering);
    setTimeout(() => {
      const rate = 44100;
      download(wave(state.quavert.render(result.project, { rate }), rate), `${fileStem()}.wav`, 'audio/wav');
      showResult(result, state.resultText);
    }, 0);
  };
  $('save-midi').onclick = () => {
    const result = compileNow();
    if (result?.ok) download(midi(result.notes, result.song, result.units), `${fileStem()}.mid`, 'audio/midi');
  };

  // The first click or key opens the audio output, ready for Play.
  const warm = () => {
    if (!state.quavert) return;
    sound ??= new Sound(state.quavert);
    sound.warm();
  };
  document.addEventListener('pointerdown', warm, { capture: true });
  document.addEventListener('keydown', warm, { capture: true });

  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    addVoices([...e.dataTransfer.files]);
  });
}

async function start() {
  wireUp();
  const [quavert, kept] = await Promise.all([load(), textOfHash(location.hash)]);
  state.quavert = quavert;
  // The audio output and its worklet opened now, so that Play only has to
  // resume it: opening it takes about 150 ms. A browser keeps it suspended
  // until a click or key lets sound start.
  sound ??= new Sound(quavert);
  sound.warm();
  $('version').textContent = `quavert ${quavert.version.replace(/\r?\n/g, ' ')}`;
  showVoices();
  const first = Object.keys(examples).includes('song.mml') ? 'song.mml' : Object.keys(examples)[0];
  $('example').value = first;
  setText(kept ?? examples[first]);
  // The player's library, started while the page waits for its writer.
  setTimeout(() => quavert.prepare(state.result?.ok ? state.result.project : null), 0);
}

window.quavertPage = {
  setText,
  getText: () => view.state.doc.toString(),
  diagnostics: () => (compileNow()?.diagnostics ?? []).map(({ severity, line, column, message }) =>
    ({ severity, line, column, message })),
  play,
  stop,
  // The last compile's notes.
  notes: () => (compileNow()?.notes ?? []).map(({ unit, clock, length, key, velocity, line, column }) =>
    ({ unit, clock, length, key, velocity, line, column })),
  playing: () => sound?.playing() ?? false,
  position: () => sound?.position() ?? 0,
  // Timings in milliseconds: the last compile, and from play() to the first
  // frame reaching the audio thread.
  timings: () => ({ compile: state.compileMs, firstFrame: sound?.firstFrame() ?? null }),
  ready: start().catch((error) => {
    // A browser without WebAssembly, or a module that did not load.
    setStatus(`${error.message ?? error}`, true);
    throw error;
  }),
};
