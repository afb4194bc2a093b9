// The page in Debian's Chromium, headless, driven through puppeteer-core:
// it loads without a console error, shows a mistake at its line with its
// message, plays after the mend, and keeps the song in its address. Leaves
// a screenshot in build/web/screenshot.png and prints the page's timings.
// QUAVERT_WEB names the browser build (build/web by default), CHROMIUM the
// browser (/usr/bin/chromium).
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const web = process.env.QUAVERT_WEB ?? join(root, 'build/web');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const missing = !existsSync(join(web, 'index.html')) ? `no browser build in ${web} (sh scripts/web.sh)`
  : !existsSync(chromium) ? `no Chromium at ${chromium} (Debian: chromium)` : null;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// The build folder over HTTP on a free port of the loopback address.
function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The events of a standard MIDI file's tracks: [{clock, status, data}],
// meta events with status 0xff.
function readMidi(bytes) {
  assert.equal(bytes.toString('latin1', 0, 4), 'MThd');
  const tracks = [];
  let at = 8 + bytes.readUInt32BE(4);
  while (at < bytes.length) {
    assert.equal(bytes.toString('latin1', at, at + 4), 'MTrk');
    const end = at + 8 + bytes.readUInt32BE(at + 4);
    const events = [];
    let clock = 0;
    at += 8;
    const number = () => {
      let n = 0;
      for (;;) {
        const b = bytes[at++];
        n = n * 128 + (b & 0x7f);
        if (b < 0x80) return n;
      }
    };
    while (at < end) {
      clock += number();
      const status = bytes[at++];
      if (status === 0xff) {
        const type = bytes[at++];
        const length = number();
        events.push({ clock, status, data: [type, ...bytes.subarray(at, at + length)] });
        at += length;
      } else {
        assert.ok((status & 0xf0) === 0x80 || (status & 0xf0) === 0x90, `status ${status}`);
        events.push({ clock, status, data: [bytes[at], bytes[at + 1]] });
        at += 2;
      }
    }
    assert.equal(at, end);
    tracks.push(events);
  }
  return tracks;
}

