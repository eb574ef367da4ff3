// The name dialog after a record, answered with the mouse and with keys, one
// clear after another in one run of the page: what the dialog offers, what
// each answer stores (byte for byte) and what the table then shows; on a
// touch screen a tap beside the box leaves the focus in the name.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ID, Suite, recordBytes, withPlayer } from './harness.mjs';
import { SCREENS, seesTouch } from './screens.mjs';
import { solve } from './solver.mjs';
import { encode } from '../../web/page/cp932.js';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

async function playMoves(p, moves, how) {
  for (const [a, b] of moves) {
    await p.clickCell(a.c, a.r, how);
    await p.settle(await p.clickCell(b.c, b.r, how));
  }
}

/* New game, answered Yes; another board needs another second (the deal is
   seeded from the calendar time), the same one may come at once. */
async function newGame(p, another) {
  if (another) await new Promise((done) => setTimeout(done, 1000));
  await p.menuKeys('F', 'N');
  await p.waitForBox();
  const before = await p.frames();
  await p.page.keyboard.press('y');
  await p.settle(before);
}

/* Clears an Easy board (dealing again until one can be cleared); returns the
   time the clock shows once the name dialog is up. */
async function clearBoard(p, how) {
  for (let deal = 0; deal < 8; deal++) {
    if (deal > 0) await newGame(p, true);
    const moves = solve((await p.read()).cells, false, 30000);
    if (!moves) continue;
    await playMoves(p, moves, how);
    await p.waitForBox();
    return (await p.read()).clock;
  }
  assert.fail('none of eight Easy deals could be cleared');
}

async function clickButton(p, label) {
  const buttons = await p.page.$$('#box .buttons button');
  for (const b of buttons) if ((await b.evaluate((e) => e.textContent)) === label) return b.click();
  assert.fail(`no button ${label}`);
}

const answers = {
  'OK clicked': (p) => clickButton(p, 'OK'),
  'ｷｬﾝｾﾙ clicked': (p) => clickButton(p, 'ｷｬﾝｾﾙ'),
  Enter: (p) => p.page.keyboard.press('Enter'),
  Escape: (p) => p.page.keyboard.press('Escape'),
};

// In order, in one run: the name the dialog offers (all of it selected, so
// typing replaces it), what is typed, the answer, the name stored.
const steps = [
  { offered: '', typed: 'abc', answer: 'ｷｬﾝｾﾙ clicked', stored: '', how: 'tap',
    why: 'Cancel in the first dialog of a run stores an empty name (the clear played by taps)' },
  { offered: '', typed: 'Taro', answer: 'OK clicked', stored: 'Taro', why: 'OK stores what was typed' },
  { offered: 'Taro', typed: 'Hana', answer: 'ｷｬﾝｾﾙ clicked', stored: 'Taro',
    why: 'Cancel after a record keeps the name entered then, not what was typed' },
  { offered: 'Taro', typed: 'Jiro', answer: 'Escape', stored: 'Taro', why: 'Escape cancels' },
  { offered: 'Taro', typed: 'abcdefghijkl', answer: 'Enter', stored: 'abcdefghi',
    why: 'Enter accepts; typing replaced the offered name; the name is cut to nine bytes' },
  { offered: 'abcdefghi', typed: '', answer: 'OK clicked', stored: '', why: 'OK on an emptied edit stores an empty name' },
  { offered: '', typed: 'x', answer: 'Enter', stored: 'x', why: 'after an empty name the dialog opens empty' },
  { offered: 'x', typed: 'José', answer: 'Enter', stored: 'Jos',
    why: 'a character with no code page 932 form is refused as it is typed' },
  { offered: 'Jos', typed: 'Zoë Müller', answer: 'OK clicked', stored: 'Zo Mller', why: 'and the name goes on after it' },
  { offered: 'Zo Mller', typed: 'Anne-Marie', answer: 'Enter', stored: 'Anne-Mari',
    why: 'a character past nine bytes is refused' },
  { offered: 'Anne-Mari', typed: '山田太郎花', answer: 'Enter', stored: '山田太郎',
    why: 'a double-byte character takes two bytes, which the ninth cannot hold' },
];

