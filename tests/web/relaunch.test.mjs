// Options survive the browser itself: chosen, the browser closed and started
// again on the same profile, and the page comes back with them.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ID, Suite, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

test('options chosen are kept after the browser is closed and started again', async (t) => {
  const chosen = [ID.EASY, ID.SOUND_OFF, ID.LARGE];
  const inProfile = () => ({ context: suite.browser.defaultBrowserContext() });
  const p = await suite.player(t, inProfile());
  assert.deepEqual((await p.checks()).sort(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort(), 'a fresh profile has the defaults');
  for (const [menu, item] of [['O', 'E'], ['O', 'F'], ['O', 'L']]) await p.menuKeys(menu, item);
  await p.page.waitForFunction((ids) => ids.every((id) =>
    document.querySelector(`#menubar .item[data-id="${id}"]`).getAttribute('aria-checked') === 'true'),
  { timeout: 5000 }, chosen);
  // The page is still open when the browser goes, as when a player quits it.
  await suite.relaunch();
  await withPlayer(suite, t, inProfile(), async (p) => {
    assert.deepEqual((await p.checks()).sort(), chosen.sort());
    assert.equal(await p.sizeMode(), ID.LARGE, 'the window comes back large');
  });
});
