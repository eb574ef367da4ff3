// The solver in the page: File → "解けるか調べる" on a clearable deal, an
// unclearable one and after a losing removal (Yes undoes back, No changes
// nothing), the page drawing on while the worker searches, and "解ける盤面だけ
// 配る" over several deals and a reload. Every answer is checked against
// pailoom-solve, the rules' solver run natively on the board the canvas shows.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, ROOT, SITE, Suite, dealFor, withPlayer } from './harness.mjs';
import { reloadWith } from './screens.mjs';
import { afterMove, index, kind, pairs, tilesOf } from './solver.mjs';

const SOLVE_TOOL = process.env.PAILOOM_SOLVE || join(ROOT, 'build/native/tools/solve/pailoom-solve');
const SOLVE = 32783;
const SOLVABLE_ONLY = 32784;
const CAPTION = '解けるか調べる';
const SAYS = {
  clearable: 'まだ解けます',
  lost: (n) => `もう解けません。解ける盤面まで${n}手戻しますか?`,
  never: 'この盤面は最初から解けません',
};

const suite = new Suite();
const english = new Suite(SITE, { language: 'en-US' });
const scratch = mkdtempSync(join(tmpdir(), 'pailoom-clearable-'));
before(() => Promise.all([suite.open(), english.open()]));
after(async () => {
  await Promise.all([suite.close(), english.close()]);
  rmSync(scratch, { recursive: true, force: true });
});

/* The board as the tests' picture: rows 1-8 joined by '/', kinds 0-9 a-z, '.' empty. */
function picture(cells) {
  const rows = [];
  for (let r = 1; r <= 8; r++) {
    let row = '';
    for (let c = 1; c <= 18; c++) {
      const code = cells[index(c, r)];
      row += code === 72 ? '.' : kind(code).toString(36);
    }
    rows.push(row);
  }
  return rows.join('/');
}

/* The rules' solver on a board, with time enough to decide any board here. */
function clearable(cells) {
  const file = join(scratch, 'board.txt');
  writeFileSync(file, picture(cells));
  const answer = execFileSync(SOLVE_TOOL, ['--board', file, '--budget-ms', '60000']).toString().split('\n')[0];
  assert.notEqual(answer, 'undecided', picture(cells));
  return answer === 'clearable';
}
const dealClearable = (seed) => clearable(dealFor(seed, ID.NORMAL));

// Normal deals (no gravity), as pailoom-solve answers them: 28 cannot be
// cleared, 29 can, 173-175 cannot and 176 can; on 8 a pair that loses the
// board comes after four removals that keep it. Checked again in each test.
const UNCLEARABLE = 28;
const CLEARABLE = 29;
const LOSES_EARLY = 8;
const RUN_FROM = 173;

async function solveByMenu(p) {
  await p.menuClick(SOLVE);
  return p.waitForBox();
}

async function answer(p, value) {
  await p.page.click(`#box .buttons button[data-value="${value}"]`);
  await p.waitNoBox();
}

/* Until the page shows a board: a deal held for the worker (only clearable
   deals, the page's first deal too) shows once it answers, which may take
   seconds on a loaded machine. The frame comes in the same task. */
async function dealShown(p) {
  await p.page.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) > 0
    && !document.body.dataset.searching, { timeout: 30000, polling: 50 });
}

/* New game from the menu, answered Yes: the board shown, and the seconds
   (page clock) between which its deal was asked for. The frames are
   counted after the answer: the clock's frames while the box was up show
   the old board. */
async function dealAnew(p) {
  const from = await p.page.evaluate(() => Math.floor(Date.now() / 1000));
  await p.menuClick(ID.NEW);
  await p.waitForBox();
  await answer(p, 'yes');
  const frames = await p.frames();
  await dealShown(p);
  await p.settle(frames);
  const to = await p.page.evaluate(() => Math.floor(Date.now() / 1000));
  return { shown: await p.read(), from, to };
}

/* A press on the board and the frame after it. */
async function removePair(p, [a, b]) {
  await p.clickCell(a.c, a.r);
  await p.settle(await p.clickCell(b.c, b.r));
}

