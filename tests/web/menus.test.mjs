// The menu tree against the program's resource script, check marks, access
// keys, arrows and the mouse; the boxes' texts and answers; Quit and the
// start again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ID, Suite, recordBytes, resourceMenu, withPlayer } from './harness.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const accessKey = (text) => (text.match(/&(.)/) || [])[1] || null;

test('the menu tree, texts, access keys and ids are those of the resource script', async (t) => {
  const expected = resourceMenu();
  assert.equal(expected.length, 3);
  await withPlayer(suite, t, {}, async (p) => {
    const shown = await p.page.evaluate(() => [...document.querySelectorAll('#menubar .menu')].map((m) => ({
      text: m.querySelector('.title').textContent, key: m.querySelector('.title u')?.textContent || null,
      items: [...m.querySelectorAll('.popup > *')].map((e) => (e.classList.contains('separator') ? null
        : { text: e.textContent, key: e.querySelector('u')?.textContent || null, id: Number(e.dataset.id) })),
    })));
    assert.deepEqual(shown, expected.map((menu) => ({
      text: menu.text.replace('&', ''), key: accessKey(menu.text),
      items: menu.items.map((i) => (i && { text: i.text.replace('&', ''), key: accessKey(i.text), id: i.id })),
    })));
  });
});

test('check marks follow the options; keys, arrows and the mouse choose alike', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const sorted = async () => (await p.checks()).sort();
    assert.deepEqual(await sorted(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort());
    const steps = [
      ['access keys Alt+O, G', () => p.menuKeys('O', 'G'), [ID.GRAVITY, ID.NORMAL, ID.SOUND_ON, ID.MINI]],
      ['the mouse on 簡単ﾓｰﾄﾞ', () => p.menuClick(ID.EASY), [ID.GRAVITY, ID.EASY, ID.SOUND_ON, ID.MINI]],
      // The pointer still rests where it chose 簡単ﾓｰﾄﾞ; the browser sends a
      // mouse event there without a move when the popup opens under it.
      ['F10, right, Enter on the first item under a resting pointer', async () => {
        await p.page.keyboard.press('F10');
        await p.page.keyboard.press('ArrowRight');
        const easy = await (await p.page.$(`#menubar .item[data-id="${ID.EASY}"]`)).boundingBox();
        await p.page.mouse.move(easy.x + easy.width / 2, easy.y + easy.height / 2);
        await p.page.keyboard.press('Enter');
      }, [ID.EASY, ID.SOUND_ON, ID.MINI]],
      ['Alt+O, down twice, Escape chooses nothing', async () => {
        await p.page.keyboard.down('Alt');
        await p.page.keyboard.press('o');
        await p.page.keyboard.up('Alt');
        await p.page.keyboard.press('ArrowDown');
        await p.page.keyboard.press('ArrowDown');
        await p.page.keyboard.press('Escape');
      }, [ID.EASY, ID.SOUND_ON, ID.MINI]],
      ['Alt+O, F', () => p.menuKeys('O', 'F'), [ID.EASY, ID.SOUND_OFF, ID.MINI]],
    ];
    for (const [what, act, checks] of steps) {
      await act();
      await p.settle();
      assert.deepEqual(await sorted(), checks.sort(), what);
    }
    assert.equal((await p.read()).tiles, 72, 'Easy deals 72 tiles');
    assert.equal(await p.page.evaluate(() => document.querySelectorAll('.menu.open').length), 0);
  });
});

/* Pushes the clock forward so a new deal shows as a reset to 0000. */
async function clockAt(p, seconds) {
  await p.page.evaluate((s) => { window.__shift += s * 1000; }, seconds);
  await p.page.waitForFunction(() => true);
  await new Promise((done) => setTimeout(done, 450));
  return (await p.read()).clock;
}

test('the New game box: はい deals, いいえ and Escape keep the board', async (t) => {
  const answers = [
    ['Escape', 'no'], ['n', 'no'], ['click いいえ', 'no'], ['Enter', 'yes'], ['y', 'yes'], ['click はい', 'yes'],
  ];
  await withPlayer(suite, t, {}, async (p) => {
    for (const [answer, effect] of answers) {
      assert.ok((await clockAt(p, 5)) >= 5);
      await p.menuKeys('F', 'N');
      const box = await p.waitForBox();
      assert.deepEqual(box, { caption: '新しいゲーム', text: '新しいゲーム?', buttons: ['はい(Y)', 'いいえ(N)'], name: null });
      if (answer.startsWith('click')) {
        const index = answer.endsWith('はい') ? 1 : 2;
        await p.page.click(`#box-buttons button:nth-child(${index})`);
      } else {
        await p.page.keyboard.press(answer);
      }
      await p.waitNoBox();
      await p.settle();
      const clock = (await p.read()).clock;
      if (effect === 'yes') assert.ok(clock <= 1, `${answer}: a new deal, clock ${clock}`);
      else assert.ok(clock >= 5, `${answer}: the same deal, clock ${clock}`);
    }
  });
});

test('the about box, the table, and keys with no command', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.menuKeys('H', 'A');
    assert.deepEqual(await p.waitForBox(), { caption: 'about Pailoom', text: 'Pailoom ver0.20', buttons: ['OK'], name: null });
    await p.page.keyboard.press('Enter');
    await p.waitNoBox();
    const frames = await p.frames();
    for (const key of ['?', '/']) {
      await p.page.keyboard.down('Alt');
      await p.page.keyboard.press(key);
      await p.page.keyboard.up('Alt');
    }
    await p.settle();
    assert.equal(await p.box(), null);
    assert.equal(await p.frames(), frames, 'Alt+? and Alt+/ change nothing');
  });
});

