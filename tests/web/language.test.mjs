// The page's language: English with the browser in English, Japanese with it
// in Japanese, a kept choice over either and an unknown kept value ignored;
// the switch from the menu, at once, keeping the board and the clock; the
// name dialog and the table in English; only the sheets the first frame
// shows before it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { parseLanguages, readDefines } from '../../web/build/page_resources.mjs';
import { ID, ROOT, SITE, Suite, recordBytes, resourceMenu, withPlayer } from './harness.mjs';

const { JAPANESE, ENGLISH } = ID;
import { solve } from './solver.mjs';

const english = new Suite(SITE, { language: 'en-US' });
const japanese = new Suite(SITE, { language: 'ja-JP' });
// A browser in a language the catalogue lacks: the page speaks English.
const french = new Suite(SITE, { language: 'fr-FR' });
before(() => Promise.all([english.open(), japanese.open(), french.open()]));
after(() => Promise.all([english.close(), japanese.close(), french.close()]));

const PANELS = { ja: ['mini_panel.bmp', 'large_panel.bmp'], en: ['mini_panel_en.bmp', 'large_panel_en.bmp'] };

/* The MENU block of the resource script's LANGUAGE block `name` as the page
   shows it: titles and items without the &, their access keys, their ids. */
function blockMenu(name) {
  const menus = resourceMenu(name);
  const key = (text) => (text.match(/&(.)/) || [])[1] || null;
  return menus.map((menu) => ({
    text: menu.text.replace('&', ''), key: key(menu.text),
    items: menu.items.map((i) => (i && { text: i.text.replace('&', ''), key: key(i.text), id: i.id })),
  }));
}
const MENUS = { ja: blockMenu('LANG_JAPANESE'), en: blockMenu('LANG_ENGLISH') };

async function shownMenu(p) {
  return p.page.evaluate(() => [...document.querySelectorAll('#menubar .menu')].map((m) => ({
    text: m.querySelector('.title').textContent, key: m.querySelector('.title u')?.textContent || null,
    items: [...m.querySelectorAll('.popup > *')].map((e) => (e.classList.contains('separator') ? null
      : { text: e.textContent, key: e.querySelector('u')?.textContent || null, id: Number(e.dataset.id) })),
  })));
}

/* The language the page shows: its menus (one language's tree exactly), its
   check marks and the document's language, which must agree. */
async function spoken(p) {
  const menu = await shownMenu(p);
  const byMenu = Object.keys(MENUS).find((code) => JSON.stringify(MENUS[code]) === JSON.stringify(menu)) ?? null;
  const checks = await p.languageChecks();
  const byMark = checks.includes(JAPANESE) && !checks.includes(ENGLISH) ? 'ja'
    : checks.includes(ENGLISH) && !checks.includes(JAPANESE) ? 'en' : null;
  const byDocument = await p.page.evaluate(() => document.documentElement.lang);
  assert.equal(byMark, byMenu, `the check mark says ${byMark}, the menus ${byMenu}`);
  assert.equal(byDocument, byMenu, `the document says ${byDocument}, the menus ${byMenu}`);
  return byMenu;
}

/* No pixel of the canvas differs from the frame of its board with `code`'s
   panels, and some differ from it with the other language's. */
async function framePanels(p, code, what) {
  const shown = await p.read();
  const other = code === 'ja' ? 'en' : 'ja';
  const own = await p.differences(shown.cells, shown.tiles, shown.clock, shown.image, PANELS[code]);
  assert.equal(own.count, 0, `${what}: ${code} panel labels, first difference at ${JSON.stringify(own.first)}`);
  const theirs = await p.differences(shown.cells, shown.tiles, shown.clock, shown.image, PANELS[other]);
  assert.ok(theirs.count > 0, `${what}: the ${other} labels would show otherwise`);
  return shown;
}

async function answerBox(p, key) {
  await p.page.keyboard.press(key);
  await p.waitNoBox();
}

test('the start: a kept choice over the browser\'s language; a value that names none is ignored', async (t) => {
  const cases = [
    [english, undefined, 'en'], [japanese, undefined, 'ja'], [english, 'ja', 'ja'], [japanese, 'en', 'en'],
    [english, 'xx', 'en'], [japanese, 'EN', 'ja'], [japanese, '', 'ja'], [english, 'ja-JP', 'en'],
  ];
  for (const [suite, kept, expected] of cases) {
    const what = `browser ${suite.language}, kept ${JSON.stringify(kept)}`;
    await withPlayer(suite, t, { language: kept }, async (p) => {
      assert.equal(await spoken(p), expected, what);
      await framePanels(p, expected, what);
      assert.equal(await p.page.evaluate(() => localStorage.getItem('Pailoom.language')), kept ?? null,
        `${what}: the start keeps nothing by itself`);
      assert.deepEqual(p.errors, [], what);
    });
  }
});

