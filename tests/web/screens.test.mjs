// The page on phones, tablets, laptops and 4K screens, emulated through
// DevTools with real touch input: the whole board on screen at a whole
// number of device pixels per frame pixel, no scrolling, taps on tiles that
// select them and never open a menu, rotation, touch-sized menus, and the
// messages for what failed to load.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PAGE_LACKS, menuWithout, parseLanguages, readDefines } from '../../web/build/page_resources.mjs';
import { index } from './solver.mjs';
import { messages } from '../../web/page/messages.js';
import { GEOMETRY, ID, ROOT, SITE, Suite, recordBytes, withPlayer } from './harness.mjs';
import { SCREENS, cellCentre, devicePixelsPerFramePixel, geometry, nextFrame, rotate, seesTouch, tap }
  from './screens.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const withSize = (mode) => ({ record: recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, mode] }) });
/* The ids of the Options menu's items (the one holding gravity) in the
   resource script's first language, less what the page does not offer. */
function optionsItems() {
  const read = (file) => readDefines(readFileSync(join(ROOT, file), 'utf8'));
  const ids = { ...read('game/command_ids.h'), ...read('res/resource.h'), IDOK: 1, IDCANCEL: 2 };
  const [{ menu }] = parseLanguages(readFileSync(join(ROOT, 'res/pailoom.rc'), 'utf8'), ids);
  const options = menuWithout(menu, PAGE_LACKS.map((name) => ids[name]))
    .find((m) => m.items.some((item) => item?.id === ids.ID_OPTION_GRAVITY));
  return options.items.filter((item) => item !== null).map((item) => item.id);
}

const near = (v) => Math.abs(v - Math.round(v)) < 0.01;

/* The laid-out page is whole, crisp and still: checks shared by the cases. */
function assertWhole(g, what, factor) {
  assert.equal(g.zoom, 1, `${what}: the browser did not zoom`);
  assert.ok(g.scroll.width <= g.room.width && g.scroll.x === 0, `${what}: no sideways scroll (${g.scroll.width} in ${g.room.width})`);
  assert.ok(g.scroll.height <= g.room.height, `${what}: no scroll down`);
  assert.ok(g.canvasVisible, `${what}: the board shows`);
  const c = g.canvas;
  assert.ok(c.left >= 0 && c.top >= 0 && c.right <= g.room.width + 0.01 && c.bottom <= g.room.height + 0.01,
    `${what}: the whole board on screen`);
  const [across, down] = devicePixelsPerFramePixel(g);
  assert.ok(near(across) && Math.round(across) === Math.round(down), `${what}: ${across} x ${down} device pixels a frame pixel`);
  // Layout keeps 1/64 CSS pixel; the browser paints it on the nearest device pixel.
  const onDevicePixel = (v) => Math.abs(v * g.ratio - Math.round(v * g.ratio)) <= g.ratio / 64 + 1e-9;
  assert.ok(onDevicePixel(c.left) && onDevicePixel(c.top), `${what}: the canvas starts on a device pixel`);
  if (factor !== undefined) assert.equal(Math.round(across), factor, `${what}: the factor`);
}

/* A tap selects the tile under it, and a second one takes it back. */
async function tapSelects(p, mode, c, r, what) {
  const start = (await p.read()).cells;
  const g = await geometry(p);
  const point = cellCentre(g, mode, c, r);
  let frames = await p.frames();
  await tap(p, point.x, point.y);
  await nextFrame(p, frames);
  const expected = start.slice();
  expected[index(c, r)] += 36;
  assert.deepEqual((await p.read()).cells, expected, `${what}: a tap on (${c}, ${r}) selects it`);
  frames = await p.frames();
  await tap(p, point.x, point.y);
  await nextFrame(p, frames);
}

// The factor each screen gives each size; side: the menu bar down the left.
const matrix = [
  { screen: 'phonePortrait', mode: ID.MINI, factor: 2 },
  { screen: 'phonePortrait', mode: ID.LARGE, factor: 1, note: /横/ },
  { screen: 'phoneLandscape', mode: ID.MINI, factor: 5 },
  { screen: 'smallPhone', mode: ID.MINI, factor: 1, note: /横にすると/ },
  { screen: 'smallestPhone', mode: ID.MINI, factor: 1, note: /横にすると/ },
  { screen: 'phoneLandscape', mode: ID.LARGE, factor: 2, side: true },
  { screen: 'tablet', mode: ID.MINI, factor: 3 },
  { screen: 'tablet', mode: ID.LARGE, factor: 2 },
  { screen: 'laptop', mode: ID.MINI, factor: 2 },
  { screen: 'laptop', mode: ID.LARGE, factor: 1 },
  { screen: 'fourK', mode: ID.MINI, factor: 7 },
  { screen: 'fourK', mode: ID.LARGE, factor: 4, side: true },
];