test('Quit: いいえ plays on; はい stops the game, stores the options, and it can start again', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.menuKeys('O', 'L');
    await p.settle();
    await p.menuKeys('F', 'Q');
    assert.deepEqual(await p.waitForBox(), { caption: '終了', text: '終了?', buttons: ['はい(Y)', 'いいえ(N)'], name: null });
    await p.page.keyboard.press('Escape');
    await p.waitNoBox();
    assert.equal(await p.page.$eval('#ended', (e) => e.hidden), true);

    await p.menuKeys('F', 'Q');
    await p.waitForBox();
    await p.page.keyboard.press('y');
    await p.waitNoBox();
    assert.equal(await p.page.$eval('#ended', (e) => e.hidden), false, 'the page says the game has ended');
    assert.equal((await p.record()).readUInt32LE(94), ID.LARGE, 'the options are stored at Quit');
    const frames = await p.frames();
    await p.page.evaluate(() => { window.__shift += 3000; });
    await new Promise((done) => setTimeout(done, 450));
    assert.equal(await p.frames(), frames, 'no frame after Quit: the clock stopped');

    await p.page.click('#again');
    await p.settle(frames);
    const shown = await p.read();
    assert.equal(shown.mode, ID.LARGE, 'the stored size is read again');
    assert.equal(shown.tiles, 144);
    assert.ok(shown.clock <= 1);
  });
});

test('F10 lights the first item; the arrows wrap; Enter chooses the lit item', async (t) => {
  // Each sequence ends on an item that opens a box, known by its caption.
  const cases = [
    { keys: ['F10', 'Enter'], caption: '新しいゲーム', why: 'F10 then Enter is New game' },
    { keys: ['F10', 'ArrowUp', 'Enter'], caption: '終了', why: 'Up from the first item wraps to the last' },
    { keys: ['F10', 'ArrowUp', 'ArrowDown', 'Enter'], caption: '新しいゲーム', why: 'Down from the last wraps to the first' },
    { keys: ['F10', 'ArrowLeft', 'Enter'], caption: 'about Pailoom', why: 'Left from the first menu wraps to the last' },
  ];
  await withPlayer(suite, t, {}, async (p) => {
    for (const c of cases) {
      for (const key of c.keys) await p.page.keyboard.press(key);
      assert.equal((await p.waitForBox()).caption, c.caption, c.why);
      await p.page.keyboard.press('Escape');
      await p.waitNoBox();
    }
  });
});

test('each option pair and gravity show one check, the one chosen, both ways', async (t) => {
  const record = recordBytes({ options: [ID.EASY, ID.SOUND_OFF, ID.LARGE] });
  const steps = [
    [null, [ID.EASY, ID.SOUND_OFF, ID.LARGE]],
    [ID.NORMAL, [ID.NORMAL, ID.SOUND_OFF, ID.LARGE]],
    [ID.SOUND_ON, [ID.NORMAL, ID.SOUND_ON, ID.LARGE]],
    [ID.MINI, [ID.NORMAL, ID.SOUND_ON, ID.MINI]],
    [ID.GRAVITY, [ID.GRAVITY, ID.NORMAL, ID.SOUND_ON, ID.MINI]],
    [ID.EASY, [ID.GRAVITY, ID.EASY, ID.SOUND_ON, ID.MINI]],
    [ID.SOUND_OFF, [ID.GRAVITY, ID.EASY, ID.SOUND_OFF, ID.MINI]],
    [ID.LARGE, [ID.GRAVITY, ID.EASY, ID.SOUND_OFF, ID.LARGE]],
    [ID.GRAVITY, [ID.EASY, ID.SOUND_OFF, ID.LARGE]],
  ];
  await withPlayer(suite, t, { record }, async (p) => {
    for (const [id, expected] of steps) {
      if (id !== null) await p.menuClick(id);
      // The page speaks Japanese throughout: its mark stays.
      const marked = [...expected, ID.JAPANESE];
      // Waits for the marks to settle; the assertion below says what differs.
      await p.page.waitForFunction((want) => JSON.stringify([...document.querySelectorAll('#menubar .item[aria-checked="true"]')]
        .map((e) => Number(e.dataset.id)).sort()) === JSON.stringify(want.slice().sort()), { timeout: 3000 }, marked)
        .catch(() => {});
      const shown = await p.page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#menubar .item')]
        .map((e) => [e.dataset.id, e.getAttribute('aria-checked')])));
      const want = Object.fromEntries(Object.keys(shown).map((k) => [k, marked.includes(Number(k)) ? 'true' : 'false']));
      assert.deepEqual(shown, want, `after ${id}`);
    }
  });
});

test('choosing the option already checked keeps the board and the clock', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.menuKeys('O', 'E');
    await p.settle();
    for (const id of [ID.EASY, ID.SOUND_ON, ID.MINI]) {
      assert.ok((await clockAt(p, 5)) >= 5);
      const before = await p.read();
      const frames = await p.frames();
      await p.menuClick(id);
      // The next frame, at the latest the clock's next second, shows what came of it.
      await p.settle(frames);
      const after = await p.read();
      assert.deepEqual(after.cells, before.cells, `${id}: the same board`);
      assert.ok(after.clock >= before.clock, `${id}: the clock runs on from ${before.clock}, shows ${after.clock}`);
    }
  });
});
