// Keyboard play: the board has the focus from the start, the arrows walk a
// cursor cell over it, Enter and Space press the cell, Escape drops the
// selection, and an Easy board is cleared with keys alone, each frame the
// one composed with the cursor's frame. The menus keep their keys, and a
// press of the mouse hides the cursor.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ID, Suite, dealFor, recordBytes, withPlayer } from './harness.mjs';
import { afterMove, index, solve } from './solver.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

// Easy deal 1 can be cleared without gravity (the bot finds how).
const SEED = 1;
const EASY_QUIET = { record: recordBytes({ options: [ID.EASY, ID.SOUND_OFF, ID.MINI] }), seedSeconds: SEED };

/* Waits until the canvas is the frame composed for `cells` with the cursor
   at `cursor` (null: none). */
async function expectShown(p, cells, cursor, what) {
  const tiles = cells.filter((c) => c !== 72).length;
  const deadline = Date.now() + 10000;
  let last = null;
  for (;;) {
    const shown = await p.read();
    last = await p.differences(cells, tiles, shown.clock, shown.image, null, cursor);
    if (last.count === 0 && shown.tiles === tiles) return;
    if (Date.now() > deadline) break;
    await new Promise((done) => setTimeout(done, 50));
  }
  assert.fail(`${what}: ${last.count} pixels differ from the composed frame, first at ${JSON.stringify(last.first)}`);
}

class Walker {
  constructor(p) { this.p = p; this.at = { c: 1, r: 1 }; }
  async to({ c, r }) {
    while (this.at.c !== c) {
      await this.p.page.keyboard.press(c > this.at.c ? 'ArrowRight' : 'ArrowLeft');
      this.at.c += c > this.at.c ? 1 : -1;
    }
    while (this.at.r !== r) {
      await this.p.page.keyboard.press(r > this.at.r ? 'ArrowDown' : 'ArrowUp');
      this.at.r += r > this.at.r ? 1 : -1;
    }
  }
  get cell() { return { ...this.at }; }
}

test('an Easy board is cleared with keys alone, each frame with the cursor where the keys left it', async (t) => {
  await withPlayer(suite, t, EASY_QUIET, async (p) => {
    let board = dealFor(SEED, ID.EASY);
    assert.deepEqual((await p.read()).cells, board, `the deal of seed ${SEED}`);
    assert.ok(await p.page.evaluate(() => document.activeElement === document.getElementById('screen')
      && document.getElementById('screen').tabIndex === 0), 'the board has the focus from the start');
    await expectShown(p, board, null, 'before any key');
    const moves = solve(board, false, 30000);
    assert.ok(moves, `Easy deal ${SEED} can be cleared`);

    const walk = new Walker(p);
    await p.page.keyboard.press('ArrowUp'); // the first arrow shows it, held at the corner
    await expectShown(p, board, walk.cell, 'first arrow');

    let step = 0;
    for (const [a, b] of moves) {
      step++;
      await walk.to(a);
      await p.page.keyboard.press(step % 2 ? 'Enter' : ' ');
      if (step === 1) {
        const selected = board.slice();
        selected[index(a.c, a.r)] += 36;
        await expectShown(p, selected, walk.cell, 'selected');
        // The menus keep their keys: Alt+F opens the File menu, the arrows
        // and Escape work in it, and the board is as it was.
        await p.page.keyboard.down('Alt');
        await p.page.keyboard.press('f');
        await p.page.keyboard.up('Alt');
        await p.page.waitForSelector('#menubar .menu.open', { timeout: 5000 });
        await p.page.keyboard.press('ArrowDown');
        await p.page.keyboard.press('Escape');
        assert.equal(await p.page.$('#menubar .menu.open'), null, 'Escape closed the menu');
        await expectShown(p, selected, walk.cell, 'after the menu');
        await p.page.keyboard.press('Escape'); // now the board's: the selection goes
        await expectShown(p, board, walk.cell, 'dropped');
        await p.page.keyboard.press('Enter');
      }
      await walk.to(b);
      await p.page.keyboard.press(step % 2 ? ' ' : 'Enter');
      board = afterMove(board, [a, b], false);
      if (board.every((c) => c === 72)) break; // the record's name box comes up over the last frame
      await expectShown(p, board, walk.cell, `move ${step}`);
      if (step === 1) {
        await p.clickCell(walk.at.c, walk.at.r); // the cell just emptied: only the cursor goes
        await expectShown(p, board, null, 'pressed');
      }
    }
    const box = await p.waitForBox();
    assert.equal(box.caption, 'High Score', 'the clear asks for the record name');
    assert.equal((await p.read()).tiles, 0);
  });
});
