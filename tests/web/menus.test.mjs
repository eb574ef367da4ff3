// The menu tree against the program's resource script, check marks, access
// keys, arrows and the mouse; the boxes' texts and answers; Quit and the
// start again; taps and presses on short touch screens; what a screen
// reader is told and the texts as laid out.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSER, ID, Suite, recordBytes, resourceMenu, withPlayer } from './harness.mjs';
import { seesTouch, tap } from './screens.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

/* The options one of a set, and those on or off alone; the rest are commands. */
const RADIO = [ID.EASY, ID.NORMAL, ID.SOUND_ON, ID.SOUND_OFF, ID.MINI, ID.LARGE, ID.JAPANESE, ID.ENGLISH];
const CHECK = [ID.GRAVITY, 32784 /* only clearable deals */];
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
      const want = Object.fromEntries(Object.keys(shown).map((k) => [k, marked.includes(Number(k)) ? 'true'
        : RADIO.includes(Number(k)) || CHECK.includes(Number(k)) ? 'false' : null]));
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

// ---- Short touch screens, presses and releases ----

/* Phone screens too short for the Options menu under the bar. */
const SHORT = [
  { what: '360x640', width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { what: '640x360', width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  { what: '844x390', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
];

/* What a tap may have changed: the board, every check mark, a box. */
async function state(p) {
  return { cells: (await p.read()).cells, checks: (await p.languageChecks()).sort(), box: await p.box() };
}

/* The open menus, and where the open popup lies beside its title and the
   room; `bottom` the lowest item's bottom with the popup scrolled to its end. */
async function placement(p) {
  return p.page.evaluate(() => {
    const open = [...document.querySelectorAll('#menubar .menu')].map((m, i) => (m.classList.contains('open') ? i : -1))
      .filter((i) => i >= 0);
    const menu = document.querySelector('#menubar .menu.open');
    if (!menu) return { open };
    const popup = menu.querySelector('.popup');
    popup.scrollTop = popup.scrollHeight;
    const title = menu.querySelector('.title').getBoundingClientRect();
    const box = popup.getBoundingClientRect();
    const items = [...popup.querySelectorAll('.item')];
    return { open, title: title.toJSON(), popup: box.toJSON(), room: document.documentElement.clientHeight,
      side: document.getElementById('window').classList.contains('side'),
      bottom: items.at(-1).getBoundingClientRect().bottom };
  });
}

test('on short touch screens a tap on a title opens its menu beside or below it and changes nothing', async (t) => {
  let touch = true;
  for (const screen of SHORT) {
    for (const mode of [ID.MINI, ID.LARGE]) {
      if (!touch) return;
      const what = `${screen.what} ${mode === ID.MINI ? 'mini' : 'large'}`;
      const record = recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, mode] });
      await withPlayer(suite, t, { viewport: screen, record }, async (p) => {
        if (!(await seesTouch(p))) {
          touch = false;
          t.skip('this browser emulates no touch screen');
          return;
        }
        const start = await state(p);
        const titles = await p.page.$$eval('#menubar .title', (all) => all.map((e) => e.getBoundingClientRect().toJSON()));
        for (const [index, r] of titles.entries()) {
          const at = `${what}, title ${index}`;
          await tap(p, r.x + r.width / 2, r.y + r.height / 2);
          await p.settle();
          const shown = await placement(p);
          assert.deepEqual(shown.open, [index], `${at}: its menu alone is open (a chosen item closes it)`);
          assert.equal(await p.box(), null, `${at}: no box`);
          const { title, popup } = shown;
          if (shown.side) assert.ok(popup.left >= title.right - 0.01, `${at}: the popup beside its title`);
          else assert.ok(popup.top >= title.bottom - 0.01, `${at}: the popup below its title (${popup.top} < ${title.bottom})`);
          assert.ok(popup.top >= 0 && popup.bottom <= shown.room + 0.01, `${at}: the popup on the screen`);
          assert.ok(shown.bottom <= popup.bottom + 0.01, `${at}: the last item scrolls into the popup`);
          // A second tap on the title closes it, choosing nothing either.
          await tap(p, r.x + r.width / 2, r.y + r.height / 2);
          await p.settle();
          assert.deepEqual((await placement(p)).open, [], `${at}: closed by a second tap`);
          assert.deepEqual(await state(p), start, `${at}: the same board, options, no box`);
        }
        // A finger that slips from the Options title onto the item next to
        // it before it lifts chooses nothing either.
        const r = titles[1];
        await tap(p, r.x + r.width / 2, r.y + r.height / 2);
        const item = await p.page.$eval('.menu.open .item', (e) => e.getBoundingClientRect().toJSON());
        await p.page.keyboard.press('Escape');
        const side = await p.page.$eval('#window', (e) => e.classList.contains('side'));
        const x = r.x + Math.min(r.width, item.width) / 2;
        const y = item.y + item.height / 2;
        const [from, to] = side ? [[r.right - 2, y], [item.x + 4, y]] : [[x, r.bottom - 2], [x, item.y + 4]];
        const finger = await p.page.touchscreen.touchStart(...from);
        await finger.move(...to);
        await finger.end();
        await p.settle();
        assert.deepEqual((await placement(p)).open, [1], `${what}: a slip onto an item leaves the menu open`);
        await p.page.keyboard.press('Escape');
        assert.deepEqual(await state(p), start, `${what}: a slip onto an item chooses nothing`);
        assert.deepEqual(p.errors, []);
      });
    }
  }
});

