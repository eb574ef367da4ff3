// What the page asks the browser to play: the loop from the first click on,
// looping, stopped and not restarted while the option is off; a cue due
// while sound output is still opening plays once it opens.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, RES, Suite, recordBytes, withPlayer } from './harness.mjs';
import { reloadWith } from './screens.mjs';
import { findDeadEnd } from './solver.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const LOOP_WAV = readFileSync(join(RES, 'loop.wav')).length;
const GAME_OVER_WAV = readFileSync(join(RES, 'game_over.wav')).length;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const loops = (sounds, op) => sounds.filter((s) => s.op === op && s.size === LOOP_WAV);

async function firstClick(p) {
  const off = await p.at(30, 180);
  await p.page.mouse.click(off.x, off.y);
}

test('sound on: the loop starts after the first click and stops with the option', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await sleep(800);
    assert.deepEqual(await p.sounds(), [], 'nothing plays before the first click or key');
    await firstClick(p);
    let sounds = await p.waitForSound('start', LOOP_WAV);
    assert.equal(loops(sounds, 'start').length, 1);
    assert.equal(loops(sounds, 'start')[0].loop, true, 'the loop repeats');

    await p.menuKeys('O', 'F');
    await sleep(900);
    sounds = await p.sounds();
    assert.equal(loops(sounds, 'stop').length, 1, 'sound off stops the loop');
    assert.equal(loops(sounds, 'start').length, 1, 'and starts no other');

    await p.menuKeys('F', 'N');
    await p.waitForBox();
    await p.page.keyboard.press('y');
    await sleep(900);
    assert.equal(loops(await p.sounds(), 'start').length, 1, 'a deal with sound off plays nothing');

    await p.menuKeys('O', 'O');
    await sleep(300);
    assert.equal(loops(await p.sounds(), 'start').length, 1, 'the cue waits half a second');
    await sleep(600);
    assert.equal(loops(await p.sounds(), 'start').length, 2, 'sound on deals and starts the loop again');
  });
});

test('sound off in the record: nothing plays at all', async (t) => {
  const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_OFF, ID.MINI] });
  await withPlayer(suite, t, { record }, async (p) => {
    await firstClick(p);
    await p.page.keyboard.press('a');
    await p.menuKeys('O', 'L');
    await sleep(1000);
    assert.deepEqual(await p.sounds(), []);
    assert.ok((await p.checks()).includes(ID.SOUND_OFF));
  });
});

test('Quit stops the loop, and nothing plays after it', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await firstClick(p);
    assert.equal(loops(await p.waitForSound('start', LOOP_WAV), 'start').length, 1);
    await p.menuKeys('F', 'Q');
    await p.waitForBox();
    await p.page.keyboard.press('Enter');
    await sleep(800);
    const sounds = await p.sounds();
    assert.equal(loops(sounds, 'stop').length, 1, 'the loop stopped at Quit');
    assert.equal(sounds.filter((s) => s.op === 'start').length, 1, 'nothing started after Quit');
  });
});

/* Every sound the page sends to the speakers passes an analyser first, so
   the test hears what plays. */
function listen() {
  const connect = AudioNode.prototype.connect;
  const analysers = new WeakMap();
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    let analyser = analysers.get(target);
    if (!analyser) {
      analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(analyser, target);
      analysers.set(target, analyser);
      window.__analyser = analyser;
    }
    return connect.call(this, analyser, ...rest);
  };
  window.__loudness = () => {
    if (!window.__analyser) return 0;
    const samples = new Float32Array(window.__analyser.fftSize);
    window.__analyser.getFloatTimeDomainData(samples);
    return samples.reduce((most, v) => Math.max(most, Math.abs(v)), 0);
  };
}

test('sound off while the loop plays silences it', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await reloadWith(p, listen);
    await firstClick(p);
    await p.page.waitForFunction(() => window.__loudness() > 0.01, { timeout: 5000, polling: 20 });
    await p.menuKeys('O', 'F');
    // Silence from then on: a second of readings, every one of them quiet.
    await p.page.waitForFunction(() => window.__loudness() === 0, { timeout: 3000, polling: 20 });
    const readings = await p.page.evaluate(async () => {
      const heard = [];
      for (let i = 0; i < 40; i++) {
        heard.push(window.__loudness());
        await new Promise((done) => setTimeout(done, 25));
      }
      return heard;
    });
    assert.deepEqual(readings.filter((v) => v !== 0), [], 'nothing heard after sound off');
  });
});

/* Counts the audio contexts the page makes. */
function countContexts() {
  window.__contexts = 0;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.__contexts++;
    }
  };
}

