// What the page asks the browser to play: the loop from the first click on,
// looping, stopped and not restarted while the option is off.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, RES, Suite, recordBytes, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const LOOP_WAV = readFileSync(join(RES, 'loop.wav')).length;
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