/* Opens a menu by its access key. */
async function altKey(p, key) {
  await p.page.keyboard.down('Alt');
  await p.page.keyboard.press(key);
  await p.page.keyboard.up('Alt');
}

test('on short screens the arrows scroll the lit item into the popup under its title', async (t) => {
  let scrolled = 0;
  for (const screen of SHORT) {
    await withPlayer(suite, t, { viewport: screen }, async (p) => {
      await altKey(p, 'O');
      if (await p.page.$eval('.menu.open .popup', (e) => e.scrollHeight <= e.clientHeight)) return;
      scrolled++;
      for (const [key, lit] of [['ArrowUp', 'last'], ['ArrowDown', 'first']]) {
        await p.page.keyboard.press(key);
        const shown = await p.page.evaluate(() => {
          const box = (e) => e.getBoundingClientRect().toJSON();
          const open = document.querySelector('#menubar .menu.open');
          return { title: box(open.querySelector('.title')), popup: box(open.querySelector('.popup')),
            lit: box(open.querySelector('.item.active')), room: document.documentElement.clientHeight };
        });
        const what = `${screen.what}, ${key} to the ${lit} item`;
        assert.ok(shown.popup.top >= shown.title.bottom - 0.01 && shown.popup.bottom <= shown.room + 0.01,
          `${what}: the popup under its title, on the screen`);
        assert.ok(shown.lit.top >= shown.popup.top - 0.01 && shown.lit.bottom <= shown.popup.bottom + 0.01,
          `${what}: the lit item shows (${shown.lit.top}-${shown.lit.bottom} in ${shown.popup.top}-${shown.popup.bottom})`);
      }
    });
  }
  // Without touch-sized rows (Firefox emulates no touch) the menu fits these screens.
  if (scrolled === 0) t.skip('the Options menu fits every one of these screens here');
});

test('an item answers a press begun on it in its open menu, or a drag from the title, never a popup opened under a press', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const easyAt = async () => {
      await altKey(p, 'O');
      const r = await p.page.$eval(`#menubar .item[data-id="${ID.EASY}"]`, (e) => e.getBoundingClientRect().toJSON());
      await p.page.keyboard.press('Escape');
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    };
    const easy = await easyAt();
    // The button is down where 簡単ﾓｰﾄﾞ will be when the menu opens from the
    // keyboard; its release there is no choice.
    await p.page.mouse.move(easy.x, easy.y);
    await p.page.mouse.down();
    await altKey(p, 'O');
    await p.page.mouse.up();
    await p.settle();
    assert.deepEqual((await p.checks()).sort(), [ID.NORMAL, ID.SOUND_ON, ID.MINI].sort(), 'a release alone chooses nothing');
    assert.equal(await p.page.$$eval('.menu.open', (all) => all.length), 1, 'the menu stays open');
    await p.page.keyboard.press('Escape');

    // Pressed on the title, moved onto the item and released there: chosen,
    // as in the program's menus.
    const title = await p.page.$eval('#menubar .menu:nth-child(2) .title', (e) => e.getBoundingClientRect().toJSON());
    await p.page.mouse.move(title.x + title.width / 2, title.y + title.height / 2);
    await p.page.mouse.down();
    await p.page.mouse.move(easy.x, easy.y, { steps: 4 });
    await p.page.mouse.up();
    await p.settle();
    assert.deepEqual((await p.checks()).sort(), [ID.EASY, ID.SOUND_ON, ID.MINI].sort(), 'a drag from the title chooses');
  });
});

// ---- What a screen reader is told ----

/* The open menu's bar as assistive technology gets it: each title's name,
   shortcut and whether it is expanded, and the open popup's items with
   their role, name, shortcut and checked state. Chromium: its accessibility
   tree; Firefox: the attributes it builds its tree from. */