test('the audio context waits for the first gesture; the sounds are made by the module, none fetched', async (t) => {
  const wavs = (p) => p.page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => e.name.endsWith('.wav')).map((e) => e.name.split('/res/')[1]).sort());
  await withPlayer(suite, t, {}, async (p) => {
    await reloadWith(p, countContexts);
    assert.equal(await p.page.evaluate(() => window.__contexts), 0, 'no context before a gesture');
    await sleep(800);
    assert.deepEqual(await p.sounds(), [], 'nothing made or played before a gesture');
    await firstClick(p);
    await p.waitForSound('start', LOOP_WAV);
    assert.equal(await p.page.evaluate(() => window.__contexts), 1, 'one context from the first click');
    assert.deepEqual(await wavs(p), [], 'no sound asked of the network');
  });
  const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_OFF, ID.MINI] });
  await withPlayer(suite, t, { record }, async (p) => {
    await reloadWith(p, keepWaves);
    await firstClick(p);
    const frames = await p.frames();
    await p.menuKeys('O', 'L');
    // The large board's first frame, then the clock's first second on it:
    // past the half second a cue would have waited.
    await p.settle(frames + 1);
    assert.deepEqual(await p.page.evaluate(() => window.__waves), [], 'sound off decodes no sound');
  });
});

/* Keeps a copy of every file the page hands the browser to decode. */
function keepWaves() {
  window.__waves = [];
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (data, ...rest) {
    window.__waves.push(Array.from(new Uint8Array(data)));
    return decode.call(this, data, ...rest);
  };
}

const resWave = (name) => [...readFileSync(join(RES, `${name}.wav`))];

/* Where two byte lists part: { at, shown, wanted }, or null where they match. */
function parting(shown, wanted) {
  for (let i = 0; i < Math.max(shown.length, wanted.length); i++)
    if (shown[i] !== wanted[i]) return { at: i, shown: shown[i], wanted: wanted[i], lengths: [shown.length, wanted.length] };
  return null;
}

// The game-over and clear sounds are checked the same way where a game
// plays them (play.test.mjs).
test("the page's loop is the generator's res/loop.wav, byte for byte, made by the module in this browser", async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await reloadWith(p, keepWaves);
    await firstClick(p);
    await p.waitForSound('start', LOOP_WAV);
    const decoded = await p.page.evaluate(() => window.__waves);
    assert.equal(decoded.length, 1, 'the loop alone, decoded once');
    assert.equal(parting(decoded[0], resWave('loop')), null, 'the loop the page plays');
  });
});

test('a sound that cannot be decoded is a note; play goes on', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await reloadWith(p, () => {
      BaseAudioContext.prototype.decodeAudioData = () => Promise.reject(new DOMException('no decoder', 'EncodingError'));
    });
    await firstClick(p);
    await p.page.waitForSelector('#note:not([hidden])', { timeout: 5000 });
    assert.match(await p.page.$eval('#note', (e) => e.textContent), /res\/loop\.wav/);
    const before = await p.clickCell(3, 2);
    await p.settle(before);
    assert.equal((await p.read()).cells.filter((c) => c >= 36 && c < 72).length, 1, 'a click still selects');
    assert.deepEqual(p.errors, []);
  });
});

/* Sound output that opens only when the test says (window.__openSound()),
   as a loaded machine's may take seconds to: the context is held suspended
   until then. window.__cueDue turns true once the game-over sound is due:
   the page's first look at the context's state after asking for it (the
   cue's delay is the only one that looks then, the loop being stopped). */
function slowOutput(gameOverSize) {
  let open;
  const opened = new Promise((done) => { open = done; });
  window.__openSound = () => open();
  window.__cueDue = false;
  let asked = false;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.held = super.suspend();
    }
    get state() {
      if (asked) window.__cueDue = true;
      return super.state;
    }
    resume() { return opened.then(() => this.held).then(() => super.resume()); }
    decodeAudioData(data, ...rest) {
      if (data.byteLength === gameOverSize) asked = true;
      return super.decodeAudioData(data, ...rest);
    }
  };
}

// Normal, no gravity: the first deal of this second has a dead end the
// suite's solver finds.
const DEAD_END_SEED = 100;

test('a cue due while sound output is still opening plays once it opens', async (t) => {
  await withPlayer(suite, t, { seedSeconds: DEAD_END_SEED }, async (p) => {
    await reloadWith(p, slowOutput, GAME_OVER_WAV);
    await firstClick(p);
    const moves = findDeadEnd((await p.read()).cells, false, 20000);
    assert.ok(moves, `a dead end on the deal of ${DEAD_END_SEED}`);
    for (const [a, b] of moves) {
      await p.clickCell(a.c, a.r);
      await p.settle(await p.clickCell(b.c, b.r));
    }
    assert.equal((await p.waitForBox()).text, 'ゲームオーバー');
    await p.page.waitForFunction(() => window.__cueDue, { timeout: 5000, polling: 50 });
    assert.deepEqual(await p.sounds(), [], 'nothing plays while the output is closed');
    await p.page.evaluate(() => window.__openSound());
    const cues = (await p.waitForSound('start', GAME_OVER_WAV)).filter((s) => s.op === 'start');
    assert.deepEqual(cues.map((s) => s.size), [GAME_OVER_WAV], 'the game-over sound once, and no loop');
  });
});
