// What the page writes: WAVE and MIDI files, downloads, and the song kept
// in the address.

// 16-bit PCM WAVE of stereo interleaved floats.
export function wave(samples, rate) {
  const bytes = new ArrayBuffer(44 + samples.length * 2);
  const v = new DataView(bytes);
  const text = (at, s) => [...s].forEach((c, i) => v.setUint8(at + i, c.charCodeAt(0)));
  text(0, 'RIFF');
  v.setUint32(4, 36 + samples.length * 2, true);
  text(8, 'WAVE');
  text(12, 'fmt ');
  v.setUint32(16, 16, true);
  v.setUint16(20, 1, true);          // PCM
  v.setUint16(22, 2, true);          // stereo
  v.setUint32(24, rate, true);
  v.setUint32(28, rate * 4, true);   // bytes a second
  v.setUint16(32, 4, true);          // bytes a frame
  v.setUint16(34, 16, true);
  text(36, 'data');
  v.setUint32(40, samples.length * 2, true);
  for (let i = 0; i < samples.length; ++i)
    v.setInt16(44 + i * 2, Math.max(-32768, Math.min(32767, Math.round(samples[i] * 32768))), true);
  return new Uint8Array(bytes);
}

// A standard MIDI file (format 1) of the compiled notes: a track for the
// tempo and one for each unit, on channels 1 to 16 in turn (channel 10 is
// skipped: it is the drums' in General MIDI). Keys are 256ths of a
// semitone counted from note number 0 = MIDI note -27; fine tuning is
// rounded to the semitone.
export function midi(notes, song, names = []) {
  const variable = (n, out) => {
    const bytes = [n & 0x7f];
    while ((n >>= 7) > 0) bytes.unshift((n & 0x7f) | 0x80);
    out.push(...bytes);
  };
  const track = (events) => {
    events.sort((a, b) => a.clock - b.clock || a.order - b.order);
    const data = [];
    let last = 0;
    for (const e of events) {
      variable(e.clock - last, data);
      data.push(...e.bytes);
      last = e.clock;
    }
    data.push(0, 0xff, 0x2f, 0);
    return [...'MTrk'].map((c) => c.charCodeAt(0)).concat(
      [(data.length >>> 24) & 255, (data.length >>> 16) & 255, (data.length >>> 8) & 255, data.length & 255], data);
  };
  const micros = Math.round(60000000 / song.tempo);
  const tracks = [track([
    { clock: 0, order: 0, bytes: [0xff, 0x51, 3, (micros >> 16) & 255, (micros >> 8) & 255, micros & 255] },
    { clock: 0, order: 0, bytes: [0xff, 0x58, 4, Math.min(song.beats, 255), 2, 24, 8] },
  ])];
  const units = [...new Set(notes.map((n) => n.unit))].sort((a, b) => a - b);
  const encoder = new TextEncoder();
  units.forEach((unit, index) => {
    const channel = [0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15][index % 15];
    const name = [...encoder.encode(names[unit] ?? `unit${unit}`)].slice(0, 127);
    const events = [{ clock: 0, order: 0, bytes: [0xff, 0x03, name.length, ...name] }];
    for (const n of notes) {
      if (n.unit !== unit || n.length <= 0) continue;
      const key = Math.round(n.key / 256) - 27;
      if (key < 0 || key > 127) continue;
      const velocity = Math.max(1, Math.min(127, n.velocity));
      events.push({ clock: n.clock, order: 2, bytes: [0x90 | channel, key, velocity] });
      events.push({ clock: n.clock + n.length, order: 1, bytes: [0x80 | channel, key, 0] });
    }
    tracks.push(track(events));
  });
  const division = Math.min(song.timebase, 0x7fff);
  const header = [...'MThd'].map((c) => c.charCodeAt(0)).concat(
    [0, 0, 0, 6, 0, 1, tracks.length >> 8, tracks.length & 255, division >> 8, division & 255]);
  return new Uint8Array(header.concat(...tracks));
}

export function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The song in the address: "#z=" and the text deflated, in base64url.
function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

export async function hashOf(text) {
  return `#z=${toBase64Url(await through(new TextEncoder().encode(text), new CompressionStream('deflate-raw')))}`;
}

// The text an address keeps, or null.
export async function textOfHash(hash) {
  try {
    if (hash.startsWith('#z='))
      return new TextDecoder().decode(await through(fromBase64Url(hash.slice(3)), new DecompressionStream('deflate-raw')));
    if (hash.startsWith('#t=')) return new TextDecoder().decode(fromBase64Url(hash.slice(3)));
  } catch {
    // Not a song: the page starts as if there were none.
  }
  return null;
}
