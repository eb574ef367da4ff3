// The game in progress kept in local storage: the browser closed and started
// again on the same profile continues it, a damaged saved game deals anew,
// and after a dead end the page offers to go back to a clearable board.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSER, ID, Suite, dealFor, withPlayer } from './harness.mjs';
import { afterMove, findDeadEnd, kind, pairs, solve } from './solver.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const GAME_KEY = 'Pailoom.game';
const savedGame = (p) => p.page.evaluate((key) => localStorage.getItem(key), GAME_KEY);

async function removePair(p, [a, b]) {
  await p.clickCell(a.c, a.r);
  await p.settle(await p.clickCell(b.c, b.r));
}

test('a game in progress comes back after the browser is closed and started again', async (t) => {
  const inProfile = () => ({ context: suite.browser.defaultBrowserContext() });
  let shown;
  let closedAt;
  const p = await suite.player(t, inProfile());
  const start = await p.read();
  assert.equal(await savedGame(p), null, 'nothing is kept before a pair is removed');
  const first = pairs(start.cells)[0];
  await removePair(p, first);
  const removed = afterMove(start.cells, first, false);
  // A selection too, which the saved game keeps.
  const [a] = pairs(removed)[0];
  await p.settle(await p.clickCell(a.c, a.r));
  await p.page.waitForFunction((key) => localStorage.getItem(key) !== null, { timeout: 5000 }, GAME_KEY);
  shown = await p.read();
  assert.equal(shown.tiles, 142);
  assert.deepEqual(shown.cells.map(kind), removed);
  closedAt = Date.now();
  await suite.relaunch();
  const away = Math.ceil((Date.now() - closedAt) / 1000);
  await withPlayer(suite, t, inProfile(), async (q) => {
    const resumed = await q.read();
    assert.deepEqual(resumed.cells, shown.cells, 'the board and its selection as they were');
    assert.equal(resumed.tiles, 142);
    // Kept at least every five seconds and at leaving; the closed browser's
    // time is not counted.
    assert.ok(resumed.clock >= shown.clock - 5 && resumed.clock <= shown.clock + away + 1,
      `clock ${resumed.clock} after ${shown.clock} shown`);
    // Undo reaches back to the deal.
    await q.menuKeys('F', 'U');
    await q.settle();
    await q.menuKeys('F', 'U');
    await q.page.waitForFunction((key) => localStorage.getItem(key) === null, { timeout: 5000 }, GAME_KEY);
    assert.deepEqual((await q.read()).cells, start.cells, 'back at the deal, which is no game in progress');
  });
});

// Freezing a page (Page.setWebLifecycleState) is a DevTools call with no WebDriver BiDi form.
const noFreeze = BROWSER === 'firefox' && 'Firefox: WebDriver BiDi cannot freeze a page';
// A phone freezes a background tab and later discards it; coming back
// reloads it. Only what was kept when it was frozen can come back.
test('a frozen tab, reloaded as a discarded one is, comes back as it was', { skip: noFreeze }, async (t) => {
  await withPlayer(suite, t, { seedSeconds: 3000 }, async (p) => {
    const start = await p.read();
    let cells = start.cells.map(kind);
    const removed = [];
    for (let i = 0; i < 3; i++) {
      const move = pairs(cells)[0];
      await removePair(p, move);
      cells = afterMove(cells, move, false);
      removed.push(move);
    }
    await p.page.waitForFunction((key) => localStorage.getItem(key) !== null, { timeout: 5000 }, GAME_KEY);
    // The clock alone is kept only every few seconds: freeze a second after
    // such a write, so a tab that kept nothing at its freeze would come back
    // with an earlier clock.
    const written = await savedGame(p);
    await p.page.waitForFunction((key, was) => localStorage.getItem(key) !== was, { timeout: 15000 }, GAME_KEY, written);
    const atWrite = (await p.read()).clock;
    let shown;
    let readAt;
    for (;;) {
      readAt = Date.now();
      if ((shown = await p.read()).clock > atWrite) break;
      await p.settle(await p.frames());
    }
    assert.deepEqual(shown.cells.map(kind), cells);
    const session = await p.page.createCDPSession();
    await session.send('Page.setWebLifecycleState', { state: 'frozen' });
    const untilFrozen = Math.ceil((Date.now() - readAt) / 1000);
    // The discarded tab comes back as a new document that nothing was run
    // for at the leaving. (A reload of the frozen page itself stays hidden in
    // headless Chromium, and a hidden page draws nothing.)
    await withPlayer(suite, t, { context: p.context, seedSeconds: 3100 }, async (q) => {
      const resumed = await q.read();
      assert.deepEqual(resumed.cells, shown.cells, 'the board as it was');
      assert.equal(resumed.tiles, 144 - 2 * removed.length);
      // What the frozen tab showed, or the seconds from that reading to the freeze.
      assert.ok(resumed.clock >= shown.clock && resumed.clock <= shown.clock + untilFrozen,
        `clock ${resumed.clock} after ${shown.clock} shown`);
      // The history reaches back to the deal, one removal an undo.
      for (let i = removed.length - 1; i >= 0; i--) {
        const before = await q.frames();
        await q.menuKeys('F', 'U');
        await q.settle(before);
        const back = await q.read();
        cells = back.cells;
        assert.equal(back.tiles, 144 - 2 * i, `undo ${removed.length - i}`);
      }
      assert.deepEqual(cells, start.cells, 'back at the deal');
      assert.equal(q.errors.length, 0, q.errors.join('; '));
    });
  });
});

