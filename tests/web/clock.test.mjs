// The clock against the wall clock: one second a tick from the first frame,
// the same pace while the page is frozen in the background, and the stop at
// 9999.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSER, Suite, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Freezing a page (Page.setWebLifecycleState) is a DevTools call with no WebDriver BiDi form.
const noFreeze = BROWSER === 'firefox' && 'Firefox: WebDriver BiDi cannot freeze a page';
// A frozen page is a hidden one (headless Chromium leaves it hidden after the
// freeze too), whose clock stands until it is shown again.
test('the clock keeps the wall clock, and stands while the page is frozen', { skip: noFreeze }, async (t) => {
  const navigated = Date.now();
  await withPlayer(suite, t, {}, async (p) => {
    const ready = Date.now();
    // Bounds from the first frame, which came between navigation and ready;
    // the page checks the time five times a second.
    // The lowest reading allowed is taken before the canvas is read, the
    // highest after.
    const lowest = () => Math.floor((Date.now() - ready - 250) / 1000);
    const highest = () => Math.floor((Date.now() - navigated) / 1000);
    await sleep(2600);
    const low = lowest();
    let clock = (await p.read()).clock;
    const high = highest();
    assert.ok(clock >= low && clock <= high, `clock ${clock} outside [${low}, ${high}]`);

    const session = await p.page.createCDPSession();
    const before = (await p.read()).clock;
    await session.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(3200);
    await session.send('Page.setWebLifecycleState', { state: 'active' });
    await sleep(300);
    clock = (await p.read()).clock;
    // The 3.2 s frozen do not count; a second under way on either side may.
    assert.ok(clock >= before && clock <= before + 2, `after the freeze: clock ${clock} after ${before}`);
  });
});

test('the clock stops at 9999', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    for (const shift of [9990, 12000, 50000]) {
      await p.page.evaluate((s) => { window.__shift = s * 1000; }, shift);
      await sleep(450);
      // The seconds really spent since the first frame come on top of the shift.
      const clock = (await p.read()).clock;
      if (shift >= 9999) assert.equal(clock, 9999, `after ${shift} seconds`);
      else assert.ok(clock >= shift && clock <= shift + 5, `clock ${clock} after ${shift} seconds`);
    }
  });
});
