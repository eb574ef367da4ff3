// Writes the page's resources module from the program's own resource script:
// the command ids, the string table, the menu tree and the name dialog's
// texts, so the page holds no copy of any text or id. Run by the build.
// Usage: node web/page_resources.mjs RC RESOURCE_H COMMAND_IDS_H OUT_JS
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

/* The statements of the first LANGUAGE section (the Japanese one) of a
   resource script: the string table, the menu named `menuName`, the dialog
   named `dialogName`. Throws when one is missing: the page cannot be built
   without them. */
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

export function parseResources(rc, ids, { menuName = 'IDR_MAINMENU', dialogName = 'IDD_NAME_ENTRY' } = {}) {
  const sections = rc.split(/^LANGUAGE\b.*$/m);
  if (sections.length < 2) throw new Error('no LANGUAGE statement');
  const lines = sections[1].split('\n').map((l) => l.replace(/\/\/.*$/, '').trim());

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
  return { strings, menu, dialog };
}

function moduleText({ commands, stringIds, strings, menu, dialog }) {
  const json = (v) => JSON.stringify(v, null, 2);
  return `// Generated at build time by web/page_resources.mjs from res/pailoom.rc,
// res/resource.h and game/command_ids.h. Edit those, not this file.

/* The menu command ids, by their names in game/command_ids.h. */
export const Command = Object.freeze(${json(commands)});

/* The string table, by id name. */
export const Text = Object.freeze(${json(strings)});

/* The string ids of res/resource.h, by name: the module names boxes by id. */
export const StringId = Object.freeze(${json(stringIds)});

/* The menu tree: titles and items with their & access keys; null is a separator. */
export const MENU = Object.freeze(${json(menu)});

/* The name dialog: caption, prompt and its two buttons. */
export const NAME_DIALOG = Object.freeze(${json(dialog)});
`;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [rcPath, resourcePath, commandPath, out] = process.argv.slice(2);
  if (!out) {
    console.error('usage: node web/page_resources.mjs RC RESOURCE_H COMMAND_IDS_H OUT_JS');
    process.exit(2);
  }
  const commands = readDefines(readFileSync(commandPath, 'utf8'));
  const ids = { ...commands, ...readDefines(readFileSync(resourcePath, 'utf8')), IDOK: 1, IDCANCEL: 2 };
  const parsed = parseResources(readFileSync(rcPath, 'utf8'), ids);
  parsed.menu = menuWithout(parsed.menu, PAGE_LACKS.map((name) => ids[name]));
  const stringIds = Object.fromEntries(Object.entries(readDefines(readFileSync(resourcePath, 'utf8')))
    .filter(([name]) => name.startsWith('IDS_')));
  writeFileSync(out, moduleText({ commands, stringIds, ...parsed }));
}