test('a damaged or foreign saved game is ignored: a new deal', async (t) => {
  let good;
  await withPlayer(suite, t, { seedSeconds: 1000 }, async (p) => {
    await removePair(p, pairs((await p.read()).cells)[0]);
    await p.page.waitForFunction((key) => localStorage.getItem(key) !== null, { timeout: 5000 }, GAME_KEY);
    good = Buffer.from(await savedGame(p), 'base64');
  });
  const flipped = Buffer.from(good);
  flipped[30] ^= 0x01;
  for (const [what, value] of [['a flipped byte', flipped.toString('base64')],
    ['cut short', good.subarray(0, good.length - 3).toString('base64')], ['not base64', '%%%'], ['empty', '']]) {
    await withPlayer(suite, t, { seedSeconds: 5000 }, async (p) => {
      await p.page.evaluate((key, v) => { localStorage.setItem(key, v); location.reload(); }, GAME_KEY, value);
      await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
      await p.page.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) > 0, { timeout: 5000 });
      const shown = await p.read();
      assert.equal(shown.tiles, 144, what);
      assert.equal(p.errors.length, 0, `${what}: ${p.errors.join('; ')}`);
    });
  }
});

test('after a dead end the page offers the last clearable board, and Yes plays on', async (t) => {
  // Easy deals from a fixed second on: the first whose dead end comes after
  // a board that could still be cleared.
  for (let seed = 1000; seed < 1040; seed++) {
    const deal = dealFor(seed, ID.EASY);
    if (!solve(deal)) continue;
    const moves = findDeadEnd(deal, false, 20000);
    if (!moves) continue;
    await withPlayer(suite, t, { seedSeconds: seed }, async (p) => {
      await p.menuKeys('O', 'E');
      await p.page.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) > 1, { timeout: 5000 });
      const start = await p.read();
      if (JSON.stringify(start.cells) !== JSON.stringify(deal)) return; // the second moved on: another deal
      for (const move of moves) await removePair(p, move);
      const over = await p.waitForBox();
      assert.equal(over.text, 'ゲームオーバー');
      const stuck = await p.read();
      await p.page.keyboard.press('Enter');
      await p.page.waitForFunction(() => document.getElementById('box').open
        && document.querySelector('#box .buttons').children.length === 2, { timeout: 10000 });
      const offer = await p.box();
      const steps = Number(/(\d+)/.exec(offer.text)[1]);
      assert.match(offer.text, /^もう解けません。解ける盤面まで\d+手戻しますか\?$/);
      assert.ok(steps >= 1 && steps <= moves.length);
      let board = deal;
      for (const move of moves.slice(0, moves.length - steps)) board = afterMove(board, move, false);
      assert.ok(solve(board, false, 500000), 'the board offered can be cleared');
      const before = await p.frames();
      await p.page.keyboard.press('Enter');
      await p.settle(before);
      const back = await p.read();
      assert.deepEqual(back.cells, board);
      assert.equal(back.tiles, stuck.tiles + 2 * steps);
      // Play goes on: the clock counts and a pair can be removed.
      const later = await (async () => {
        for (;;) {
          const r = await p.read();
          if (r.clock > back.clock) return r;
          await new Promise((done) => setTimeout(done, 200));
        }
      })();
      assert.ok(later.clock > back.clock, 'the clock goes on');
      await removePair(p, pairs(board)[0]);
      assert.equal((await p.read()).tiles, back.tiles - 2);
    });
    return;
  }
  assert.fail('no dead end found from seed 1000 on');
});