async function spokenBar(p) {
  if (BROWSER !== 'chromium') {
    return p.page.evaluate(() => {
      const attr = (e, name) => e.getAttribute(name);
      const named = (e) => ({ role: attr(e, 'role'), name: attr(e, 'aria-label'), keys: attr(e, 'aria-keyshortcuts'),
        checked: attr(e, 'aria-checked') });
      return {
        titles: [...document.querySelectorAll('#menubar .title')].map((e) => ({ ...named(e), expanded: attr(e, 'aria-expanded') })),
        items: [...document.querySelectorAll('#menubar .menu.open .item')].map(named),
      };
    });
  }
  const session = await p.page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const prop = (n, name) => {
    const value = n.properties?.find((x) => x.name === name)?.value.value;
    return value === undefined ? null : String(value);
  };
  const named = (n) => ({ role: n.role.value, name: n.name?.value ?? null, keys: prop(n, 'keyshortcuts'),
    checked: prop(n, 'checked') });
  const titles = [];
  const items = [];
  const walk = (n, inPopup) => {
    for (const id of n.childIds || []) {
      const c = byId.get(id);
      if (!c) continue;
      const role = c.ignored ? null : c.role.value;
      if (role === 'menu') walk(c, true);
      else if (role?.startsWith('menuitem') && inPopup) items.push(named(c));
      else if (role === 'menuitem') titles.push({ ...named(c), expanded: prop(c, 'expanded') ?? 'false' });
      else walk(c, inPopup);
    }
  };
  walk(nodes.find((n) => !n.ignored && n.role?.value === 'menubar'), false);
  return { titles, items };
}

const TITLES = {
  en: [['File', 'Alt+F'], ['Options', 'Alt+O'], ['Help', 'Alt+H']],
  ja: [['ﾌｧｲﾙ', 'Alt+F'], ['ｵﾌﾟｼｮﾝ', 'Alt+O'], ['ﾍﾙﾌﾟ', 'Alt+H']],
};
const BLOCK = { en: 'LANG_ENGLISH', ja: 'LANG_JAPANESE' };

test('a screen reader gets whole titles with their shortcuts, commands, radio and check items with their state', async (t) => {
  for (const language of ['en', 'ja']) {
    await withPlayer(suite, t, { language }, async (p) => {
      const menus = resourceMenu(BLOCK[language]);
      // Each step: what is chosen first, then the ids checked.
      const steps = [
        [[], [ID.NORMAL, ID.SOUND_ON, ID.MINI]],
        [[ID.GRAVITY, ID.EASY], [ID.GRAVITY, ID.EASY, ID.SOUND_ON, ID.MINI]],
      ];
      for (const [chosen, on] of steps) {
        for (const id of chosen) await p.menuClick(id);
        await p.settle();
        const checked = [...on, language === 'en' ? ID.ENGLISH : ID.JAPANESE];
        for (const [index, menu] of menus.entries()) {
          await altKey(p, TITLES[language][index][1].slice(-1));
          const shown = await spokenBar(p);
          const what = `${language}, ${TITLES[language][index][0]} open after ${chosen.join(' ') || 'nothing'}`;
          assert.deepEqual(shown.titles, TITLES[language].map(([name, keys], i) => ({ role: 'menuitem', name, keys,
            checked: null, expanded: String(i === index) })), `${what}: the titles`);
          assert.deepEqual(shown.items, menu.items.filter((i) => i).map((i) => {
            const key = i.text.match(/&(.)/)?.[1].toUpperCase() ?? null;
            const role = RADIO.includes(i.id) ? 'menuitemradio' : CHECK.includes(i.id) ? 'menuitemcheckbox' : 'menuitem';
            return { role, name: i.text.replace(/\(&.\)/, '').replace('&', ''), keys: key,
              checked: role === 'menuitem' ? null : String(checked.includes(i.id)) };
          }), `${what}: the items`);
          await p.page.keyboard.press('Escape');
        }
      }
    });
  }
});

test('every item and title reads as the resource script writes it, spaces kept ("Sound on")', async (t) => {
  for (const language of ['en', 'ja']) {
    await withPlayer(suite, t, { language }, async (p) => {
      const menus = resourceMenu(BLOCK[language]);
      for (const [index, menu] of menus.entries()) {
        await altKey(p, TITLES[language][index][1].slice(-1));
        // innerText is the text as laid out (textContent keeps what the layout drops).
        const shown = await p.page.evaluate(() => {
          const open = document.querySelector('#menubar .menu.open');
          return [open.querySelector('.title').innerText, ...[...open.querySelectorAll('.item')].map((e) => e.innerText)];
        });
        assert.deepEqual(shown, [menu.text, ...menu.items.filter((i) => i).map((i) => i.text)].map((x) => x.replace('&', '')),
          `${language}, menu ${index}`);
        await p.page.keyboard.press('Escape');
      }
    });
  }
});