const highlighted = (cells) => tilesOf(cells).filter(({ c, r }) => cells[index(c, r)] >= 36);
const samePair = ([a, b], [x, y]) => (a.c === x.c && a.r === x.r && b.c === y.c && b.r === y.r)
  || (a.c === y.c && a.r === y.r && b.c === x.c && b.r === x.r);

/* The seed in [from, from + span) whose Normal deal is `cells`, or null. */
function seedOf(cells, from, span = 40) {
  const plain = cells.map(kind);
  for (let seed = from; seed < from + span; seed++)
    if (dealFor(seed, ID.NORMAL).every((code, i) => code === plain[i])) return seed;
  return null;
}

test('a clearable deal says so and lights a pair whose removal keeps it clearable', async (t) => {
  assert.ok(dealClearable(CLEARABLE));
  await withPlayer(suite, t, { seedSeconds: CLEARABLE }, async (p) => {
    const start = await p.read();
    assert.deepEqual(start.cells, dealFor(CLEARABLE, ID.NORMAL), 'the deal of the seed');
    const frames = await p.frames();
    const box = await solveByMenu(p);
    assert.equal(box.caption, CAPTION);
    assert.equal(box.text, SAYS.clearable);
    assert.equal(box.buttons.length, 1, 'OK only');
    await answer(p, 'ok');
    await p.settle(frames);
    const shown = await p.read();
    assert.deepEqual(shown.cells.map(kind), start.cells, 'nothing but the highlight changes');
    const lit = highlighted(shown.cells);
    assert.equal(lit.length, 2, 'two tiles lit');
    assert.ok(pairs(start.cells).some((m) => samePair(m, lit)), 'the lit tiles are a joinable pair');
    assert.ok(clearable(afterMove(start.cells, lit, false)), 'and the board stays clearable without them');
    assert.deepEqual(p.errors, []);
  });
});

test('an unclearable deal says it never could be cleared and changes nothing', async (t) => {
  assert.ok(!dealClearable(UNCLEARABLE));
  await withPlayer(suite, t, { seedSeconds: UNCLEARABLE }, async (p) => {
    const start = await p.read();
    assert.deepEqual(start.cells, dealFor(UNCLEARABLE, ID.NORMAL));
    const box = await solveByMenu(p);
    assert.deepEqual([box.caption, box.text, box.buttons.length], [CAPTION, SAYS.never, 1]);
    await answer(p, 'ok');
    const after = await p.read();
    assert.deepEqual(after.cells, start.cells, 'no highlight, no undo');
    assert.equal(after.tiles, 144);
    assert.deepEqual(p.errors, []);
  });
});

/* Keeps the board clearable until some removal would lose it, and makes
   that one: the board before it and the lost one after. */
async function loseByOneRemoval(p) {
  let now = await p.read();
  let before = null;
  for (let removals = 0; !before && removals < 72; removals++) {
    const candidates = pairs(now.cells);
    const losing = candidates.find((m) => !clearable(afterMove(now.cells, m, false)));
    const move = losing || candidates.find((m) => clearable(afterMove(now.cells, m, false)));
    assert.ok(move, `no pair on ${picture(now.cells)}`);
    if (losing) before = now;
    const earlier = now;
    await removePair(p, move);
    now = await p.read();
    assert.deepEqual(now.cells, afterMove(earlier.cells, move, false), 'the removal as the rules make it');
  }
  assert.ok(before, 'a losing removal was found');
  assert.ok(!clearable(now.cells), 'the board is lost');
  return { before, lost: now };
}

