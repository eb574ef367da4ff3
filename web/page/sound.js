// The three sounds through Web Audio. The audio context is made at the
// player's first click, tap or key (browsers allow sound from then on, and
// making it earlier holds up the first frame); each sound is made by the
// module (with the generator's own synthesiser) and decoded the first time
// it is wanted, so nothing is fetched for it, online or off, and a player
// with sound off makes none. Each cue waits as long as the module's sound
// plan says before it starts, as the program's does.
import { Cue } from './bridge.js';

const NAMES = Object.freeze({ [Cue.LOOP]: 'loop', [Cue.GAME_OVER]: 'game_over', [Cue.CLEAR]: 'clear' });

export class Sound {
  #context = null;
  #buffers = new Map();  // cue -> Promise<AudioBuffer | null>
  #loopSource = null;
  #loopTimer = 0;
  #loopWanted = false;
  #unlocked = false;
  #started = null;  // the context's first resume: settles once it runs (or cannot)
  #onFailure;
  #wave;

  /* onFailure(file): a sound that could not be made or decoded, named as
     res/ names its file; wave(cue): its WAVE file's bytes (the bridge's). */
  constructor(onFailure, wave) {
    this.#onFailure = onFailure;
    this.#wave = wave;
  }

  /* The first gesture: the context is made, a loop asked for starts. */
  unlock() {
    if (this.#unlocked) return;
    this.#unlocked = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.#context = new Context();
    } catch {
      return;
    }
    this.#started = this.#context.resume().catch(() => {});
    this.#started.then(() => this.#startLoop()).catch(() => {});
    if (this.#loopWanted) this.#buffer(Cue.LOOP).then(() => this.#startLoop());
  }

  /* `delayMs`: the module's sound plan's wait before the cue. */
  play(cue, delayMs) {
    if (cue === Cue.LOOP) {
      this.stop();
      this.#loopTimer = setTimeout(() => {
        this.#loopTimer = 0;
        this.#loopWanted = true;
        if (this.#context) this.#buffer(Cue.LOOP).then(() => this.#startLoop());
      }, delayMs);
      return;
    }
    if (!this.#context) return;
    const buffer = this.#buffer(cue);
    setTimeout(() => buffer.then((b) => this.#startOnce(b)), delayMs);
  }

  /* Ends the loop and a loop still waiting; a one-shot cue plays out. */
  stop() {
    if (this.#loopTimer) clearTimeout(this.#loopTimer);
    this.#loopTimer = 0;
    this.#loopWanted = false;
    if (this.#loopSource) {
      try { this.#loopSource.stop(); } catch { /* already stopped */ }
      this.#loopSource.disconnect();
      this.#loopSource = null;
    }
  }

  #buffer(cue) {
    if (!this.#buffers.has(cue)) {
      const name = NAMES[cue];
      this.#buffers.set(cue, Promise.resolve()
        .then(() => this.#context.decodeAudioData(this.#wave(cue).buffer))
        .catch(() => {
          this.#onFailure(`res/${name}.wav`);
          return null;
        }));
    }
    return this.#buffers.get(cue);
  }

  async #startLoop() {
    if (!this.#loopWanted || this.#loopSource || !this.#context || this.#context.state !== 'running') return;
    const buffer = await this.#buffer(Cue.LOOP);
    if (!buffer || !this.#loopWanted || this.#loopSource) return;
    const source = this.#context.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(this.#context.destination);
    source.start();
    this.#loopSource = source;
  }

  /* A cue due while the context is still starting (sound output can take
     a while to open) plays once it runs; one due while it is stopped later
     is dropped. */
  #startOnce(buffer) {
    if (!buffer) return;
    if (this.#context.state !== 'running') {
      this.#started.then(() => {
        if (this.#context.state === 'running') this.#play(buffer);
      });
      return;
    }
    this.#play(buffer);
  }

  #play(buffer) {
    const source = this.#context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.#context.destination);
    source.start();
  }
}
