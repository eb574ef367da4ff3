// The page's catalogue from the resource script: every LANGUAGE block, with
// its code, command, sheets and menu item; a block more is a language more;
// blocks that would give the page different menus are refused at build time.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { parseLanguages, readDefines } from '../../web/build/page_resources.mjs';
import { ROOT } from './harness.mjs';

const IDS = { ID_GAME_NEW: 1, ID_OPTION_GRAVITY: 2, ID_OPTION_LANGUAGE_FIRST: 100, ID_OPTION_LANGUAGE_ROOM: 16,
  IDOK: 5, IDCANCEL: 6, IDS_TITLE: 7, IDS_LANGUAGE_CODE: 8, IDS_LANGUAGE_NAME: 9 };

/* One LANGUAGE block: its strings (its own code and name), a menu of New
   game and an Options popup, the name dialog, and `extra` statements. */
function block(name, word, code, extra = '') {
  return `LANGUAGE ${name}, SUBLANG_DEFAULT
${extra}
STRINGTABLE
BEGIN
    IDS_TITLE "${word}"
    IDS_LANGUAGE_CODE "${code}"
    IDS_LANGUAGE_NAME "${word}ish"
END
IDR_MAINMENU MENU
BEGIN
    POPUP "&${word}"
    BEGIN
        MENUITEM "&${word}", ID_GAME_NEW
    END
    POPUP "&O${word}"
    BEGIN
        MENUITEM "&G${word}", ID_OPTION_GRAVITY
    END
END
IDD_NAME_ENTRY DIALOG 0, 0, 113, 45
CAPTION "${word}?"
BEGIN
    DEFPUSHBUTTON "OK", IDOK, 79, 7, 26, 14
    PUSHBUTTON "${word}!", IDCANCEL, 79, 24, 26, 14
    LTEXT "${word}:", -1, 7, 7, 70, 12
END
`;
}

const TILES = 'IDB_MINI_TILES BITMAP "mini_tiles.bmp"\nIDB_LARGE_TILES BITMAP "large_tiles.bmp"';
const FIRST = `${TILES}\nIDB_MINI_PANEL BITMAP "mini_panel.bmp"\nIDB_LARGE_PANEL BITMAP "large_panel.bmp"`;