const example = readFileSync(join(root, 'examples/song.mml'), 'utf8');
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('the page', { skip: missing ?? false }, () => {
  let server;
  let browser;
  let page;
  let url;
  let profile;
  const problems = [];

  before(async () => {
    const puppeteer = (await import('puppeteer-core')).default;
    server = await serve(web);
    url = `http://127.0.0.1:${server.address().port}/`;
    profile = mkdtempSync(join(tmpdir(), 'quavert-chromium-'));
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`],
    });
    page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request: ${request.url()} ${request.failure()?.errorText}`));
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  test('loads with the example and no console error', async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(() => window.quavertPage.ready);
    assert.equal(await page.evaluate(() => window.quavertPage.getText()), example);
    assert.equal(await page.title(), 'Quavert Demo – quavert');
    assert.deepEqual(await page.evaluate(() => window.quavertPage.diagnostics().filter((d) => d.severity === 'error')), []);
    // Notes in their colour, and directives in theirs, once the editor has
    // highlighted them (it does so when it is next idle).
    await page.waitForFunction(() => [...document.querySelectorAll('.cm-content .cm-line span')]
      .some((s) => /^#(tempo|voice)$/.test(s.textContent)), { timeout: 5000 });
    const colours = await page.evaluate(() => {
      const spans = [...document.querySelectorAll('.cm-content .cm-line span')];
      const colour = (test) => [...new Set(spans.filter((s) => test(s.textContent)).map((s) => getComputedStyle(s).color))];
      return { notes: colour((t) => /^[a-g]$/.test(t)), directives: colour((t) => /^#(tempo|voice)$/.test(t)) };
    });
    assert.deepEqual(colours, { notes: ['rgb(5, 80, 174)'], directives: ['rgb(130, 80, 223)'] });
    assert.deepEqual(problems, []);
  });

  test('shows a mistake at its line, with its message on hover', async () => {
    const lines = example.split('\n');
    const at = lines.findIndex((line) => /^U\d/.test(line));
    lines.splice(at, 0, 'U60 c d e');
    const line = at + 1;
    await page.evaluate((text) => window.quavertPage.setText(text), lines.join('\n'));
    const errors = await page.evaluate(() => window.quavertPage.diagnostics().filter((d) => d.severity === 'error'));
    assert.equal(errors.length, 1, JSON.stringify(errors));
    assert.equal(errors[0].line, line);
    // The underline stands on that line of the editor.
    const marked = await page.evaluate(() => {
      const lines = [...document.querySelectorAll('.cm-content .cm-line')];
      return [...document.querySelectorAll('.cm-lintRange-error')].map((m) => lines.indexOf(m.closest('.cm-line')) + 1);
    });
    assert.deepEqual(marked, [line]);
    await page.evaluate(() => document.querySelector('.cm-lintRange-error').scrollIntoView({ block: 'center' }));
    const box = await (await page.$('.cm-lintRange-error')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    const tooltip = await page.waitForSelector('.cm-tooltip-lint', { timeout: 5000 });
    assert.ok((await tooltip.evaluate((t) => t.textContent)).includes(errors[0].message));
    assert.equal(await page.evaluate(() => document.getElementById('play').disabled), true);
  });

  test('plays after the mend, following the notes', async () => {
    await page.mouse.move(0, 0);
    await page.evaluate((text) => window.quavertPage.setText(text), example);
    assert.deepEqual(await page.evaluate(() => window.quavertPage.diagnostics().filter((d) => d.severity === 'error')), []);
    await page.evaluate(() => window.quavertPage.play());
    assert.equal(await page.evaluate(() => window.quavertPage.playing()), true);
    const first = await page.evaluate(() => window.quavertPage.position());
    await wait(700);
    const second = await page.evaluate(() => window.quavertPage.position());
    assert.ok(second > first && second > 0.2, `position ${first} s, then ${second} s`);
    await page.waitForSelector('.cm-sounding', { timeout: 3000 });
    await page.screenshot({ path: join(web, 'screenshot.png') });
    const timings = await page.evaluate(() => window.quavertPage.timings());
    assert.ok(timings.firstFrame !== null && timings.firstFrame < 1000, JSON.stringify(timings));
    await page.evaluate(() => window.quavertPage.stop());
    assert.equal(await page.evaluate(() => window.quavertPage.playing()), false);
    await wait(200);
    assert.equal(await page.evaluate(() => window.quavertPage.position()), 0);
    // Again, the audio output open now: the start a writer hears.
    await page.evaluate(() => window.quavertPage.play());
    await page.waitForFunction(() => window.quavertPage.timings().firstFrame !== null, { timeout: 3000 });
    const again = await page.evaluate(() => window.quavertPage.timings().firstFrame);
    await page.evaluate(() => window.quavertPage.stop());
    // The figures: a compile of the example inside the page (the median of
    // 21) and the time from play() to the first frame on the audio thread.
    const compiles = await page.evaluate((text) => {
      const times = [];
      for (let i = 0; i < 21; ++i) {
        window.quavertPage.setText(`${text}\n// ${i}`);
        times.push(window.quavertPage.timings().compile);
      }
      return times.sort((a, b) => a - b);
    }, example);
    console.log(`# figures: compile of examples/song.mml in the page ${compiles[10].toFixed(1)} ms (median of 21, `
      + `${compiles[0].toFixed(1)} to ${compiles[20].toFixed(1)}); `
      + `play() to the first audio frame ${timings.firstFrame.toFixed(1)} ms the first time (the output opened as `
      + `the page loaded), ${again.toFixed(1)} ms again`);
    assert.deepEqual(problems, []);
  });

  test('selects in the text the note clicked in the piano roll', async () => {
    await page.evaluate((text) => window.quavertPage.setText(text), example);
    // A coloured pixel of the roll, where a note is drawn.
    const spot = await page.evaluate(() => {
      const canvas = document.getElementById('roll');
      const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const ratio = canvas.width / canvas.clientWidth;
      for (let x = Math.round(20 * ratio); x < width; x += 3) {
        for (let y = 0; y < height; ++y) {
          const [r, g, b] = data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
          if (Math.max(r, g, b) - Math.min(r, g, b) > 60) {
            const box = canvas.getBoundingClientRect();
            return { x: box.left + x / ratio, y: box.top + y / ratio + 1 };
          }
        }
      }
      return null;
    });
    assert.ok(spot, 'no note drawn in the roll');
    await page.mouse.click(spot.x, spot.y);
    // The editor has the focus, its selection a note.
    assert.match(await page.evaluate(() => window.getSelection().toString()), /^[a-g][+\-*]*$/);
    assert.ok(await page.evaluate(() => document.activeElement.classList.contains('cm-content')));
  });

  test('plays and stops with Ctrl+Enter in the text', async () => {
    await page.evaluate((text) => window.quavertPage.setText(text), example);
    await page.click('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.quavertPage.playing(), { timeout: 3000 });
    assert.equal(await page.evaluate(() => window.quavertPage.getText()), example, 'the key typed nothing');
    await page.keyboard.down('Control');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Control');
    assert.equal(await page.evaluate(() => window.quavertPage.playing()), false);
  });

  test('takes voice files dropped on it', async () => {
    const text = '#voice mine.ptvoice\n@0 o4 a1\n';
    await page.evaluate((t) => window.quavertPage.setText(t), text);
    const before = await page.evaluate(() => window.quavertPage.diagnostics());
    assert.ok(before.some((d) => d.severity === 'error' && d.line === 1), JSON.stringify(before));
    const sine = [...readFileSync(join(root, 'examples/voices/sine.ptvoice'))];
    await page.evaluate(async (bytes) => {
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], 'mine.ptvoice'));
      document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true }));
    }, sine);
    await page.waitForFunction(() => !window.quavertPage.diagnostics().some((d) => d.severity === 'error'),
      { timeout: 3000 });
    assert.ok((await page.evaluate(() => document.getElementById('voices').textContent)).includes('mine.ptvoice'));
  });

  test('downloads the project, a WAVE and a MIDI file', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'quavert-downloads-'));
    try {
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      await page.evaluate((t) => window.quavertPage.setText(t), example);
      for (const id of ['save-project', 'save-wave', 'save-midi']) await page.click(`#${id}`);
      const names = ['Quavert Demo.ptcop', 'Quavert Demo.wav', 'Quavert Demo.mid'];
      for (let i = 0; i < 100 && !names.every((n) => existsSync(join(folder, n))); ++i) await wait(100);
      const [project, sound, score] = names.map((n) => readFileSync(join(folder, n)));
      assert.equal(project.toString('latin1', 0, 8), 'PTCOLLAG');
      assert.equal(sound.toString('latin1', 0, 4), 'RIFF');
      assert.equal(sound.toString('latin1', 8, 12), 'WAVE');
      assert.equal(sound.readUInt32LE(24), 44100);
      // The whole song: nine measures of four beats at 128 a minute.
      const frames = sound.readUInt32LE(40) / 4;
      assert.ok(Math.abs(frames - (9 * 4 * 60 * 44100) / 128) <= 1, `${frames} frames`);
      // One track for the tempo and one a unit, a note-on and a note-off for
      // each note that sounds, at its clock.
      const notes = (await page.evaluate(() => window.quavertPage.notes())).filter((n) => n.length > 0);
      const tracks = readMidi(score);
      assert.equal(tracks.length, 1 + new Set(notes.map((n) => n.unit)).size);
      const ons = tracks.flat().filter((e) => (e.status & 0xf0) === 0x90).map((e) => [e.clock, e.data[0]]);
      const want = notes.map((n) => [n.clock, Math.round(n.key / 256) - 27]);
      const order = (a, b) => a[0] - b[0] || a[1] - b[1];
      assert.deepEqual(ons.sort(order), want.sort(order));
      assert.equal(tracks.flat().filter((e) => (e.status & 0xf0) === 0x80).length, notes.length);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('keeps the song in the address', async () => {
    const text = '#title Kept\n#voice sine.ptvoice\n@0 o4 l8 c d e f g2 // ドレミ\n';
    const before = await page.evaluate(() => location.hash);
    await page.evaluate((t) => window.quavertPage.setText(t), text);
    await page.waitForFunction((old) => location.hash.startsWith('#z=') && location.hash !== old, { timeout: 5000 }, before);
    const address = await page.evaluate(() => location.href);
    const other = await browser.newPage();
    try {
      await other.goto(address, { waitUntil: 'load' });
      await other.evaluate(() => window.quavertPage.ready);
      assert.equal(await other.evaluate(() => window.quavertPage.getText()), text);
    } finally {
      await other.close();
    }
  });

  test('speaks Japanese to a Japanese browser', async () => {
    const other = await browser.newPage();
    try {
      await other.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' }));
      await other.goto(url, { waitUntil: 'load' });
      await other.evaluate(() => window.quavertPage.ready);
      await other.evaluate(() => window.quavertPage.setText('U60 c'));
      const [error] = await other.evaluate(() => window.quavertPage.diagnostics());
      assert.equal(error.severity, 'error');
      assert.match(error.message, /[\u3040-\u30ff\u4e00-\u9fff]/, error.message);
      assert.equal(await other.evaluate(() => document.getElementById('play').textContent), '再生');
    } finally {
      await other.close();
    }
  });
});
