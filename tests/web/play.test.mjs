// Playing: a selection, a removal, a hint, undo and gravity checked frame by
// frame against the suite's own board model; a bot that clears an Easy board
// and signs the record; a board played into a dead end (its offer to go back declined).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, RES, Suite, recordBytes, withPlayer } from './harness.mjs';
import { EMPTY, afterMove, findDeadEnd, index, kind, pairs, solve, tilesOf } from './solver.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const CLEAR_FILE = readFileSync(join(RES, 'clear.wav'));
const GAME_OVER_FILE = readFileSync(join(RES, 'game_over.wav'));
const CLEAR_WAV = CLEAR_FILE.length;
const GAME_OVER_WAV = GAME_OVER_FILE.length;

async function expectFrame(p, cells, tiles, what) {
  const shown = await p.read();
  assert.deepEqual(shown.cells, cells, `${what}: board`);
  assert.equal(shown.tiles, tiles, `${what}: tiles left`);
  const diff = await p.differences(cells, tiles, shown.clock, shown.image);
  assert.equal(diff.count, 0, `${what}: pixels differ, first at ${JSON.stringify(diff.first)}`);
  return shown;
}

async function command(p, menuKey, itemKey) {
  const before = await p.frames();
  await p.menuKeys(menuKey, itemKey);
  return before;
}

async function playMoves(p, moves) {
  for (const [a, b] of moves) {
    await p.clickCell(a.c, a.r);
    const before = await p.clickCell(b.c, b.r);
    await p.settle(before);
  }
}

test('selection, removal, hint and undo, each frame as composed', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const start = await p.read();
    const [a, b] = pairs(start.cells)[0];

    await p.settle(await p.clickCell(a.c, a.r));
    const selected = start.cells.slice();
    selected[index(a.c, a.r)] += 36;
    await expectFrame(p, selected, 144, 'selection');

    await p.settle(await p.clickCell(b.c, b.r));
    const removed = afterMove(start.cells, [a, b], false);
    await expectFrame(p, removed, 142, 'removal');

    await p.settle(await command(p, 'F', 'H'));
    const hinted = await p.read();
    const lit = tilesOf(hinted.cells).filter(({ c, r }) => hinted.cells[index(c, r)] >= 36);
    assert.equal(lit.length, 2, 'the hint lights two tiles');
    const plain = hinted.cells.map(kind);
    assert.deepEqual(plain, removed, 'the hint changes nothing else');
    const same = (x, y) => x.c === y.c && x.r === y.r;
    assert.ok(pairs(plain).some(([a, b]) => same(a, lit[0]) && same(b, lit[1])), 'the hinted pair can be removed');
    await expectFrame(p, hinted.cells, 142, 'hint');

    await p.settle(await command(p, 'F', 'U'));
    await expectFrame(p, start.cells, 144, 'undo');
    // Nothing more to take back: the board stays.
    await p.menuKeys('F', 'U');
    await p.settle();
    await expectFrame(p, start.cells, 144, 'second undo');
  });
});

test('gravity: tiles above a removed pair fall down', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.settle(await command(p, 'O', 'G'));
    assert.ok((await p.checks()).includes(ID.GRAVITY));
    const start = await p.read();
    // A pair whose removal leaves a tile over a gap (a vertical pair at the
    // top of a column lets nothing fall).
    const move = pairs(start.cells).find((m) => {
      const gaps = afterMove(start.cells, m, false);
      return afterMove(start.cells, m, true).some((code, i) => code !== gaps[i]);
    });
    assert.ok(move, 'a pair under another tile');
    await playMoves(p, [move]);
    const expected = afterMove(start.cells, move, true);
    assert.notDeepEqual(expected, afterMove(start.cells, move, false));
    await expectFrame(p, expected, 142, 'after the fall');
  });
});