test('after a losing removal the box offers the undo: No keeps the board, Yes brings back the earlier frame', async (t) => {
  await withPlayer(suite, t, { seedSeconds: LOSES_EARLY }, async (p) => {
    const { before, lost } = await loseByOneRemoval(p);

    let box = await solveByMenu(p);
    assert.deepEqual([box.caption, box.text, box.buttons.length], [CAPTION, SAYS.lost(1), 2]);
    await answer(p, 'no');
    assert.deepEqual((await p.read()).cells, lost.cells, 'No changes nothing');

    box = await solveByMenu(p);
    assert.equal(box.text, SAYS.lost(1));
    const frames = await p.frames();
    await answer(p, 'yes');
    await p.settle(frames);
    const back = await p.read();
    assert.deepEqual(back.cells, before.cells, 'the board before the losing removal');
    assert.equal(back.tiles, before.tiles);
    // The whole frame as the one before the removal was, but for the clock.
    const diff = await p.differences(before.cells, before.tiles, back.clock, back.image);
    assert.equal(diff.count, 0, `pixels differ, first at ${JSON.stringify(diff.first)}`);

    box = await solveByMenu(p);
    assert.equal(box.text, SAYS.clearable, 'and that board can be cleared');
    await answer(p, 'ok');
    assert.deepEqual(p.errors, []);
  });
});

test('the answers read in the language spoken, English and after a switch Japanese', async (t) => {
  const cases = [
    [CLEARABLE, 'This board can still be cleared.', SAYS.clearable],
    [UNCLEARABLE, 'This deal could never be cleared.', SAYS.never],
  ];
  for (const [seed, inEnglish, inJapanese] of cases) {
    await withPlayer(english, t, { seedSeconds: seed }, async (p) => {
      assert.deepEqual(await solveByMenu(p), { caption: 'Can it be cleared?', text: inEnglish, buttons: ['OK'],
        name: null }, `seed ${seed} in English`);
      await answer(p, 'ok');
      await p.menuClick(ID.JAPANESE);
      // The switch builds the menu bar anew.
      await p.page.waitForFunction(() => document.documentElement.lang === 'ja', { timeout: 5000 });
      assert.deepEqual(await solveByMenu(p), { caption: CAPTION, text: inJapanese, buttons: ['OK'], name: null },
        `seed ${seed} after the switch to Japanese`);
      await answer(p, 'ok');
      assert.deepEqual(p.errors, []);
    });
  }
  // The undo offer, its count put into the English text; Yes undoes there too.
  await withPlayer(english, t, { seedSeconds: LOSES_EARLY }, async (p) => {
    const { before } = await loseByOneRemoval(p);
    assert.deepEqual(await solveByMenu(p), { caption: 'Can it be cleared?', text: 'This board can no longer be '
      + 'cleared. Go back to the last board that could be cleared? Removals to undo: 1', buttons: ['Yes', 'No'],
    name: null }, 'the undo offer in English');
    const frames = await p.frames();
    await answer(p, 'yes');
    await p.settle(frames);
    assert.deepEqual((await p.read()).cells, before.cells, 'Yes undid the losing removal');
    assert.deepEqual(p.errors, []);
  });
});

/* Holds the solver worker's replies until the test lets them through. */
function holdReplies() {
  const Real = window.Worker;
  window.__held = [];
  window.__holding = true;
  window.__release = () => {
    window.__holding = false;
    for (const deliver of window.__held.splice(0)) deliver();
  };
  window.Worker = class extends Real {
    set onmessage(handler) {
      super.onmessage = (e) => {
        if (window.__holding) window.__held.push(() => handler.call(this, e));
        else handler.call(this, e);
      };
    }
  };
}