test('in English every box reads English, with the access keys of its buttons', async (t) => {
  await withPlayer(english, t, {}, async (p) => {
    await p.menuKeys('F', 'N');
    assert.deepEqual(await p.waitForBox(), { caption: 'New game', text: 'Start a new game?', buttons: ['Yes', 'No'],
      name: null });
    assert.deepEqual(await p.page.$$eval('#box-buttons u', (u) => u.map((e) => e.textContent)), ['Y', 'N']);
    await answerBox(p, 'n');
    await p.menuKeys('H', 'A');
    assert.deepEqual(await p.waitForBox(), { caption: 'About Pailoom', text: 'Pailoom version 0.20', buttons: ['OK'],
      name: null });
    await answerBox(p, 'Enter');
    await p.menuClick(ID.HIGHSCORE);
    const table = await p.waitForBox();
    assert.equal(table.caption, 'High scores');
    assert.match(table.text, /^ Easy 1: /);
    await answerBox(p, 'Enter');
    await p.menuKeys('F', 'Q');
    assert.deepEqual(await p.waitForBox(), { caption: 'Quit', text: 'Quit?', buttons: ['Yes', 'No'], name: null });
    await answerBox(p, 'y');
    const ended = await p.page.evaluate(() => ({ text: document.querySelector('#ended p').textContent,
      again: document.getElementById('again').textContent, hidden: document.getElementById('ended').hidden }));
    assert.deepEqual(ended, { text: 'Pailoom has ended.', again: 'Start again', hidden: false });
    assert.deepEqual(p.errors, []);
  });
});

test('in English the name dialog and the table; the name stays nine code page 932 bytes', async (t) => {
  await withPlayer(english, t, { record: recordBytes() }, async (p) => {
    await p.menuKeys('O', 'E');
    await p.settle();
    let seconds = null;
    for (let deal = 0; deal < 8 && seconds === null; deal++) {
      if (deal > 0) {
        await new Promise((done) => setTimeout(done, 1000));
        await p.menuKeys('F', 'N');
        await p.waitForBox();
        const frames = await p.frames();
        await p.page.keyboard.press('y');
        await p.settle(frames);
      }
      const moves = solve((await p.read()).cells, false, 30000);
      if (!moves) continue;
      for (const [a, b] of moves) {
        await p.clickCell(a.c, a.r);
        await p.settle(await p.clickCell(b.c, b.r));
      }
      await p.waitForBox();
      seconds = (await p.read()).clock;
    }
    assert.notEqual(seconds, null, 'one of eight Easy deals can be cleared');
    assert.deepEqual(await p.box(), { caption: 'New high score', text: 'Enter your name', buttons: ['OK', 'Cancel'],
      name: '' });
    await p.page.keyboard.type('Alexandrina');
    await p.page.keyboard.press('Enter');
    const table = await p.page.waitForFunction(() => {
      const d = document.getElementById('box');
      return d.open && d.querySelector('.caption').textContent === 'High scores' && d.querySelector('p').textContent;
    }, { timeout: 5000 }).then((h) => h.jsonValue());
    assert.equal(table.split('\n')[0], ` Easy 1: ${String(seconds).padStart(4)} : Alexandri`);
    assert.deepEqual(await p.record(), recordBytes({ entries: [{ seconds, name: Buffer.from('Alexandri') }],
      options: [ID.EASY, ID.SOUND_ON, ID.MINI] }));
    assert.deepEqual(p.errors, []);
  });
});