test('every block is a language: its code, command, texts, sheets and menu item; a third needs only its block', () => {
  // German's primary language is below English's; the Windows program still
  // lists Japanese and English first, and so must the page.
  const rc = block('LANG_GERMAN', 'De', 'de')
    + block('LANG_JAPANESE', 'Ja', 'ja', FIRST)
    + block('LANG_FRENCH', 'Fr', 'fr')
    + block('LANG_ENGLISH', 'En', 'en', 'IDB_MINI_PANEL BITMAP "mini_panel_en.bmp"');
  const languages = parseLanguages(rc, IDS);
  assert.deepEqual(languages.map((l) => [l.code, l.command, l.strings.IDS_TITLE, l.menu[0].text, l.dialog]), [
    ['ja', 100, 'Ja', '&Ja', { caption: 'Ja?', prompt: 'Ja:', ok: 'OK', cancel: 'Ja!' }],
    ['en', 101, 'En', '&En', { caption: 'En?', prompt: 'En:', ok: 'OK', cancel: 'En!' }],
    ['de', 102, 'De', '&De', { caption: 'De?', prompt: 'De:', ok: 'OK', cancel: 'De!' }],
    ['fr', 103, 'Fr', '&Fr', { caption: 'Fr?', prompt: 'Fr:', ok: 'OK', cancel: 'Fr!' }],
  ]);
  // Every Options menu ends in every language, each in its own name, in the list's order.
  const own = [null, { text: 'Jaish', id: 100 }, { text: 'Enish', id: 101 }, { text: 'Deish', id: 102 },
    { text: 'Frish', id: 103 }];
  for (const l of languages) {
    assert.deepEqual(l.menu[0].items, [{ text: `&${l.strings.IDS_TITLE}`, id: 1 }], `${l.code}: first popup as written`);
    assert.deepEqual(l.menu[1].items, [{ text: `&G${l.strings.IDS_TITLE}`, id: 2 }, ...own], `${l.code}: Options`);
  }
  // A sheet a block lacks is the first block's: English brings one panel, the others none.
  assert.deepEqual(languages.map((l) => [l.sheets.IDB_MINI_PANEL, l.sheets.IDB_LARGE_PANEL, l.sheets.IDB_MINI_TILES]), [
    ['mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
    ['mini_panel_en.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
    ['mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
    ['mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
  ]);
});

test('blocks the page could not switch between are refused', () => {
  const ja = block('LANG_JAPANESE', 'Ja', 'ja', FIRST);
  const en = block('LANG_ENGLISH', 'En', 'en');
  const cases = [
    { why: 'a menu with another item', rc: ja + en.replace('MENUITEM "&En", ID_GAME_NEW', '$&\nMENUITEM "&X", ID_GAME_NEW'),
      says: /menu of LANG_ENGLISH differs/ },
    { why: 'a block without its code', rc: ja + en.replace(/IDS_LANGUAGE_CODE.*\n/, ''),
      says: /LANG_ENGLISH lacks IDS_LANGUAGE_CODE/ },
    { why: 'a block without its name', rc: ja + en.replace(/IDS_LANGUAGE_NAME.*\n/, ''),
      says: /LANG_ENGLISH lacks IDS_LANGUAGE_CODE or IDS_LANGUAGE_NAME/ },
    { why: 'a language the page cannot place', rc: ja + block('LANG_KLINGON', 'Kl', 'tlh'),
      says: /no primary language for LANG_KLINGON/ },
    { why: 'a code twice', rc: ja + block('LANG_GERMAN', 'De', 'ja'), says: /a language twice/ },
    { why: 'no Options popup', rc: ja.replace('ID_OPTION_GRAVITY', 'ID_GAME_NEW') + en.replace('ID_OPTION_GRAVITY', 'ID_GAME_NEW'),
      says: /no popup with the command 2/ },
    { why: 'more languages than commands', rc: ja + en + block('LANG_GERMAN', 'De', 'de'),
      ids: { ...IDS, ID_OPTION_LANGUAGE_ROOM: 2 }, says: /3 languages, room for 2/ },
    { why: 'no panels anywhere', rc: block('LANG_JAPANESE', 'Ja', 'ja', TILES) + en,
      says: /no bitmap IDB_MINI_PANEL/ },
    { why: 'a block without a name dialog', rc: ja + en.replace(/IDD_NAME_ENTRY[\s\S]*$/, ''),
      says: /no dialog IDD_NAME_ENTRY/ },
  ];
  for (const c of cases) assert.throws(() => parseLanguages(c.rc, c.ids ?? IDS), c.says, c.why);
});

test('the program\'s own script: Japanese first, then English with its own panels', () => {
  const ids = { ...readDefines(readFileSync(join(ROOT, 'game/command_ids.h'), 'utf8')),
    ...readDefines(readFileSync(join(ROOT, 'res/resource.h'), 'utf8')), IDOK: 1, IDCANCEL: 2 };
  const languages = parseLanguages(readFileSync(join(ROOT, 'res/pailoom.rc'), 'utf8'), ids);
  assert.deepEqual(languages.map((l) => [l.code, l.command, l.sheets.IDB_MINI_PANEL, l.sheets.IDB_LARGE_PANEL,
    l.sheets.IDB_MINI_TILES, l.dialog.prompt]), [
    ['ja', ids.ID_OPTION_LANGUAGE_FIRST, 'mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp', '名前を入力してください'],
    ['en', ids.ID_OPTION_LANGUAGE_FIRST + 1, 'mini_panel_en.bmp', 'large_panel_en.bmp', 'mini_tiles.bmp', 'Enter your name'],
  ]);
});

test('the early script gets every language\'s panel suffix from the catalogue', async () => {
  const { panelSuffixes } = await import('../../web/build/build_page.mjs');
  const sheets = (s) => [`res/mini_panel${s}.bmp`, 'res/mini_tiles.bmp', `res/large_panel${s}.bmp`, 'res/large_tiles.bmp'];
  assert.deepEqual(panelSuffixes({ ja: { sheets: sheets('') }, en: { sheets: sheets('_en') }, de: { sheets: sheets('_de') } }),
    { ja: '', en: '_en', de: '_de' });
  // The early script names both sizes by one suffix: a block whose two panels differ in it cannot be asked for early.
  const odd = { sheets: ['res/mini_panel_de.bmp', 'res/mini_tiles.bmp', 'res/large_panel.bmp', 'res/large_tiles.bmp'] };
  assert.throws(() => panelSuffixes({ de: odd }), /large panel of de/);
});
