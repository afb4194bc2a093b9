// Playing a project: the module renders it a chunk at a time on the page's
// thread, ahead of the audio thread's worklet that plays the chunks.
import workletSource from './sound.worklet.js';

const FIRST_CHUNK = 1024;   // frames rendered before the sound starts
const CHUNK = 4096;         // frames rendered at a time after that
const AHEAD = 0.4;          // seconds rendered ahead of what is heard

export class Sound {
  constructor(quavert) {
    this.quavert = quavert;
    this.context = null;
    this.ready = null;       // the worklet's module, added once
    this.run = null;         // the current playing, or null
    this.onchange = () => {};
  }

  // Starts the sound, stopping any before; resolves when the worklet is
  // fed. times.firstFrame is then filled in when the first frame sounds.
  async play(project) {
    this.stop();
    const started = performance.now();
    this.warm();
    const run = { started, firstFrame: null, played: 0, rendered: 0, finished: false, ended: false };
    this.run = run;
    run.player = this.quavert.player(project, { rate: this.context.sampleRate });
    run.rate = run.player.rate;
    await Promise.all([this.ready, this.context.resume()]);
    if (this.run !== run) return run;  // stopped meanwhile
    const node = new AudioWorkletNode(this.context, 'quavert-feed', {
      numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
    });
    run.node = node;
    node.port.onmessage = ({ data }) => {
      if (this.run !== run) return;
      if (data.started) {
        run.firstFrame = performance.now() - run.started;
        this.onchange();
      }
      if (data.played !== undefined) run.played = data.played;
      if (data.ended) {
        this.stop();
        return;
      }
      this.#feed(run, CHUNK);
    };
    node.connect(this.context.destination);
    this.#feed(run, FIRST_CHUNK);
    setTimeout(() => this.#feed(run, CHUNK), 0);
    this.onchange();
    return run;
  }

  // Opens the audio output and loads the worklet, once: the page calls it
  // at the first click or key, where a browser lets sound start, so that
  // Play does not wait for the output to open.
  warm() {
    if (this.context) return;
    this.context = new AudioContext({ latencyHint: 'interactive' });
    const url = URL.createObjectURL(new Blob([workletSource], { type: 'text/javascript' }));
    this.ready = this.context.audioWorklet.addModule(url).finally(() => URL.revokeObjectURL(url));
  }

  // Renders until AHEAD seconds are queued, a chunk of `size` at a time.
  #feed(run, size) {
    if (this.run !== run || run.finished) return;
    while (!run.finished && run.rendered - run.played < AHEAD * run.rate) {
      const chunk = run.player.render(size);
      if (chunk.length === 0) {
        run.finished = true;
        run.node.port.postMessage({ end: true });
        break;
      }
      run.rendered += chunk.length / 2;
      run.node.port.postMessage({ chunk }, [chunk.buffer]);
      if (size === FIRST_CHUNK) break;
    }
  }

  stop() {
    const run = this.run;
    if (!run) return;
    this.run = null;
    this.lastFirstFrame = run.firstFrame;
    run.player.close();
    if (run.node) {
      run.node.port.postMessage({ stop: true });
      run.node.disconnect();
    }
    this.onchange();
  }

  playing() {
    return this.run !== null;
  }

  // Seconds of the song heard so far: those played on the audio thread,
  // less the time they take from there to the ear.
  position() {
    if (!this.run) return 0;
    const latency = (this.context.baseLatency || 0) + (this.context.outputLatency || 0);
    return Math.max(0, this.run.played / this.run.rate - latency);
  }

  // Milliseconds from play() to the first frame reaching the audio thread.
  firstFrame() {
    return this.run ? this.run.firstFrame : this.lastFirstFrame ?? null;
  }
}