test('a switch from the menu speaks at once, sheets and all, and keeps the board, the clock and the selection',
  async (t) => {
    await withPlayer(english, t, {}, async (p) => {
      assert.equal(await spoken(p), 'en');
      await p.page.evaluate(() => { window.__shift += 5000; });
      await p.settle(await p.clickCell(1, 1));
      const start = await framePanels(p, 'en', 'at the start');
      assert.ok(start.clock >= 5, `the clock runs: ${start.clock}`);
      assert.ok(start.cells.some((c) => c >= 36), 'a tile is selected');

      const steps = [
        { what: 'the mouse on 日本語', code: 'ja', act: () => p.menuClick(JAPANESE) },
        // Large's panel in Japanese was never fetched: the page started in English.
        { what: 'Alt+O, L in Japanese', code: 'ja', mode: ID.LARGE, act: async () => {
          await p.menuKeys('O', 'L');
          await p.page.waitForFunction(() => document.getElementById('screen').width === 692, { timeout: 5000 });
          await p.page.evaluate(() => { window.__shift += 3000; });
        } },
        { what: 'Alt+O, Up (the last item), Enter', code: 'en', mode: ID.LARGE, act: async () => {
          await p.menuKeys('O', 'ArrowUp');
          await p.page.keyboard.press('Enter');
        } },
      ];
      let board = start;
      for (const step of steps) {
        const frames = await p.frames();
        await step.act();
        await p.page.waitForFunction((code) => document.documentElement.lang === code
          && document.querySelectorAll('.menu.open').length === 0, { timeout: 5000 }, step.code);
        await p.settle(frames);
        assert.equal(await spoken(p), step.code, step.what);
        const shown = await framePanels(p, step.code, step.what);
        if (step.mode) assert.equal(shown.mode, step.mode, step.what);
        // A size switch deals anew; a language switch keeps what is there.
        if (shown.mode === board.mode) {
          assert.deepEqual(shown.cells, board.cells, `${step.what}: the same board`);
          assert.ok(shown.clock >= board.clock, `${step.what}: the clock runs on from ${board.clock}: ${shown.clock}`);
        }
        assert.equal(await p.page.evaluate(() => localStorage.getItem('Pailoom.language')), step.code,
          `${step.what}: the choice is kept`);
        board = shown;
      }
      await p.menuKeys('F', 'N');
      assert.deepEqual(await p.waitForBox(), { caption: 'New game', text: 'Start a new game?',
        buttons: ['Yes', 'No'], name: null }, 'the boxes speak the language chosen');
      await answerBox(p, 'Escape');
      assert.deepEqual(p.errors, []);
    });
  });

test('the choice outlives a reload; the boxes and the page\'s texts follow it', async (t) => {
  await withPlayer(english, t, {}, async (p) => {
    await p.menuClick(JAPANESE);
    await p.page.waitForFunction(() => document.documentElement.lang === 'ja', { timeout: 5000 });
    await p.page.reload();
    await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
    assert.equal(await spoken(p), 'ja', 'after a reload');
    await framePanels(p, 'ja', 'after a reload');
    await p.menuKeys('F', 'N');
    assert.deepEqual(await p.waitForBox(), { caption: '新しいゲーム', text: '新しいゲーム?',
      buttons: ['はい(Y)', 'いいえ(N)'], name: null });
    await answerBox(p, 'Escape');
    assert.equal(await p.page.$eval('#again', (e) => e.textContent), 'もう一度始める');
    assert.deepEqual(p.errors, []);
  });
});

test('before the first frame only the sheets it shows load: its size\'s, in its language', async (t) => {
  for (const [suite, code, mode] of [[english, 'en', ID.MINI], [english, 'en', ID.LARGE], [japanese, 'ja', ID.MINI]]) {
    const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, mode] });
    const own = mode === ID.MINI ? 'mini_' : 'large_';
    const other = mode === ID.MINI ? 'large_' : 'mini_';
    const panel = (size) => PANELS[code][size === 'mini_' ? 0 : 1];
    await withPlayer(suite, t, { record }, async (p) => {
      const loads = await p.sheetLoads(other);
      const what = `${code}, ${own}`;
      assert.deepEqual(loads.filter((l) => l.before).map((l) => l.file).sort(), [panel(own), `${own}tiles.bmp`].sort(),
        `${what}: before the first frame`);
      assert.deepEqual(loads.filter((l) => l.file.includes('_panel')).map((l) => l.file).sort(),
        [panel(own), panel(other)].sort(), `${what}: no other language's panel until a switch`);
    });
  }
});

/* Every fetch the page makes, and whether index.html's early script made it
   (the only classic script that fetches; page.js is a module). */
function recordFetches() {
  window.__fetches = [];
  const real = window.fetch;
  window.fetch = function (input, ...rest) {
    window.__fetches.push({ url: String(input instanceof Request ? input.url : input),
      early: document.currentScript !== null });
    return real.call(this, input, ...rest);
  };
}

/* The sheets of each language of the resource script, as the page names them. */
function scriptSheets() {
  const read = (file) => readDefines(readFileSync(join(ROOT, file), 'utf8'));
  const ids = { ...read('game/command_ids.h'), ...read('res/resource.h'), IDOK: 1, IDCANCEL: 2 };
  const languages = parseLanguages(readFileSync(join(ROOT, 'res/pailoom.rc'), 'utf8'), ids);
  return Object.fromEntries(languages.map(({ code, sheets }) => [code, sheets]));
}

