// Deals by number and the statistics: a deal opened by address, typed into
// the deal number box or played by New game is the board pailoom-solve
// gives for its number (read from the canvas), the address follows the deal
// in play, and the statistics after a scripted series of games and a damaged
// stored value.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, ROOT, Suite, withPlayer } from './harness.mjs';
import { EMPTY, index, kind, pairs } from './solver.mjs';

const SOLVE_TOOL = process.env.PAILOOM_SOLVE || join(ROOT, 'build/native/tools/solve/pailoom-solve');
const DEAL_NUMBER = 32810;
const DEAL_OF_THE_DAY = 32811;
const STATISTICS = 32812;
const NAMES = ['StatsEasy', 'StatsNormal', 'StatsEasyGravity', 'StatsNormalGravity'];

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

/* pailoom-solve's picture of the deal a number names. */
const dealPicture = (difficulty, number) =>
  execFileSync(SOLVE_TOOL, [difficulty, String(number), '--show-board']).toString().trim();

/* The canvas's board as pailoom-solve's picture. */
function picture(cells) {
  const rows = [];
  for (let r = 1; r <= 8; r++) {
    let row = '';
    for (let c = 1; c <= 18; c++) {
      const code = cells[index(c, r)];
      row += code === EMPTY ? '.' : (code >= 36 ? '*' : '') + kind(code).toString(36);
    }
    rows.push(row);
  }
  return rows.join('/');
}

/* Waits until the canvas shows `want` (a picture) with the address `address`. */
async function expectDeal(p, want, address, what) {
  await p.page.waitForFunction((a) => window.location.hash === a, { timeout: 5000 }, address)
    .catch(async () => assert.fail(`${what}: address ${await p.page.evaluate(() => window.location.hash)}, not ${address}`));
  let shown = '';
  for (let i = 0; i < 50 && shown !== want; i++) {
    await p.settle();
    shown = picture((await p.read()).cells);
  }
  assert.equal(shown, want, `${what}: the board of ${address}`);
}

const hash = (p) => p.page.evaluate(() => window.location.hash);
const kept = (p) => p.page.evaluate((names) => names.map((n) => localStorage.getItem(n)), NAMES);

async function removeAPair(p) {
  const [a, b] = pairs((await p.read()).cells)[0];
  await p.clickCell(a.c, a.r);
  await p.settle(await p.clickCell(b.c, b.r));
}

async function newGame(p) {
  await p.menuKeys('F', 'N');
  await p.waitForBox();
  const before = await p.frames();
  await p.page.keyboard.press('y');
  await p.settle(before);
}

test('an address plays its deal with its options, and the address follows every deal', async (t) => {
  await withPlayer(suite, t, { address: '#easy-gravity-123456' }, async (p) => {
    await expectDeal(p, dealPicture('easy', 123456), '#easy-gravity-123456', 'the address opened');
    const checks = await p.checks();
    assert.ok(checks.includes(ID.EASY) && checks.includes(ID.GRAVITY), `Easy and gravity checked: ${checks}`);

    await newGame(p);
    const address = await hash(p);
    const number = /^#easy-gravity-(\d+)$/.exec(address)?.[1];
    assert.ok(number && number !== '123456', `a new deal's address: ${address}`);
    await expectDeal(p, dealPicture('easy', number), address, 'New game');
  });
});

test('an address opened during a game asks first: No keeps the game, Yes plays the deal', async (t) => {
  await withPlayer(suite, t, { address: '#normal-1000' }, async (p) => {
    await expectDeal(p, dealPicture('normal', 1000), '#normal-1000', 'the first address');
    await removeAPair(p);
    const played = picture((await p.read()).cells);

    await p.page.evaluate(() => { window.location.hash = '#normal-2000'; });
    assert.deepEqual(await p.waitForBox(), { caption: '新しいゲーム', text: '新しいゲーム?', buttons: ['はい(Y)', 'いいえ(N)'], name: null });
    await p.page.keyboard.press('n');
    await p.waitNoBox();
    await expectDeal(p, played, '#normal-1000', 'No');

    await p.page.evaluate(() => { window.location.hash = '#normal-2000'; });
    await p.waitForBox();
    await p.page.keyboard.press('y');
    await expectDeal(p, dealPicture('normal', 2000), '#normal-2000', 'Yes');
  });
});

test('the deal number box shows the number in play and plays the one typed', async (t) => {
  await withPlayer(suite, t, { address: '#normal-1000' }, async (p) => {
    await expectDeal(p, dealPicture('normal', 1000), '#normal-1000', 'the first address');
    await p.menuClick(DEAL_NUMBER);
    const box = await p.waitForBox();
    assert.equal(box.caption, '番号で配る');
    assert.equal(box.name, '1000');
    await p.page.keyboard.type('4294967296');
    await p.page.keyboard.press('Enter');
    await p.page.waitForFunction(() => document.querySelector('#box p').textContent.startsWith('1から'), { timeout: 5000 });
    await p.page.keyboard.press('Enter');
    await p.waitNoBox();
    await expectDeal(p, dealPicture('normal', 1000), '#normal-1000', 'a number too large deals nothing');

    await p.menuClick(DEAL_NUMBER);
    await p.waitForBox();
    await p.page.keyboard.type('4294967295');
    await p.page.keyboard.press('Enter');
    await expectDeal(p, dealPicture('normal', 4294967295), '#normal-4294967295', 'the number typed');
  });
});

