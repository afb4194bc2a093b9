// The piano roll: the compiled notes as bars on a canvas, time to the
// right and pitch upwards, following the sound while it plays.
const MEASURES_SHOWN = 4;

function unitColour(unit, alpha) {
  return `hsla(${(unit * 137) % 360}, 65%, 45%, ${alpha})`;
}

export class PianoRoll {
  constructor(canvas) {
    this.canvas = canvas;
    this.notes = [];
    this.song = null;
    this.clock = -1;  // the playing position; -1 when stopped
    this.bars = [];   // the notes drawn, with their rectangles
    this.onpick = () => {};
    new ResizeObserver(() => this.draw()).observe(canvas);
    // A click on a note picks it (the page shows it in the text).
    canvas.addEventListener('click', (e) => {
      const box = canvas.getBoundingClientRect();
      const [px, py] = [e.clientX - box.left, e.clientY - box.top];
      const bar = this.bars.find(({ x, y, w, h }) => px >= x && px <= x + w && py >= y - 1 && py <= y + h + 1);
      if (bar) this.onpick(bar.note);
    });
  }

  setSong(notes, song) {
    this.notes = notes;
    this.song = song;
    let low = Infinity;
    let high = -Infinity;
    for (const note of notes) {
      low = Math.min(low, note.key >> 8);
      high = Math.max(high, note.key >> 8);
    }
    if (low > high) [low, high] = [60, 72];
    this.low = low - 2;
    this.high = high + 2;
    this.draw();
  }

  setClock(clock) {
    this.clock = clock;
    this.draw();
  }

  draw() {
    const canvas = this.canvas;
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.fillStyle = '#f6f8fa';
    g.fillRect(0, 0, width, height);
    if (!this.song) return;
    const measure = this.song.timebase * this.song.beats;
    const span = measure * MEASURES_SHOWN;
    // While playing, the position stays a quarter of the way across.
    const left = this.clock >= 0 ? Math.max(0, this.clock - span / 4) : 0;
    const x = (clock) => ((clock - left) / span) * width;
    const rows = this.high - this.low + 1;
    const rowHeight = height / rows;
    const y = (note) => height - (note - this.low + 1) * rowHeight;

    // Black keys' rows darker, measure and beat lines.
    for (let note = this.low; note <= this.high; ++note) {
      if ([1, 3, 6, 8, 10].includes(((note - 27) % 12 + 12) % 12)) {
        g.fillStyle = '#eaeef2';
        g.fillRect(0, y(note), width, rowHeight);
      }
    }
    for (let clock = Math.floor(left / this.song.timebase) * this.song.timebase; clock < left + span;
      clock += this.song.timebase) {
      g.fillStyle = clock % measure === 0 ? '#8c959f' : '#d0d7de';
      g.fillRect(Math.round(x(clock)), 0, 1, height);
    }
    this.bars = [];
    for (const note of this.notes) {
      if (note.clock > left + span || note.clock + note.length < left) continue;
      const sounding = this.clock >= note.clock && this.clock < note.clock + note.length;
      g.fillStyle = unitColour(note.unit, sounding ? 1 : 0.55);
      const bar = {
        note, x: x(note.clock), y: y(note.key >> 8) + 1,
        w: Math.max(2, x(note.clock + note.length) - x(note.clock) - 1), h: Math.max(2, rowHeight - 2),
      };
      g.fillRect(bar.x, bar.y, bar.w, bar.h);
      this.bars.push(bar);
    }
    // Each c row named by its octave, as o commands count them.
    g.fillStyle = '#57606a';
    g.font = `${Math.min(11, Math.max(8, rowHeight))}px system-ui, sans-serif`;
    g.textBaseline = 'bottom';
    for (let note = this.low; note <= this.high; ++note)
      if ((note - 27) % 12 === 0 && note >= 27) g.fillText(`o${(note - 27) / 12} c`, 3, y(note) + rowHeight);
    if (this.clock >= 0) {
      g.fillStyle = '#cf222e';
      g.fillRect(Math.round(x(this.clock)), 0, 2, height);
    }
  }
}