test('while the worker searches the clock goes on and presses and commands are dropped', async (t) => {
  await withPlayer(suite, t, { seedSeconds: CLEARABLE }, async (p) => {
    await reloadWith(p, holdReplies);
    const start = await p.read();
    await p.menuClick(SOLVE);
    await p.page.waitForFunction(() => window.__held.length > 0, { timeout: 10000 });
    assert.equal(await p.page.evaluate(() => document.body.dataset.searching), 'board');
    // Busy, and seen to be: presses are dropped until the reply.
    const busy = () => p.page.evaluate(() => {
      const bar = getComputedStyle(document.getElementById('client'), '::after');
      return { bar: bar.content !== 'none' && parseFloat(bar.height) >= 3,
        cursor: getComputedStyle(document.getElementById('screen')).cursor };
    });
    assert.deepEqual(await busy(), { bar: true, cursor: 'progress' }, 'the board shows it is busy');

    // The clock moves on while the reply is held.
    const clock = (await p.read()).clock;
    let ticked = clock;
    for (let frame = 0; frame < 3 && ticked <= clock; frame++) {
      await p.settle(await p.frames());
      ticked = (await p.read()).clock;
    }
    assert.ok(ticked > clock, `the clock went on from ${clock}`);

    // A removal, the hint and a new game are not taken meanwhile.
    const [a, b] = pairs(start.cells)[0];
    await p.clickCell(a.c, a.r);
    await p.clickCell(b.c, b.r);
    await p.menuKeys('F', 'H');
    await p.menuClick(ID.NEW);
    assert.equal(await p.box(), null, 'no box while the search runs');
    assert.deepEqual((await p.read()).cells, start.cells, 'the board as it was asked about');

    const frames = await p.frames();
    await p.page.evaluate(() => window.__release());
    const box = await p.waitForBox();
    assert.equal(box.text, SAYS.clearable);
    await answer(p, 'ok');
    await p.settle(frames);
    const shown = await p.read();
    assert.equal(shown.tiles, 144, 'the dropped removal did not come afterwards');
    assert.deepEqual(shown.cells.map(kind), start.cells);
    assert.equal(highlighted(shown.cells).length, 2, "the solver's pair");
    assert.equal(await p.page.evaluate(() => document.body.dataset.searching), undefined);
    assert.deepEqual(await busy(), { bar: false, cursor: 'auto' }, 'and no longer busy after the reply');
    assert.deepEqual(p.errors, []);
  });
});

test('only clearable deals: every deal is the first clearable one from its seed, and the choice outlives a reload', async (t) => {
  for (let seed = RUN_FROM; seed < RUN_FROM + 3; seed++) assert.ok(!dealClearable(seed), `seed ${seed}`);
  assert.ok(dealClearable(RUN_FROM + 3));
  await withPlayer(suite, t, { seedSeconds: RUN_FROM }, async (p) => {
    const plain = await p.read();
    const checked = () => p.page.evaluate((id) =>
      document.querySelector(`#menubar .item[data-id="${id}"]`).getAttribute('aria-checked'), SOLVABLE_ONLY);
    assert.equal(await checked(), 'false', 'off by default');
    assert.ok(seedOf(plain.cells, RUN_FROM) !== null, 'off, the deal is the seed\'s own');
    const record = await p.record();

    await p.menuClick(SOLVABLE_ONLY);
    assert.equal(await checked(), 'true');
    assert.deepEqual((await p.read()).cells, plain.cells, 'the board in play stays');
    assert.deepEqual(await p.record(), record, 'the record is not where the choice is kept');

    for (let deal = 0; deal < 4; deal++) {
      const { shown, from, to } = await dealAnew(p);
      const seed = seedOf(shown.cells, from);
      assert.ok(seed !== null, `deal ${deal}: a deal of a seed from ${from}`);
      assert.ok(dealClearable(seed), `deal ${deal}: seed ${seed} can be cleared`);
      // The deal was asked for at some second in [from, to]: every seed
      // between it and the one shown was passed over for being unclearable.
      for (let passed = Math.min(to, seed); passed < seed; passed++)
        assert.ok(!dealClearable(passed), `deal ${deal}: seed ${passed} passed over`);
      if (deal === 0) assert.ok(seed >= RUN_FROM + 3, 'the first deal passes over the unclearable run');
      assert.equal(shown.tiles, 144);
    }

    await p.page.reload();
    await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
    assert.equal(await checked(), 'true', 'kept after a reload');
    await dealShown(p);
    const first = await p.read();
    const seed = seedOf(first.cells, RUN_FROM, 80);
    assert.ok(seed !== null && dealClearable(seed), 'the first deal after the reload can be cleared');
    assert.ok(seed >= RUN_FROM + 3, `the first frame's deal passes over the unclearable run (seed ${seed})`);
    assert.deepEqual(p.errors, []);
  });
});

/* A browser that will not start the solver's worker. */
function noWorkers() {
  window.Worker = class {
    constructor() { throw new DOMException('workers are off in this test', 'SecurityError'); }
  };
}