test('on every screen the whole board, crisp, unscrolled; a tap on each corner tile selects it', async (t) => {
  for (const m of matrix) {
    const what = `${m.screen} ${m.mode === ID.MINI ? 'mini' : 'large'}`;
    await withPlayer(suite, t, { viewport: SCREENS[m.screen], ...withSize(m.mode) }, async (p) => {
      const g = await geometry(p);
      assertWhole(g, what, m.factor);
      // The touch-sized bar decides its side and the upright phone's note.
      if (SCREENS[m.screen].hasTouch && !(await seesTouch(p))) {
        t.diagnostic(`${what}: bar side and note need a touch screen this browser cannot emulate`);
      } else {
        assert.equal(g.menubar.width > g.menubar.height, !m.side, `${what}: the menu bar's side`);
        if (m.note) {
          assert.match(g.note || '', m.note, `${what}: the note`);
          assert.ok(g.noteBox.top >= g.window.bottom, `${what}: the note leaves the window free`);
        } else {
          assert.equal(g.note, null, `${what}: no note`);
        }
      }
      for (const [c, r] of [[1, 1], [18, 1], [1, 8], [18, 8]]) await tapSelects(p, m.mode, c, r, what);
      assert.deepEqual(p.errors, []);
    });
  }
});

test('turning the phone refits at once, both ways', async (t) => {
  const portrait = SCREENS.phonePortrait;
  const landscape = SCREENS.phoneLandscape;
  await withPlayer(suite, t, { viewport: portrait, ...withSize(ID.LARGE) }, async (p) => {
    // The clock stopped at 9999 draws no more frames: only the turn refits.
    await p.page.evaluate(() => { window.__shift = 20000 * 1000; });
    await p.page.waitForFunction(() => {
      const frames = Number(document.getElementById('screen').dataset.frames);
      return new Promise((done) => setTimeout(() => done(Number(document.getElementById('screen').dataset.frames) === frames), 1500));
    }, { timeout: 10000, polling: 100 });
    for (const [screen, factor, what] of [[landscape, 2, 'to landscape'], [portrait, 1, 'back to portrait'],
      [landscape, 2, 'to landscape again']]) {
      await rotate(p, screen);
      await p.page.waitForFunction((f, w) => document.documentElement.clientWidth === w
        && Math.abs(document.getElementById('screen').getBoundingClientRect().width * devicePixelRatio - 692 * f) < 0.5,
      { timeout: 5000 }, factor, screen.width);
      const g = await geometry(p);
      assertWhole(g, what, factor);
      assert.equal(g.inner.width, screen.width, `${what}: the page is as wide as the screen`);
    }
    await tapSelects(p, ID.LARGE, 18, 8, 'after turning');
  });
});

test('the note to turn the screen holds only while turning gives larger tiles', async (t) => {
  const turned = (s) => ({ ...s, width: s.height, height: s.width, isLandscape: s.height > s.width });
  for (const [screen, mode] of [['phonePortrait', ID.LARGE], ['smallPhone', ID.MINI]]) {
    const upright = SCREENS[screen];
    await withPlayer(suite, t, { viewport: upright, ...withSize(mode) }, async (p) => {
      if (!(await seesTouch(p))) {
        t.skip('the note is for touch screens, which this browser cannot emulate');
        return;
      }
      for (const [view, shown, what] of [[upright, true, 'upright'], [turned(upright), false, 'turned'],
        [upright, true, 'upright again']]) {
        await rotate(p, view);
        await p.page.waitForFunction((w, want) => document.documentElement.clientWidth === w
          && document.getElementById('note').hidden === !want, { timeout: 5000 }, view.width, shown)
          .catch(() => {});
        const g = await geometry(p);
        const label = `${screen} ${what}`;
        if (shown) {
          assert.match(g.note || '', /横/, `${label}: the note`);
          assert.ok(g.noteBox.top >= g.window.bottom, `${label}: the note leaves the window free`);
        } else {
          assert.equal(g.note, null, `${label}: no note once turning gains nothing`);
        }
      }
      assert.deepEqual(p.errors, []);
    });
  }
});

test('where the game does not fit a phone the window offers no browser zoom', async (t) => {
  // A phone's browser has no zoom to take out; only Mini or turning helps.
  assert.doesNotMatch(messages('en').tooSmall(692, 543, true), /[Zz]oom/);
  assert.match(messages('en').tooSmall(692, 543, false), /Zoom the browser out/);
  await withPlayer(suite, t, { viewport: SCREENS.smallestPhone, ...withSize(ID.LARGE) }, async (p) => {
    if (!(await seesTouch(p))) {
      t.skip('this browser emulates no touch screen');
      return;
    }
    const g = await geometry(p);
    assert.match(g.status || '', /収まりません/, 'Large does not fit 320x568');
    assert.doesNotMatch(g.status, /拡大率/, 'no zoom is offered on a phone');
    assert.match(g.status, /みにﾓｰﾄﾞ/);
  });
});

