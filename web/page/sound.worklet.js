// The audio thread's side of playing: plays the stereo chunks the page
// renders and posts, in order, and tells the page how far it has got.
class QuavertFeed extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];  // Float32Arrays, stereo interleaved
    this.at = 0;       // frames of the first chunk already played
    this.played = 0;   // frames played since the start
    this.posted = 0;   // the frames last told
    this.ending = false;
    this.started = false;
    this.stopped = false;
    this.port.onmessage = ({ data }) => {
      if (data.chunk) this.chunks.push(data.chunk);
      if (data.end) this.ending = true;
      if (data.stop) this.stopped = true;
    };
  }

  process(inputs, outputs) {
    if (this.stopped) return false;
    const [left, right] = outputs[0];
    const frames = left.length;
    let filled = 0;
    while (filled < frames && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const available = chunk.length / 2 - this.at;
      const n = Math.min(available, frames - filled);
      for (let i = 0; i < n; ++i) {
        left[filled + i] = chunk[2 * (this.at + i)];
        if (right) right[filled + i] = chunk[2 * (this.at + i) + 1];
      }
      filled += n;
      this.at += n;
      if (this.at * 2 >= chunk.length) {
        this.chunks.shift();
        this.at = 0;
      }
    }
    if (filled > 0 && !this.started) {
      this.started = true;
      this.port.postMessage({ started: true, time: currentTime });
    }
    // A gap left by a late chunk is silence; the position does not move.
    left.fill(0, filled);
    if (right) right.fill(0, filled);
    this.played += filled;
    // About every 20 ms at 48 kHz.
    if (this.played - this.posted >= 1024) {
      this.posted = this.played;
      this.port.postMessage({ played: this.played });
    }
    if (this.ending && this.chunks.length === 0) {
      this.port.postMessage({ ended: true, played: this.played });
      return false;
    }
    return true;
  }
}

registerProcessor('quavert-feed', QuavertFeed);
