// Writes the page's resources module from the program's own resource script:
// the command ids and, for every LANGUAGE block, the string table, the menu
// tree, the name dialog's texts and the panel sheets, so the page holds no
// copy of any text or id. Run by the build.
// Usage: node web/build/page_resources.mjs RC RESOURCE_H COMMAND_IDS_H OUT_JS
import { readFileSync, writeFileSync } from 'node:fs';

/* The #define NAME NUMBER lines of a header. */
export function readDefines(text) {
  const ids = {};
  for (const m of text.matchAll(/^#define\s+(ID\w*)\s+(-?\d+)\s*$/gm)) ids[m[1]] = Number(m[2]);
  return ids;
}

/* A quoted resource string: "" is a quote, \n and \t are escapes. */
function unquote(quoted) {
  return quoted.slice(1, -1).replace(/""/g, '"').replace(/\\([nt\\])/g, (_, c) => ({ n: '\n', t: '\t', '\\': '\\' })[c]);
}

const QUOTED = '"(?:[^"]|"")*"';

/* The program's commands the page does not offer (by their names in
   game/command_ids.h): none now, the solver's two included. */
export const PAGE_LACKS = Object.freeze([]);

/* The menu without the commands named in `lacking`, and without a separator
   that would then lead, end or double one. */
export function menuWithout(menu, lacking) {
  return menu.map(({ text, items }) => {
    const kept = items.filter((item) => item === null || !lacking.includes(item.id));
    const tidy = kept.filter((item, i) => item !== null || (i > 0 && i < kept.length - 1 && kept[i - 1] !== null));
    return { text, items: tidy };
  });
}

/* The Windows primary language number of each language a LANGUAGE statement
   may name: the Windows program orders its blocks by LANGID, and the page
   must list them alike. */
export const PRIMARY_LANGUAGES = Object.freeze({
  LANG_JAPANESE: 0x11, LANG_ENGLISH: 0x09, LANG_FRENCH: 0x0c, LANG_GERMAN: 0x07, LANG_SPANISH: 0x0a,
  LANG_ITALIAN: 0x10, LANG_PORTUGUESE: 0x16, LANG_DUTCH: 0x13, LANG_CHINESE: 0x04, LANG_KOREAN: 0x12,
  LANG_RUSSIAN: 0x19, LANG_POLISH: 0x15, LANG_SWEDISH: 0x1d, LANG_FINNISH: 0x0b, LANG_CZECH: 0x05,
});

/* The order of the languages, as the Windows program lists them: Japanese,
   English, then the rest by primary language (blocks of one primary
   language in the script's order). */
function rank(language) {
  if (language.name === 'LANG_JAPANESE') return -2;
  if (language.name === 'LANG_ENGLISH') return -1;
  return PRIMARY_LANGUAGES[language.name];
}

/* The bitmaps the page draws with, by their resource names. */
const SHEETS = Object.freeze(['IDB_MINI_PANEL', 'IDB_MINI_TILES', 'IDB_LARGE_PANEL', 'IDB_LARGE_TILES']);

/* Every LANGUAGE block of a resource script, in the Windows program's order
   (Japanese, English, then by primary language), as { name, code, command,
   strings, menu, dialog, sheets }: `name` the LANG_ constant, `code` its
   IDS_LANGUAGE_CODE, `command` ID_OPTION_LANGUAGE_FIRST plus its place, which
   chooses it; the menu's Options popup (the one holding `optionsId`) ends,
   as the Windows program makes it, in a separator and one item per language
   in its own name (IDS_LANGUAGE_NAME); `sheets` its bitmaps by resource name,
   each one the block lacks taken from the first block (the panel labels are
   a language's own, the tiles everyone's). Throws when a block lacks a piece
   the page needs, or when its menu's ids or shape differ from the first's:
   the page cannot be built without them. */
export function parseLanguages(rc, ids, options = {}) {
  const { optionsId = ids.ID_OPTION_GRAVITY } = options;
  const blocks = [...rc.matchAll(/^LANGUAGE\s+(\w+)\s*,\s*(\w+)[^\n]*$/gm)];
  if (blocks.length === 0) throw new Error('no LANGUAGE statement');
  if (!('ID_OPTION_LANGUAGE_FIRST' in ids)) throw new Error('no command ID_OPTION_LANGUAGE_FIRST');
  const parsed = blocks.map((m, i) => {
    const name = m[1];
    if (!(name in PRIMARY_LANGUAGES)) throw new Error(`no primary language for ${name}: add it to PRIMARY_LANGUAGES`);
    const text = rc.slice(m.index + m[0].length, blocks[i + 1]?.index ?? rc.length);
    const resources = parseResources(text, ids, options);
    const code = resources.strings.IDS_LANGUAGE_CODE, own = resources.strings.IDS_LANGUAGE_NAME;
    if (!code || !own) throw new Error(`${name} lacks IDS_LANGUAGE_CODE or IDS_LANGUAGE_NAME`);
    return { name, code, own, ...resources };
  });
  const sorted = parsed.map((l, i) => [l, i]).sort(([a, i], [b, j]) => rank(a) - rank(b) || i - j).map(([l]) => l);
  const room = ids.ID_OPTION_LANGUAGE_ROOM ?? Infinity;
  if (sorted.length > room) throw new Error(`${sorted.length} languages, room for ${room}`);
  const languages = sorted.map(({ own, ...l }, i) => ({ ...l, command: ids.ID_OPTION_LANGUAGE_FIRST + i }));
  const codes = languages.map((l) => l.code);
  if (new Set(codes).size !== codes.length) throw new Error(`a language twice: ${codes.join(', ')}`);
  const shape = (menu) => JSON.stringify(menu.map((m) => m.items.map((item) => item && item.id)));
  const items = [null, ...sorted.map((l, i) => ({ text: l.own, id: ids.ID_OPTION_LANGUAGE_FIRST + i }))];
  for (const language of languages) {
    if (shape(language.menu) !== shape(languages[0].menu))
      throw new Error(`the menu of ${language.name} differs from that of ${languages[0].name}`);
  }
  for (const language of languages) {
    const optionsMenu = language.menu.find((m) => m.items.some((item) => item?.id === optionsId));
    if (!optionsMenu) throw new Error(`the menu of ${language.name} has no popup with the command ${optionsId}`);
    optionsMenu.items.push(...items);
    for (const sheet of SHEETS) {
      language.sheets[sheet] ??= languages[0].sheets[sheet];
      if (!language.sheets[sheet]) throw new Error(`no bitmap ${sheet}`);
    }
  }
  return languages;
}

/* The statements of one LANGUAGE block's text: the string table, the menu
   named `menuName`, the dialog named `dialogName`, the bitmaps. Throws when
   one of the first three is missing. */
export function parseResources(text, ids, { menuName = 'IDR_MAINMENU', dialogName = 'IDD_NAME_ENTRY' } = {}) {
  const lines = text.split('\n').map((l) => l.replace(/\/\/.*$/, '').trim());

  const idOf = (name) => {
    if (/^-?\d+$/.test(name)) return Number(name);
    if (!(name in ids)) throw new Error(`unknown id ${name}`);
    return ids[name];
  };
  const blockAfter = (start) => {
    let i = start + 1;
    while (i < lines.length && lines[i] !== 'BEGIN') i++;
    const body = [];
    let depth = 0;
    for (i++; i < lines.length; i++) {
      if (lines[i] === 'BEGIN') depth++;
      else if (lines[i] === 'END') {
        if (depth === 0) return body;
        depth--;
      }
      body.push(lines[i]);
    }
    throw new Error(`unterminated block at line ${start + 1}`);
  };

  const strings = {};
  const tableAt = lines.findIndex((l) => l === 'STRINGTABLE');
  if (tableAt < 0) throw new Error('no STRINGTABLE');
  for (const line of blockAfter(tableAt)) {
    const m = line.match(new RegExp(`^(\\w+)\\s*,?\\s*(${QUOTED})$`));
    if (m) strings[m[1]] = unquote(m[2]);
  }

  const menuAt = lines.findIndex((l) => new RegExp(`^${menuName}\\s+MENU\\b`).test(l));
  if (menuAt < 0) throw new Error(`no menu ${menuName}`);
  const menu = [];
  for (const line of blockAfter(menuAt)) {
    let m;
    if ((m = line.match(new RegExp(`^POPUP\\s+(${QUOTED})`)))) menu.push({ text: unquote(m[1]), items: [] });
    else if (/^MENUITEM\s+SEPARATOR$/.test(line)) menu.at(-1).items.push(null);
    else if ((m = line.match(new RegExp(`^MENUITEM\\s+(${QUOTED})\\s*,\\s*(\\w+)`))))
      menu.at(-1).items.push({ text: unquote(m[1]), id: idOf(m[2]) });
  }
  if (menu.length === 0) throw new Error(`menu ${menuName} is empty`);

  const dialogAt = lines.findIndex((l) => new RegExp(`^${dialogName}\\s+DIALOG(EX)?\\b`).test(l));
  if (dialogAt < 0) throw new Error(`no dialog ${dialogName}`);
  let caption = null;
  for (let i = dialogAt + 1; i < lines.length && lines[i] !== 'BEGIN'; i++) {
    const m = lines[i].match(new RegExp(`^CAPTION\\s+(${QUOTED})`));
    if (m) caption = unquote(m[1]);
  }
  const controls = [];
  for (const line of blockAfter(dialogAt)) {
    const m = line.match(new RegExp(`^(\\w+)\\s+(${QUOTED})\\s*,\\s*(-?\\w+)`));
    if (m) controls.push({ kind: m[1], text: unquote(m[2]), id: m[3] });
  }
  const control = (test, what) => {
    const found = controls.find(test);
    if (!found) throw new Error(`dialog ${dialogName} has no ${what}`);
    return found.text;
  };
  const dialog = {
    caption,
    prompt: control((c) => c.kind === 'LTEXT', 'LTEXT'),
    ok: control((c) => c.id === 'IDOK', 'IDOK button'),
    cancel: control((c) => c.id === 'IDCANCEL', 'IDCANCEL button'),
  };
  const sheets = {};
  for (const line of lines) {
    const m = line.match(new RegExp(`^(\\w+)\\s+BITMAP\\s+(${QUOTED})$`));
    if (m) sheets[m[1]] = unquote(m[2]);
  }
  return { strings, menu, dialog, sheets };
}

function moduleText({ commands, stringIds, languages }) {
  const json = (v) => JSON.stringify(v, null, 2);
  const fallback = (languages.find((l) => l.name === 'LANG_ENGLISH') ?? languages[0]).code;
  const catalogue = Object.fromEntries(languages.map(({ code, command, strings, menu, dialog, sheets }) =>
    [code, { command, strings, menu, dialog, sheets: SHEETS.map((name) => `res/${sheets[name]}`) }]));
  return `// Generated at build time by web/build/page_resources.mjs from res/pailoom.rc,
// res/resource.h and game/command_ids.h. Edit those, not this file.

/* The menu command ids, by their names in game/command_ids.h. */
export const Command = Object.freeze(${json(commands)});

/* Every language of the resource script by its code, in the script's order:
   command, the menu command that chooses it; strings, the string table by id
   name; menu, the menu tree (titles and items with their & access keys, null
   a separator); dialog, the name dialog's caption, prompt and two buttons;
   sheets, the files of the mini panel, mini tiles, large panel and large
   tiles. Every menu has the same ids in the same places. */
export const CATALOGUE = Object.freeze(${json(catalogue)});

/* The language spoken where no choice is kept and the browser's is none of
   these: the English block, else the first (as the Windows program falls
   back, session/language.h). */
export const FALLBACK = ${JSON.stringify(fallback)};

/* The string ids of res/resource.h, by name: the module names boxes by id. */
export const StringId = Object.freeze(${json(stringIds)});
`;
}

/* Every sheet file the languages name, once each, in their order: the
   site's bitmaps. */
export function sheetFiles(languages) {
  return [...new Set(languages.flatMap((l) => SHEETS.map((name) => l.sheets[name])))];
}

if (import.meta.url === `file://${process.argv[1]}`) {
  // With --sheets, the build's configure step asks only for the sheet files,
  // one a line, in place of writing the module.
  const listing = process.argv[2] === '--sheets';
  const [rcPath, resourcePath, commandPath, out] = process.argv.slice(listing ? 3 : 2);
  if (!(listing ? commandPath : out)) {
    console.error('usage: node web/build/page_resources.mjs [--sheets] RC RESOURCE_H COMMAND_IDS_H [OUT_JS]');
    process.exit(2);
  }
  const commands = readDefines(readFileSync(commandPath, 'utf8'));
  const ids = { ...commands, ...readDefines(readFileSync(resourcePath, 'utf8')), IDOK: 1, IDCANCEL: 2 };
  const languages = parseLanguages(readFileSync(rcPath, 'utf8'), ids);
  if (listing) {
    process.stdout.write(sheetFiles(languages).map((f) => `${f}\n`).join(''));
    process.exit(0);
  }
  const lacking = PAGE_LACKS.map((name) => ids[name]);
  for (const language of languages) language.menu = menuWithout(language.menu, lacking);
  const stringIds = Object.fromEntries(Object.entries(readDefines(readFileSync(resourcePath, 'utf8')))
    .filter(([name]) => name.startsWith('IDS_')));
  writeFileSync(out, moduleText({ commands, stringIds, languages }));
}
