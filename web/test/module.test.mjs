// The browser module against the native library and player: the same bytes,
// log and diagnostics for every source of the fuzz corpus and the examples,
// and the same pitch when rendered. Run by scripts/web.sh test, which sets
// QUAVERT_NATIVE to a native build folder holding bin/compile_dump and
// bin/quavert; QUAVERT_WEB names the browser build (build/web by default).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { peakFrequency } from './pitch.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const web = process.env.QUAVERT_WEB ?? join(root, 'build/web');
const native = process.env.QUAVERT_NATIVE && resolve(process.env.QUAVERT_NATIVE);
const dumpProgram = native && join(native, 'bin/compile_dump');
const program = native && join(native, 'bin/quavert');
// The module's built-in voices: the example voices, then the voice set.
const voiceFolder = join(root, 'examples/voices');
const voiceSet = native && join(native, 'bin/voice');

const missing = !existsSync(join(web, 'quavert.js')) ? `no browser build in ${web} (sh scripts/web.sh)`
  : !native ? 'QUAVERT_NATIVE names no native build folder'
    : !existsSync(dumpProgram) ? `no ${dumpProgram} (it needs nlohmann-json3-dev)` : null;

const hex = (bytes) => Buffer.from(bytes).toString('hex');
const corpusFolder = join(root, 'fuzz/corpus/compile');
const corpus = existsSync(corpusFolder) ? readdirSync(corpusFolder).sort().map((n) => join(corpusFolder, n)) : [];
const examples = readdirSync(join(root, 'examples')).filter((n) => n.endsWith('.mml')).sort()
  .map((n) => join(root, 'examples', n));