test('without a worker the page says so, answers undecided and deals on plainly', async (t) => {
  await withPlayer(suite, t, { seedSeconds: RUN_FROM }, async (p) => {
    await reloadWith(p, noWorkers);
    const start = await p.read();
    const box = await solveByMenu(p);
    assert.deepEqual([box.caption, box.text], [CAPTION, '時間内に調べきれませんでした']);
    await answer(p, 'ok');
    const note = await p.page.$eval('#note', (e) => ({ hidden: e.hidden, text: e.textContent }));
    assert.ok(!note.hidden && note.text.includes('workers are off'), `the note: ${JSON.stringify(note)}`);
    assert.deepEqual((await p.read()).cells, start.cells);

    await p.menuClick(SOLVABLE_ONLY);
    const { shown, from, to } = await dealAnew(p);
    const seed = seedOf(shown.cells, from);
    assert.ok(seed !== null && seed <= to, `the seed's own deal (${seed}, asked in ${from}-${to})`);
    assert.deepEqual(p.errors, []);
  });
});

test('only clearable deals turned off stays off after a reload', async (t) => {
  for (let seed = RUN_FROM; seed < RUN_FROM + 3; seed++) assert.ok(!dealClearable(seed), `seed ${seed}`);
  await withPlayer(suite, t, { seedSeconds: RUN_FROM }, async (p) => {
    const checked = () => p.page.evaluate((id) =>
      document.querySelector(`#menubar .item[data-id="${id}"]`).getAttribute('aria-checked'), SOLVABLE_ONLY);
    const reload = async () => {
      await p.page.reload();
      await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
      // The first frame is drawn: with the option on, once its deal is proved.
      await p.page.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) > 0,
        { timeout: 20000 });
    };
    await p.menuClick(SOLVABLE_ONLY);
    assert.equal(await checked(), 'true');
    await reload();
    assert.equal(await checked(), 'true', 'on, kept on');
    await p.menuClick(SOLVABLE_ONLY);
    assert.equal(await checked(), 'false');
    await reload();
    assert.equal(await checked(), 'false', 'off, kept off');
    const first = await p.read();
    const seed = seedOf(first.cells, RUN_FROM, 80);
    assert.ok(seed !== null && seed < RUN_FROM + 3, `the first deal is the seed's own, unproved (seed ${seed})`);
    assert.deepEqual(p.errors, []);
  });
});

/* A browser whose first solver worker fails as it starts: the page is told
   the error a script that throws at once would tell it (the page's policy
   runs no worker but its own file, so none is made of other code); the
   next is real. */
function failFirstWorker() {
  const Real = window.Worker;
  let failed = false;
  window.Worker = class extends Real {
    constructor(url, options) {
      super(url, options);
      if (!failed) {
        failed = true;
        this.terminate();
        setTimeout(() => this.dispatchEvent(
          new ErrorEvent('error', { message: 'Uncaught Error: the first worker fails', cancelable: true })));
      }
    }
  };
}

test('a worker that failed is started again at the next search, and play goes on', async (t) => {
  assert.ok(dealClearable(CLEARABLE));
  await withPlayer(suite, t, { seedSeconds: CLEARABLE }, async (p) => {
    await reloadWith(p, failFirstWorker);
    const start = await p.read();
    let box = await solveByMenu(p);
    assert.deepEqual([box.caption, box.text], [CAPTION, '時間内に調べきれませんでした'], 'the failed search');
    await answer(p, 'ok');
    const note = await p.page.$eval('#note', (e) => ({ hidden: e.hidden, text: e.textContent }));
    assert.ok(!note.hidden && note.text.includes('the first worker fails'), `the note: ${JSON.stringify(note)}`);

    await p.menuClick(SOLVE);
    box = await p.waitForBox(20000);
    assert.equal(box.text, SAYS.clearable, 'a new worker answers');
    await answer(p, 'ok');
    const [a, b] = pairs(start.cells)[0];
    await removePair(p, [a, b]);
    assert.equal((await p.read()).tiles, 142, 'and presses are taken');
    assert.deepEqual(p.errors, []);
  });
});