test('the deal of the day is a clearable deal from the UTC date on, at the current settings', async (t) => {
  // 2027-01-05 00:00:01 UTC by the page's clock.
  await withPlayer(suite, t, { address: '#easy-gravity-5', seedSeconds: 1799107201 }, async (p) => {
    await expectDeal(p, dealPicture('easy', 5), '#easy-gravity-5', 'the first address');
    await p.menuClick(DEAL_OF_THE_DAY);
    await p.page.waitForFunction(() => window.location.hash !== '#easy-gravity-5', { timeout: 5000 });
    const address = await hash(p);
    const number = Number(/^#easy-gravity-(\d+)$/.exec(address)?.[1]);
    // pailoom-solve proves Easy 20270105 with gravity clearable within 34 positions, well
    // inside the budget: the day's first number is its deal.
    assert.equal(number, 20270105, `the day's number: ${address}`);
    await expectDeal(p, dealPicture('easy', number), address, 'the deal of the day');
    const answer = execFileSync(SOLVE_TOOL, ['easy', String(number), '--gravity', '--budget-ms', '60000']).toString();
    assert.equal(answer.split('\n')[0], 'clearable');
  });
});

test('statistics after a scripted series of games and a damaged stored value', async (t) => {
  const options = { address: '#normal-1000', kept: { StatsEasy: '1 1 x', StatsNormal: '3 2 2 2 40 90' } };
  await withPlayer(suite, t, options, async (p) => {
    await expectDeal(p, dealPicture('normal', 1000), '#normal-1000', 'the first address');
    const table = async () => {
      await p.menuClick(STATISTICS);
      const box = await p.waitForBox();
      await p.page.keyboard.press('n');
      await p.waitNoBox();
      return box.text.split('\n');
    };
    const rows = await table();
    assert.equal(rows[0], '簡単ﾓｰﾄﾞ: 遊んだ数 0、クリア 0 (0%)、連続クリア 0 (最高 0)、最速 -、平均 -', 'the damaged one starts again');
    assert.equal(rows[1], '通常ﾓｰﾄﾞ: 遊んだ数 3、クリア 2 (66%)、連続クリア 2 (最高 2)、最速 0:40、平均 0:45', 'the rest kept');
    assert.equal(rows.at(-1), '統計をﾘｾｯﾄしますか?');

    await removeAPair(p);
    assert.deepEqual(await kept(p), ['1 1 x', '4 2 2 2 40 90', null, null], 'played once a pair is removed');
    await newGame(p);
    assert.deepEqual(await kept(p), ['1 1 x', '4 2 0 2 40 90', null, null], 'left for another deal: the streak ends');
    await newGame(p);
    assert.deepEqual(await kept(p), ['1 1 x', '4 2 0 2 40 90', null, null], 'a deal without a removal does not count');

    // Easy 123, cleared with pailoom-solve's own removals.
    await p.page.evaluate(() => { window.location.hash = '#easy-123'; });
    await expectDeal(p, dealPicture('easy', 123), '#easy-123', 'Easy 123');
    const lines = execFileSync(SOLVE_TOOL, ['easy', '123', '--budget-ms', '60000']).toString().trim().split('\n');
    assert.equal(lines[0], 'clearable');
    for (const line of lines.slice(1, -1)) {
      const [a, b] = line.split(' ').map((cell) => cell.split(',').map(Number));
      await p.clickCell(a[0], a[1]);
      await p.settle(await p.clickCell(b[0], b[1]));
    }
    await p.waitForBox();  // the name for the record
    const seconds = (await p.read()).clock;
    await p.page.keyboard.press('Escape');
    await p.page.waitForFunction(() => document.querySelector('#box .caption').textContent === 'ハイスコア', { timeout: 5000 });
    await p.page.keyboard.press('Enter');
    await p.waitNoBox();
    assert.deepEqual(await kept(p), [`1 1 1 1 ${seconds} ${seconds}`, '4 2 0 2 40 90', null, null], 'a clear');
    const time = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
    assert.equal((await table())[0], `簡単ﾓｰﾄﾞ: 遊んだ数 1、クリア 1 (100%)、連続クリア 1 (最高 1)、最速 ${time}、平均 ${time}`);

    // Reset: Yes to the table, then Yes to the second question.
    await p.menuClick(STATISTICS);
    await p.waitForBox();
    await p.page.keyboard.press('y');
    await p.page.waitForFunction(() => document.querySelector('#box p').textContent === 'すべての統計を消します。よろしいですか?', { timeout: 5000 });
    await p.page.keyboard.press('y');
    await p.waitNoBox();
    assert.deepEqual(await kept(p), NAMES.map(() => '0 0 0 0 0 0'));
    assert.deepEqual(p.errors, []);
  });
});