// What the native library gives for each file, as compile_dump prints it.
function nativeDumps(files, language, encoding) {
  const folders = `${voiceFolder}:${voiceSet}`;
  const out = execFileSync(dumpProgram, ['--language', language, '--encoding', encoding, folders, ...files],
    { maxBuffer: 1 << 30, encoding: 'utf8' });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

describe('the module', { skip: missing ?? false }, () => {
  let q;
  before(async () => {
    q = await (await import(pathToFileURL(join(web, 'quavert.js')))).load();
  });

  // The module's result in compile_dump's form.
  function moduleDump(file, language, encoding) {
    const r = q.compile(readFileSync(file), { language, encoding, suppress: 8, raw: true });
    return {
      ok: r.ok,
      project: r.project && hex(r.project),
      diagnostics: r.diagnostics.map((d, i) => ({
        severity: d.severity, line: d.line, column: d.column, offset: d.offset, length: d.length,
        message: hex(r.raw.messages[i]),
      })),
      notes: r.notes.map((n) => [n.unit, n.clock, n.length, n.key, n.velocity, n.line, n.column, n.offset]),
      song: r.song,
      log: hex(r.raw.log),
      title: hex(r.raw.title),
      units: r.raw.units.map(hex),
      file,
    };
  }

  function compareAll(files, language, encoding = 'utf-8') {
    const expected = nativeDumps(files, language, encoding);
    assert.equal(expected.length, files.length);
    const differing = [];
    for (let i = 0; i < files.length; ++i) {
      const got = moduleDump(files[i], language, encoding);
      try {
        assert.deepStrictEqual(got, expected[i]);
      } catch (e) {
        differing.push(`${files[i]}: ${e.message.slice(0, 600)}`);
      }
    }
    assert.deepEqual(differing, [], `${differing.length} of ${files.length} differ`);
  }

  // The corpus as UTF-8 in English, and as code page 932 in Japanese: the
  // conversions of the library's own table, without the system's.
  test('compiles every source of the fuzz corpus as the native library does', { skip: corpus.length === 0 }, () => {
    compareAll(corpus, 'en', 'utf-8');
    compareAll(corpus, 'ja', 'cp932');
  });

  test('compiles the examples as the native library does, in English and Japanese', () => {
    compareAll(examples, 'en');
    compareAll(examples, 'ja');
    for (const file of examples) assert.ok(q.compile(readFileSync(file, 'utf8')).ok, file);
  });

  test('serves the voices it is given, by name as written and then by file name', () => {
    const sine = readFileSync(join(voiceFolder, 'sine.ptvoice'));
    const text = '#voice my/own.ptvoice\n@0 o4 a1\n';
    const without = q.compile(text);
    assert.equal(without.ok, false);
    assert.equal(without.project, null);
    assert.ok(without.diagnostics.some((d) => d.severity === 'error' && d.line === 1), JSON.stringify(without.diagnostics));
    for (const voices of [{ 'my/own.ptvoice': sine }, { 'own.ptvoice': sine }]) {
      const r = q.compile(text, { voices });
      assert.ok(r.ok, JSON.stringify(r.diagnostics));
      assert.ok(Buffer.from(r.project).includes(sine), 'the voice is embedded');
    }
  });

  test('has the example voices and the voice set built in, the examples\' first', () => {
    for (const [name, folder] of [['piano.ptvoice', voiceSet], ['kick.ptnoise', voiceSet],
      ['snare.ptnoise', voiceFolder], ['sine441_m_11k.ogg', voiceFolder]]) {
      const r = q.compile(`#voice ${name}\n@0 o4 a1\n`);
      assert.ok(r.ok, `${name}: ${JSON.stringify(r.diagnostics)}`);
      assert.ok(Buffer.from(r.project).includes(readFileSync(join(folder, name))), name);
    }
  });

  test('gives string positions of a text with characters beyond ASCII', () => {
    const text = '// ドレミの歌 🎵\n#voice sine.ptvoice\n@0 o4 c d e U99 c\n';
    const r = q.compile(text);
    assert.equal(r.ok, false);
    const error = r.diagnostics.find((d) => d.severity === 'error');
    assert.ok(error, JSON.stringify(r.diagnostics));
    assert.equal(error.line, 3);
    // The string index stands where the byte offset does.
    assert.equal(error.from, Buffer.from(text).subarray(0, error.offset).toString().length);
    assert.match(text.slice(error.from), /^(U99|99)/);
    const ok = q.compile(text.replace('U99 c', ''));
    assert.deepEqual(ok.notes.map((n) => text[n.from]), ['c', 'd', 'e']);
    assert.deepEqual(ok.notes.map((n) => [n.clock, n.key >> 8, n.line]), [[0, 75, 3], [480, 77, 3], [960, 79, 3]]);
  });

  test('renders o4 a on the sine voice at 220 Hz', () => {
    const r = q.compile('#voice sine.ptvoice\n@0 o4 a1\n');
    assert.ok(r.ok, JSON.stringify(r.diagnostics));
    const pcm = q.render(r.project, { rate: 48000, seconds: 1 });
    assert.equal(pcm.length, 2 * 48000);
    assert.ok(Math.abs(peakFrequency(pcm, 48000) - 220) < 2);
  });

  test('renders alike with the shared library and with a library of its own', () => {
    const r = q.compile(readFileSync(join(root, 'examples/song.mml'), 'utf8'));
    assert.ok(q.prepare(r.project));
    const first = q.player(r.project);    // borrows the shared library
    const second = q.player(r.project);   // starts its own while the first plays
    const a = first.render(48000);
    first.close();
    const third = q.player(r.project);    // borrows it again
    const [b, c] = [second.render(48000), third.render(48000)];
    second.close();
    third.close();
    assert.equal(a.length, 96000);
    assert.ok(a.some((v) => v !== 0));
    assert.deepEqual(b, a);
    assert.deepEqual(c, a);
    // A project the library refuses leaves the shared library to the next.
    assert.throws(() => q.player(new Uint8Array([1, 2, 3])), /pxtone/);
    const fourth = q.player(r.project);
    assert.deepEqual(fourth.render(4800), a.subarray(0, 9600));
    fourth.close();
  });

  describe('renders the examples as the native player does', () => {
    let folder;
    before(() => {
      folder = mkdtempSync(join(tmpdir(), 'quavert-web-'));
      cpSync(join(root, 'examples'), folder, { recursive: true });
    });
    after(() => rmSync(folder, { recursive: true, force: true }));

    for (const file of examples) {
      const name = file.slice(file.lastIndexOf('/') + 1);
      test(name, () => {
        execFileSync(program, ['--rate', '48000', '--wav', 'out.wav', name], { cwd: folder, stdio: 'ignore' });
        const wav = readFileSync(join(folder, 'out.wav'));
        assert.equal(wav.toString('latin1', 36, 40), 'data');
        const first = new Int16Array(wav.buffer.slice(wav.byteOffset + 44, wav.byteOffset + 44 + 48000 * 4));
        const nativePcm = Float32Array.from(first, (s) => s / 32768);
        const r = q.compile(readFileSync(file, 'utf8'));
        const pcm = q.render(r.project, { rate: 48000, seconds: 1 });
        assert.equal(pcm.length, nativePcm.length);
        const [want, got] = [peakFrequency(nativePcm, 48000), peakFrequency(pcm, 48000)];
        assert.ok(want > 20, `${name}: no pitch in the native render`);
        assert.ok(Math.abs(got - want) <= Math.max(2, want * 0.005), `${name}: ${got} Hz against ${want} Hz`);
        // And as loud, within a per cent.
        const rms = (x) => Math.sqrt(x.reduce((sum, v) => sum + v * v, 0) / x.length);
        assert.ok(Math.abs(rms(pcm) - rms(nativePcm)) <= 0.01 * rms(nativePcm), `${name}: level`);
      });
    }
  });
});