test('a tap 1-6 CSS pixels under the menu bar opens no menu and selects only the tile under it', async (t) => {
  const k = GEOMETRY[ID.MINI];
  // hits: how many of the six taps land on row 1 (the board starts 5 frame pixels down).
  for (const { screen, hits } of [{ screen: 'phonePortrait', hits: 3 }, { screen: 'tablet', hits: 0 }]) {
    await withPlayer(suite, t, { viewport: SCREENS[screen] }, async (p) => {
      const start = (await p.read()).cells;
      let landed = 0;
      for (let below = 1; below <= 6; below++) {
        const g = await geometry(p);
        const x = cellCentre(g, ID.MINI, 2, 1).x;
        const y = g.menubar.bottom + below;
        const frameY = Math.floor(((y - g.canvas.top) * g.canvas.frameHeight) / g.canvas.height);
        const what = `${screen}, ${below} px under the bar (frame row ${frameY})`;
        const onTile = frameY >= k.top;
        let frames = await p.frames();
        await tap(p, x, y);
        if (onTile) {
          await nextFrame(p, frames);
          const selected = start.slice();
          selected[index(2, 1)] += 36;
          assert.deepEqual((await p.read()).cells, selected, `${what}: the tile under it is selected`);
          landed++;
          frames = await p.frames();
        }
        // A second tap there would choose an item of a menu opened by the first.
        await tap(p, x, y);
        if (onTile) await nextFrame(p, frames);
        await p.settle();
        assert.equal(await p.page.evaluate(() => document.querySelectorAll('.menu.open').length), 0, `${what}: no menu`);
        assert.deepEqual((await p.read()).cells, start, `${what}: the same board, nothing selected`);
        assert.deepEqual((await p.checks()).sort(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort(), `${what}: options kept`);
      }
      assert.equal(landed, hits, `${screen}: taps on the board's top row`);
    });
  }
});

test('on a touch screen menus and boxes take a finger: rows of 44 CSS pixels, items chosen by taps', async (t) => {
  await withPlayer(suite, t, { viewport: SCREENS.phoneLandscape, ...withSize(ID.LARGE) }, async (p) => {
    if (!(await seesTouch(p))) {
      t.skip('this browser emulates no touch screen');
      return;
    }
    const titles = await p.page.$$eval('#menubar .title', (all) => all.map((e) => e.getBoundingClientRect().toJSON()));
    for (const r of titles) assert.ok(r.height >= 44, `a title ${r.height} px high`);
    const options = titles[1];
    await tap(p, options.x + options.width / 2, options.y + options.height / 2);
    const items = await p.page.$$eval('.menu.open .item', (all) => all.map((e) => ({ id: Number(e.dataset.id),
      box: e.getBoundingClientRect().toJSON() })));
    assert.deepEqual(items.map((i) => i.id), optionsItems(), 'the items of the Options menu');
    for (const { box } of items) assert.ok(box.height >= 44, `an item ${box.height} px high`);
    const popup = await p.page.$eval('.menu.open .popup', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(popup.top >= 0 && popup.bottom <= 390.01, 'the popup inside the screen');
    const easy = await p.page.$eval(`.menu.open .item[data-id="${ID.EASY}"]`, (e) => {
      e.scrollIntoView({ block: 'nearest' });
      return e.getBoundingClientRect().toJSON();
    });
    const frames = await p.frames();
    await tap(p, easy.x + easy.width / 2, easy.y + easy.height / 2);
    await nextFrame(p, frames);
    assert.ok((await p.checks()).includes(ID.EASY), 'the tapped item was chosen');
    assert.equal((await p.read()).tiles, 72);

    await p.page.keyboard.down('Alt');
    await p.page.keyboard.press('h');
    await p.page.keyboard.up('Alt');
    await p.page.keyboard.press('a');
    await p.waitForBox();
    const buttons = await p.page.$$eval('#box button', (all) => all.map((e) => e.getBoundingClientRect().height));
    for (const h of buttons) assert.ok(h >= 44, `a button ${h} px high`);
  });
});

test('a tap that a box comes up under answers nothing; a tap on a button of the box does', async (t) => {
  await withPlayer(suite, t, { viewport: SCREENS.phoneLandscape }, async (p) => {
    if (!(await seesTouch(p))) {
      t.skip('this browser emulates no touch screen');
      return;
    }
    const openQuestion = async () => {
      await p.menuKeys('F', 'N');
      await p.waitForBox();
    };
    const buttonAt = async (label) => p.page.$$eval('#box button', (all, label) => {
      const b = all.find((e) => e.textContent === label).getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    }, label);
    await openQuestion();
    const yes = await buttonAt('はい(Y)');
    await p.page.keyboard.press('Escape');
    await p.waitNoBox();

    // The finger is down where はい will be, the box comes up (as the last
    // pair's removal brings the name box), then the finger lifts.
    const finger = await p.page.touchscreen.touchStart(yes.x, yes.y);
    await openQuestion();
    await finger.end();
    await new Promise((done) => setTimeout(done, 500));
    assert.equal(await p.page.$eval('#box', (d) => d.open), true, 'the box is still asking');

    const before = await p.frames();
    await tap(p, yes.x, yes.y);
    await p.waitNoBox();
    await p.settle(before);
    assert.deepEqual(p.errors, []);
  });
});

test('menus and boxes grow with the board on a large screen, and keep their size on a phone', async (t) => {
  // The phone's cases draw at 2 and 1 device pixels a frame pixel of 3:
  // their board is smaller than its frame, its menus and boxes never are.
  const cases = [['fourK', ID.MINI], ['phonePortrait', ID.MINI], ['phonePortrait', ID.LARGE]];
  for (const [screen, mode] of cases) {
    await withPlayer(suite, t, { viewport: SCREENS[screen], ...withSize(mode) }, async (p) => {
      const board = (await geometry(p)).canvas.width / GEOMETRY[mode].client[0];
      const scale = Math.max(1, board);
      const what = `${screen}, ${board.toFixed(2)} CSS px a frame pixel`;
      const title = await p.page.$eval('#menubar .title', (e) => ({ font: parseFloat(getComputedStyle(e).fontSize),
        height: e.getBoundingClientRect().height }));
      assert.ok(title.font >= 12 * scale - 0.5, `${what}: title text ${title.font} px`);
      assert.ok(title.height >= 19 * scale - 0.5, `${what}: title ${title.height} px high`);
      await p.menuKeys('H', 'A');
      await p.waitForBox();
      const box = await p.page.$eval('#box', (e) => ({ font: parseFloat(getComputedStyle(e.querySelector('p')).fontSize),
        width: e.getBoundingClientRect().width }));
      assert.ok(box.font >= 12 * scale - 0.5, `${what}: box text ${box.font} px`);
      assert.ok(box.width >= 200 * scale - 0.5, `${what}: box ${box.width} px wide`);
    });
  }
});

test('what fails to load is said in the window, with no uncaught error', async (t) => {
  const cases = [
    { what: 'the module', fails: /pailoom\.wasm$/, says: /pailoom\.wasm/ },
    { what: 'a sheet', fails: /mini_tiles\.bmp$/, says: /res\/mini_tiles\.bmp/ },
  ];
  for (const c of cases) {
    await withPlayer(suite, t, { worker: false }, async (p) => {
      await p.page.setRequestInterception(true);
      p.page.on('request', (r) => (c.fails.test(r.url()) ? r.respond({ status: 404, body: '' }) : r.continue()));
      await p.page.reload();
      await p.page.waitForSelector('body[data-failed]', { timeout: 10000 });
      const g = await geometry(p);
      assert.match(g.status || '', c.says, `${c.what}: names the file`);
      assert.match(g.status, /サーバー/, `${c.what}: says how to serve the page`);
      assert.deepEqual(p.errors.filter((e) => !e.startsWith('404 ')), [], `${c.what}: nothing uncaught`);
    });
  }
  await withPlayer(suite, t, { worker: false }, async (p) => {
    await p.page.goto(`file://${SITE}/index.html`);
    await p.page.waitForSelector('body[data-failed]', { timeout: 10000 });
    assert.match((await geometry(p)).status || '', /ファイルから開いても動きません/, 'a page opened from a file');
  });
});

test('the window says it is loading until the first frame', async (t) => {
  await withPlayer(suite, t, { worker: false }, async (p) => {
    const { loading, release } = await p.reloadHoldingModule();
    await p.page.waitForSelector('#status:not([hidden])', { timeout: 10000 });
    const shown = await p.page.evaluate(() => ({ text: document.getElementById('status').textContent,
      frames: document.getElementById('screen').dataset.frames ?? null, ready: document.body.dataset.ready ?? null }));
    assert.deepEqual(shown, { text: '読み込み中…', frames: null, ready: null });
    release();
    await loading;
    await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
    assert.equal((await geometry(p)).status, null, 'gone with the first frame');
    assert.equal(await p.frames(), 1);
  });
});