test('a bot clears an Easy board and signs the record with a Japanese name', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    let moves = null;
    for (let deal = 0; deal < 8 && !moves; deal++) {
      if (deal === 0) await p.settle(await command(p, 'O', 'E'));
      else {
        await new Promise((done) => setTimeout(done, 1000)); // the next second deals another board
        await p.menuKeys('F', 'N');
        await p.waitForBox();
        const before = await p.frames();
        await p.page.keyboard.press('y');
        await p.settle(before);
      }
      const shown = await p.read();
      assert.equal(shown.tiles, 72);
      moves = solve(shown.cells, false, 30000);
    }
    assert.ok(moves, 'one of eight Easy deals could be solved');
    await playMoves(p, moves);

    const box = await p.waitForBox();
    assert.deepEqual(box, { caption: 'High Score', text: '名前を入力してください', buttons: ['OK', 'ｷｬﾝｾﾙ'], name: '' });
    const cleared = await p.read();
    assert.equal(cleared.tiles, 0);
    await expectFrame(p, new Array(200).fill(EMPTY), 0, 'cleared board');

    // 山 田 ﾀ ﾛ 太 郎 is ten bytes: the cut keeps nine, which would split 郎.
    await p.page.keyboard.type('山田ﾀﾛ太郎');
    await p.page.keyboard.press('Enter');
    const table = await p.page.waitForFunction(() => {
      const d = document.getElementById('box');
      return d.open && d.querySelector('.caption').textContent === 'ハイスコア' && d.querySelector('p').textContent;
    }, { timeout: 5000 }).then((h) => h.jsonValue());
    const seconds = cleared.clock;
    assert.equal(table, ` Easy 1: ${String(seconds).padStart(4)} : 山田ﾀﾛ太\n Easy 2: 9999 : nobody\n` +
      ' Easy 3: 9999 : nobody\n Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n');
    const name = Buffer.from([0x8e, 0x52, 0x93, 0x63, 0xc0, 0xdb, 0x91, 0xbe]);
    assert.deepEqual(await p.record(), recordBytes({ entries: [{ seconds, name }], options: [ID.EASY, ID.SOUND_ON, ID.MINI] }),
      'the entry, the old entries moved down, the options as stored when Easy was chosen');
    await p.page.keyboard.press('Enter');
    await p.waitNoBox();

    await new Promise((done) => setTimeout(done, 700));
    const clears = (await p.sounds()).filter((s) => s.op === 'start' && s.size === CLEAR_WAV);
    assert.equal(clears.length, 1, 'the clear sound once');
    assert.ok(CLEAR_FILE.equals(await p.waveFile(CLEAR_WAV)), "the module's clear sound is res/clear.wav, byte for byte");
    assert.deepEqual(p.errors, []);
  });
});

test('a board played into a dead end says ゲームオーバー once', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.settle(await command(p, 'O', 'E'));
    let moves = null;
    for (let deal = 0; deal < 5 && !moves; deal++) {
      if (deal > 0) {
        await new Promise((done) => setTimeout(done, 1000)); // the next second deals another board
        await p.menuKeys('F', 'N');
        await p.waitForBox();
        const before = await p.frames();
        await p.page.keyboard.press('Enter');
        await p.settle(before);
      }
      // A deal the bot can clear, so the offer to go back follows the end.
      const cells = (await p.read()).cells;
      moves = solve(cells) && findDeadEnd(cells, false, 20000);
    }
    assert.ok(moves, 'a dead end was found');
    await playMoves(p, moves);
    const box = await p.waitForBox();
    assert.deepEqual(box, { caption: 'Pailoom', text: 'ゲームオーバー', buttons: ['OK'], name: null });
    await p.page.keyboard.press('Enter');
    // The solver's offer to go back, declined: the game stays over.
    await p.page.waitForFunction(() => document.getElementById('box').open
      && document.querySelectorAll('#box .buttons button').length === 2, { timeout: 10000 });
    await p.page.keyboard.press('Escape');
    await p.waitNoBox();
    const stuck = await p.read();

    // Clicks and a hint change nothing, and no second box comes.
    const [first] = tilesOf(stuck.cells);
    await p.clickCell(first.c, first.r);
    await p.menuKeys('F', 'H');
    await new Promise((done) => setTimeout(done, 1300));
    const later = await p.read();
    assert.deepEqual(later.cells, stuck.cells);
    assert.equal(later.clock, stuck.clock, 'the clock stopped');
    const overs = (await p.boxesShown()).filter((b) => b.text === 'ゲームオーバー');
    assert.equal(overs.length, 1);
    // Sound output may take a while to open under load: wait for the first.
    const cues = (await p.waitForSound('start', GAME_OVER_WAV)).filter((s) => s.op === 'start' && s.size === GAME_OVER_WAV);
    assert.equal(cues.length, 1, 'the game-over sound once');
    assert.ok(GAME_OVER_FILE.equals(await p.waveFile(GAME_OVER_WAV)),
      "the module's game-over sound is res/game_over.wav, byte for byte");
  });
});