test('the name dialog: OK, Cancel, Enter and Escape, and what each stores', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const before = await p.frames();
    await p.menuKeys('O', 'E');
    await p.settle(before);
    for (const [n, step] of steps.entries()) {
      const what = `step ${n + 1}: ${step.why}`;
      if (n > 0) await newGame(p, false);
      // Every check finds the default table, so each record takes Easy 1.
      await p.page.evaluate((v) => localStorage.setItem('Pailoom2.hsc', v), recordBytes().toString('base64'));
      const seconds = await clearBoard(p, step.how);

      // A tap's end can land on the page after the box is up and take the
      // focus for a moment; the box gives it back to the name.
      await p.page.waitForFunction(() => document.activeElement === document.getElementById('box-name'),
        { timeout: 3000 }).catch(() => {});
      const offered = await p.page.evaluate(() => {
        const input = document.getElementById('box-name');
        return { value: input.value, focused: document.activeElement === input,
          selected: input.selectionStart === 0 && input.selectionEnd === input.value.length,
          // Below 16 CSS px iOS zooms the page in when the edit takes the focus.
          large: parseFloat(getComputedStyle(input).fontSize) >= 16 };
      });
      assert.deepEqual(offered, { value: step.offered, focused: true, selected: true, large: true },
        `${what}: the offer`);
      if (step.typed === '') {
        await p.page.keyboard.press('Backspace');
      } else {
        await p.page.keyboard.type(step.typed);
      }
      const shown = await p.page.$eval('#box-name', (e) => e.value);
      const keeps = step.answer.startsWith('ｷｬﾝｾﾙ') || step.answer === 'Escape' ? step.typed : step.stored;
      assert.equal(shown, keeps, `${what}: the edit shows what is stored`);
      await answers[step.answer](p);

      const table = await p.page.waitForFunction(() => {
        const d = document.getElementById('box');
        return d.open && d.querySelector('.caption').textContent === 'ハイスコア' && d.querySelector('p').textContent;
      }, { timeout: 5000 }).then((h) => h.jsonValue());
      assert.equal(table.split('\n')[0], ` Easy 1: ${String(seconds).padStart(4)} : ${step.stored}`, `${what}: table`);
      assert.deepEqual(await p.record(), recordBytes({ entries: [{ seconds, name: Buffer.from(encode(step.stored)) }] }),
        `${what}: the record`);
      await clickButton(p, 'OK');
      await p.waitNoBox();
    }
    assert.deepEqual(p.errors, []);
  });
});

test('after Quit and a start again the name dialog offers an empty name', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const before = await p.frames();
    await p.menuKeys('O', 'E');
    await p.settle(before);
    await clearBoard(p, 'mouse');
    assert.equal(await p.page.$eval('#box-name', (e) => e.value), '');
    await p.page.keyboard.type('Taro');
    await p.page.keyboard.press('Enter');
    await p.page.waitForFunction(() => document.querySelector('#box .caption').textContent === 'ハイスコア',
      { timeout: 5000 });
    await clickButton(p, 'OK');
    await p.waitNoBox();

    await p.menuKeys('F', 'Q');
    await p.waitForBox();
    await p.page.keyboard.press('y');
    await p.waitNoBox();
    const ended = await p.frames();
    await p.page.click('#again');
    await p.settle(ended);
    assert.equal((await p.read()).tiles, 72, 'Easy again, from the record');
    await clearBoard(p, 'mouse');
    assert.equal(await p.page.$eval('#box-name', (e) => e.value), '', 'the name of the run before is not offered');
    assert.deepEqual(p.errors, []);
  });
});

// An Easy deal that the suite's solver clears.
const CLEARED_SEED = 1;

test('on a touch screen the name keeps the focus when a tap lands beside the box', async (t) => {
  const record = recordBytes({ options: [ID.EASY, ID.SOUND_ON, ID.MINI] });
  await withPlayer(suite, t, { viewport: SCREENS.phoneLandscape, seedSeconds: CLEARED_SEED, record }, async (p) => {
    if (!(await seesTouch(p))) {
      t.skip('this browser emulates no touch screen');
      return;
    }
    const moves = solve((await p.read()).cells, false, 30000);
    assert.ok(moves, `the Easy deal of ${CLEARED_SEED} can be cleared`);
    await playMoves(p, moves, 'tap');
    await p.waitForBox();
    // A second tap, on the board beside the box: on the box's backdrop.
    const beside = await p.page.$eval('#box', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left / 2, y: r.top + r.height / 2 };
    });
    assert.ok(beside.x >= 10, 'room beside the box');
    await p.page.touchscreen.tap(beside.x, beside.y);
    await p.page.keyboard.type('Taro');
    await p.page.keyboard.press('Enter');
    const table = await p.page.waitForFunction(() => {
      const d = document.getElementById('box');
      return d.open && d.querySelector('.caption').textContent === 'ハイスコア' && d.querySelector('p').textContent;
    }, { timeout: 5000 }).then((h) => h.jsonValue());
    assert.match(table.split('\n')[0], / : Taro$/, 'what was typed went into the name');
    assert.deepEqual(p.errors, []);
  });
});