test('index.html asks early for the sheets the first frame shows, in its language; the page takes them', async (t) => {
  const cases = [
    [english, undefined, ID.MINI, 'en'], [japanese, undefined, ID.LARGE, 'ja'], [japanese, 'en', ID.LARGE, 'en'],
    [english, 'ja', ID.MINI, 'ja'], [french, undefined, ID.MINI, 'en'], [french, 'ja', ID.LARGE, 'ja'],
  ];
  const sheets = scriptSheets();
  assert.deepEqual([...new Set(cases.map((c) => c[3]))].sort(), Object.keys(sheets).sort(),
    'every language of the resource script is tried');
  for (const [suite, kept, mode, code] of cases) {
    const what = `browser ${suite.language}, kept ${JSON.stringify(kept)}, ${mode === ID.MINI ? 'mini' : 'large'}`;
    const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, mode] });
    await withPlayer(suite, t, { record, language: kept }, async (p) => {
      await p.page.evaluateOnNewDocument(recordFetches);
      await p.page.reload();
      await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
      assert.equal(await spoken(p), code, what);
      await framePanels(p, code, what);
      const size = mode === ID.MINI ? 'MINI' : 'LARGE';
      const shown = [sheets[code][`IDB_${size}_PANEL`], sheets[code][`IDB_${size}_TILES`]].sort();
      const asked = (await p.page.evaluate(() => window.__fetches))
        .filter((f) => f.url.includes('res/')).map((f) => ({ ...f, file: f.url.split('res/')[1] }));
      assert.deepEqual(asked.filter((f) => f.early).map((f) => f.file).sort(), shown, `${what}: asked for early`);
      assert.deepEqual(asked.filter((f) => !f.early && shown.includes(f.file)), [], `${what}: not asked for again`);
      assert.deepEqual(p.errors, [], what);
    });
  }
});

test('a switch whose panel fails says so and stays; the next try asks again and speaks', async (t) => {
  await withPlayer(english, t, { worker: false }, async (p) => {
    let failing = true;
    await p.page.setRequestInterception(true);
    p.page.on('request', (r) => (failing && r.url().endsWith('/res/mini_panel.bmp')
      ? r.respond({ status: 404, body: '' }) : r.continue()));
    const board = await p.read();
    await p.menuClick(JAPANESE);
    await p.page.waitForSelector('#note:not([hidden])', { timeout: 5000 });
    assert.match(await p.page.$eval('#note', (e) => e.textContent), /res\/mini_panel\.bmp/);
    assert.equal(await spoken(p), 'en', 'no switch without the panel');
    await framePanels(p, 'en', 'after the failed switch');
    failing = false;
    await p.menuClick(JAPANESE);
    await p.page.waitForFunction(() => document.documentElement.lang === 'ja', { timeout: 5000 });
    await p.settle();
    assert.equal(await spoken(p), 'ja');
    const shown = await framePanels(p, 'ja', 'after the second try');
    assert.deepEqual(shown.cells, board.cells, 'the same board');
    assert.deepEqual(p.errors.filter((e) => !e.startsWith('404 ')), []);
  });
});

test('in English the window says it is loading, and opened from a file that it must be served', async (t) => {
  await withPlayer(english, t, { worker: false }, async (p) => {
    const { loading, release } = await p.reloadHoldingModule();
    await p.page.waitForSelector('#status:not([hidden])', { timeout: 10000 });
    assert.equal(await p.page.$eval('#status', (e) => e.textContent), 'Loading…');
    release();
    await loading;
    await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
    await p.page.goto(`file://${SITE}/index.html`);
    await p.page.waitForSelector('body[data-failed]', { timeout: 10000 });
    assert.match(await p.page.$eval('#status', (e) => e.textContent), /^The page does not run opened from a file/);
  });
});

test('the page\'s description and its manifest read in either language', async (t) => {
  // One text in both: a player of either language finds the game described.
  const readable = (text, what) => {
    assert.match(text || '', /[\u3040-\u30ff\u4e00-\u9fff]{6}/, `${what}: in Japanese`);
    assert.match(text || '', /[A-Za-z]+ [a-z]+ [a-z]+ [a-z]+/, `${what}: in English`);
  };
  for (const [suite, lang] of [[english, 'en'], [japanese, 'ja']]) {
    await withPlayer(suite, t, {}, async (p) => {
      const read = await p.page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        const manifest = link && await fetch(link.href).then((r) => r.json());
        return { lang: document.documentElement.lang, manifest,
          description: document.querySelector('meta[name=description]')?.content };
      });
      assert.equal(read.lang, lang);
      readable(read.description, `${lang}: the page's description`);
      readable(read.manifest?.description, `${lang}: the manifest's description`);
      assert.equal(read.manifest.name, 'Pailoom');
    });
  }
});
