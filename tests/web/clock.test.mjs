// The clock against the wall clock: one second a tick from the first frame,
// the same pace while the page is frozen in the background, and the stop at
// 9999.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Suite, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

test('the clock keeps the wall clock, also while the page is frozen', async (t) => {
  const navigated = Date.now();
  await withPlayer(suite, t, {}, async (p) => {
    const ready = Date.now();
    // Bounds from the first frame, which came between navigation and ready;
    // the page checks the time five times a second.
    const bounds = () => {
      const now = Date.now();
      return [Math.floor((now - ready - 250) / 1000), Math.floor((now - navigated) / 1000)];
    };
    await sleep(2600);
    let [low, high] = bounds();
    let clock = (await p.read()).clock;
    assert.ok(clock >= low && clock <= high, `clock ${clock} outside [${low}, ${high}]`);

    const session = await p.page.createCDPSession();
    await session.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(3200);
    await session.send('Page.setWebLifecycleState', { state: 'active' });
    await sleep(300);
    [low, high] = bounds();
    clock = (await p.read()).clock;
    assert.ok(clock >= low && clock <= high, `after the freeze: clock ${clock} outside [${low}, ${high}]`);
    assert.ok(clock >= 5);
  });
});

test('the clock stops at 9999', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    for (const shift of [9990, 12000, 50000]) {
      await p.page.evaluate((s) => { window.__shift = s * 1000; }, shift);
      await sleep(450);
      assert.equal((await p.read()).clock, Math.min(shift, 9999), `after ${shift} seconds`);
    }
  });
});
