// The three sounds, made in the page instead of fetched: the same notes,
// envelope and 8-bit quantising as the generator's (tools/resgen/sounds.cpp),
// written as the same mono WAVE file, so the page plays res/*.wav's samples
// without a byte of them on the network. A file of its own, with no
// imports, so the browser suite can run it alone and compare its bytes with
// res/*.wav.

const RATE = 8000;
const REST = NaN;

/* Mixes notes ([semitone from A4, samples]) into `out` (-1..1); every note
   rises from and falls to zero, so joins and the loop's seam have no step. */
function render(out, notes, volume, square) {
  let pos = 0;
  for (const [semitone, samples] of notes) {
    if (!Number.isNaN(semitone)) {
      const f = 440 * Math.pow(2, semitone / 12);
      const attack = 40;
      const release = Math.trunc(samples / 2);
      for (let i = 0; i < samples && pos + i < out.length; i++) {
        let env = 1;
        if (i < attack) env = i / attack;
        const fromEnd = samples - 1 - i;
        if (fromEnd < release) env *= Math.pow(fromEnd / release, 1.5);
        const phase = 2 * Math.PI * f * i / RATE;
        let wave = Math.sin(phase);
        if (square) wave = 0.6 * wave + 0.25 * Math.sin(3 * phase) + 0.1 * Math.sin(5 * phase);
        out[pos + i] += volume * env * wave;
      }
    }
    pos += samples;
  }
}

/* The 8-bit samples (0x80 silence) as a RIFF WAVE file, PCM, mono. */
function waveFile(mix) {
  const pad = mix.length % 2;
  const bytes = new Uint8Array(44 + mix.length + pad);
  const view = new DataView(bytes.buffer);
  const tag = (at, text) => { for (let i = 0; i < 4; i++) bytes[at + i] = text.charCodeAt(i); };
  tag(0, 'RIFF');
  view.setUint32(4, 36 + mix.length + pad, true);
  tag(8, 'WAVE');
  tag(12, 'fmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);  // PCM
  view.setUint16(22, 1, true);  // mono
  view.setUint32(24, RATE, true);
  view.setUint32(28, RATE, true);  // bytes per second
  view.setUint16(32, 1, true);  // block align
  view.setUint16(34, 8, true);  // bits per sample
  tag(36, 'data');
  view.setUint32(40, mix.length, true);
  for (let i = 0; i < mix.length; i++) bytes[44 + i] = Math.round(128 + 127 * Math.min(1, Math.max(-1, mix[i])));
  if (pad) bytes[44 + mix.length] = 0x80;
  return bytes;
}

function loopTune() {
  // Sixteen eighth notes at 1900 ms: a pentatonic figure over a bass line.
  const eighth = 950;
  const mix = new Float64Array(16 * eighth);
  render(mix, [3, 7, 10, 12, 10, 7, 5, 7, 3, 5, 7, 10, 7, 5, 3, REST].map((m) => [m, eighth]), 0.45, true);
  render(mix, [-21, -16, -14, -21].map((b) => [b, 4 * eighth]), 0.3, false);
  return mix;
}

function gameOverCue() {
  // A falling pair of tones: 0.32 s.
  const mix = new Float64Array(2560);
  render(mix, [[-2, 1100], [-9, 1460]], 0.9, true);
  return mix;
}

function clearCue() {
  // A rising major arpeggio ending on a held octave: 1.0 s.
  const mix = new Float64Array(8000);
  render(mix, [[3, 800], [7, 800], [10, 800], [15, 5600]], 0.5, true);
  render(mix, [[REST, 2400], [3, 5600]], 0.25, false);
  return mix;
}

/* The sounds by name, as res/ names their files. */
export const TUNES = Object.freeze({ loop: loopTune, game_over: gameOverCue, clear: clearCue });

/* The WAVE file of the sound `name` (a key of TUNES). */
export function wave(name) {
  return waveFile(TUNES[name]());
}
