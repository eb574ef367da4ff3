// The page's catalogue from the resource script: every LANGUAGE block, with
// its command and its sheets; a block more is a language more; blocks that
// would give the page different menus are refused at build time.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { parseLanguages, readDefines } from '../../web/page_resources.mjs';
import { ROOT } from './harness.mjs';

const IDS = { ID_GAME_NEW: 1, ID_OPTION_LANGUAGE_JAPANESE: 2, ID_OPTION_LANGUAGE_ENGLISH: 3,
  ID_OPTION_LANGUAGE_FRENCH: 4, IDOK: 5, IDCANCEL: 6, IDS_TITLE: 7 };

/* One LANGUAGE block: its strings, a menu of New game and the languages
   `offered`, the name dialog, and `extra` statements. */
function block(name, word, offered, extra = '') {
  const items = offered.map((l) => `        MENUITEM "${l}", ID_OPTION_LANGUAGE_${l}`).join('\n');
  return `LANGUAGE ${name}, SUBLANG_DEFAULT
${extra}
STRINGTABLE
BEGIN
    IDS_TITLE "${word}"
END
IDR_MAINMENU MENU
BEGIN
    POPUP "&${word}"
    BEGIN
        MENUITEM "&${word}", ID_GAME_NEW
        MENUITEM SEPARATOR
${items}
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

test('every block is a language: its code, command, texts and sheets; a third needs only its block', () => {
  const all = ['JAPANESE', 'ENGLISH', 'FRENCH'];
  const rc = block('LANG_JAPANESE', 'Ja', all, FIRST)
    + block('LANG_ENGLISH', 'En', all, 'IDB_MINI_PANEL BITMAP "mini_panel_en.bmp"')
    + block('LANG_FRENCH', 'Fr', all);
  const languages = parseLanguages(rc, IDS);
  assert.deepEqual(languages.map((l) => [l.code, l.command, l.strings.IDS_TITLE, l.menu[0].text, l.dialog]), [
    ['ja', 2, 'Ja', '&Ja', { caption: 'Ja?', prompt: 'Ja:', ok: 'OK', cancel: 'Ja!' }],
    ['en', 3, 'En', '&En', { caption: 'En?', prompt: 'En:', ok: 'OK', cancel: 'En!' }],
    ['fr', 4, 'Fr', '&Fr', { caption: 'Fr?', prompt: 'Fr:', ok: 'OK', cancel: 'Fr!' }],
  ]);
  // A sheet a block lacks is the first block's: English brings one panel, French none.
  assert.deepEqual(languages.map((l) => [l.sheets.IDB_MINI_PANEL, l.sheets.IDB_LARGE_PANEL, l.sheets.IDB_MINI_TILES]), [
    ['mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
    ['mini_panel_en.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
    ['mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp'],
  ]);
});

test('blocks the page could not switch between are refused', () => {
  const two = ['JAPANESE', 'ENGLISH'];
  const cases = [
    { why: 'a menu with another item', rc: block('LANG_JAPANESE', 'Ja', two, FIRST)
      + block('LANG_ENGLISH', 'En', two).replace('MENUITEM SEPARATOR', 'MENUITEM "&X", ID_GAME_NEW'),
    says: /menu of LANG_ENGLISH differs/ },
    { why: 'a menu without a language', rc: block('LANG_JAPANESE', 'Ja', two, FIRST)
      + block('LANG_ENGLISH', 'En', ['ENGLISH']), says: /differs|does not offer/ },
    { why: 'a block without its command', rc: block('LANG_JAPANESE', 'Ja', two, FIRST)
      + block('LANG_GERMAN', 'De', two), says: /no command ID_OPTION_LANGUAGE_GERMAN/ },
    { why: 'a language twice', rc: block('LANG_JAPANESE', 'Ja', two, FIRST) + block('LANG_JAPANESE', 'Jb', two),
      says: /a language twice/ },
    { why: 'no panels anywhere', rc: block('LANG_JAPANESE', 'Ja', two, TILES) + block('LANG_ENGLISH', 'En', two),
      says: /no bitmap IDB_MINI_PANEL/ },
    { why: 'a block without a name dialog', rc: block('LANG_JAPANESE', 'Ja', two, FIRST)
      + block('LANG_ENGLISH', 'En', two).replace(/IDD_NAME_ENTRY[\s\S]*$/, ''), says: /no dialog IDD_NAME_ENTRY/ },
  ];
  for (const c of cases) assert.throws(() => parseLanguages(c.rc, IDS), c.says, c.why);
});

test('the program\'s own script: Japanese first, then English with its own panels', () => {
  const ids = { ...readDefines(readFileSync(join(ROOT, 'game/command_ids.h'), 'utf8')),
    ...readDefines(readFileSync(join(ROOT, 'res/resource.h'), 'utf8')), IDOK: 1, IDCANCEL: 2 };
  const languages = parseLanguages(readFileSync(join(ROOT, 'res/pailoom.rc'), 'utf8'), ids);
  assert.deepEqual(languages.map((l) => [l.code, l.command, l.sheets.IDB_MINI_PANEL, l.sheets.IDB_LARGE_PANEL,
    l.sheets.IDB_MINI_TILES, l.dialog.prompt]), [
    ['ja', ids.ID_OPTION_LANGUAGE_JAPANESE, 'mini_panel.bmp', 'large_panel.bmp', 'mini_tiles.bmp', '名前を入力してください'],
    ['en', ids.ID_OPTION_LANGUAGE_ENGLISH, 'mini_panel_en.bmp', 'large_panel_en.bmp', 'mini_tiles.bmp', 'Enter your name'],
  ]);
});
