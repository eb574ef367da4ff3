// index.html's early script as the build writes it, run alone (in node,
// with a browser's few objects faked): the page's one language rule, and
// the size it guesses from the record, read where the module writes it.
// And the names the page's modules read from the generated layout: a field
// or an enumerator renamed in C++ leaves none of them unknown.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import vm from 'node:vm';
import { earlyValues, page } from '../../web/build/build_page.mjs';
import { ID, ROOT, SITE, recordBytes } from './harness.mjs';

const STAGE = join(SITE, '../page');
const built = readFileSync(join(SITE, 'index.html'), 'utf8');
const layout = await import(pathToFileURL(join(STAGE, 'module_layout.js')).href);
const resources = await import(pathToFileURL(join(STAGE, 'resources.js')).href);

/* Runs the first inline script of `html`: { lang, fetched, fromFile }. */
function runEarly(html, { kept = null, tags = [], language = tags[0], record = null, storage = true } = {}) {
  const script = html.match(/<script>([\s\S]*?)<\/script>/)[1];
  const store = { 'Pailoom.language': kept, [layout.RECORD_KEY]: record && record.toString('base64') };
  const fetched = [];
  const self = {};
  const context = {
    self,
    localStorage: {
      getItem: (key) => {
        if (!storage) throw new Error('no storage');
        return store[key] ?? null;
      },
    },
    navigator: { languages: tags, language },
    document: { documentElement: {} },
    location: { protocol: 'http:' },
    atob: (text) => Buffer.from(text, 'base64').toString('latin1'),
    fetch: (file) => {
      fetched.push(file);
      return new Promise(() => {});
    },
    Map, DataView, Uint8Array, Object, String, Error,
  };
  vm.runInNewContext(script, context);
  return { lang: context.document.documentElement.lang, fetched, fromFile: self.pailoomFromFile };
}

test('the early script decides the language: kept, else the first subtag of the browser\'s, else English', () => {
  const cases = [
    [{ tags: ['ja'] }, 'ja'], [{ tags: ['ja-JP'] }, 'ja'], [{ tags: ['JA-jp'] }, 'ja'], [{ tags: ['ja_JP'] }, 'ja'],
    [{ tags: ['en-US', 'ja'] }, 'en'], [{ tags: ['de-DE', 'ja'] }, 'en'], [{ tags: ['jav'] }, 'en'],
    [{ tags: ['j'] }, 'en'], [{ tags: [''] }, 'en'], [{ tags: ['-ja'] }, 'en'], [{ tags: ['zh-Hans-CN'] }, 'en'],
    [{ tags: [], language: 'ja-JP' }, 'ja'], [{ tags: ['ja'], kept: 'en' }, 'en'], [{ tags: ['en'], kept: 'ja' }, 'ja'],
    [{ tags: ['ja'], kept: 'EN' }, 'ja'], [{ tags: ['ja'], kept: 'xx' }, 'ja'], [{ tags: ['ja'], kept: 'en', storage: false }, 'ja'],
  ];
  for (const [given, expected] of cases) {
    const { lang, fetched, fromFile } = runEarly(built, given);
    assert.equal(lang, expected, JSON.stringify(given));
    assert.ok(fetched.includes(resources.CATALOGUE[expected].sheets[0]), `${JSON.stringify(given)}: its panel fetched`);
    assert.match(fromFile, expected === 'ja' ? /^ページをファイルから/ : /^The page does not run opened from a file/);
  }
});

test('with a third block the same rule finds it by its first subtag', async () => {
  const source = readFileSync(join(ROOT, 'web/page/index.html'), 'utf8');
  const early = await earlyValues(join(ROOT, 'web/page'), [STAGE]);
  const three = page(source, join(ROOT, 'web/page/pailoom.css'), {
    ...early, panels: { ...early.panels, de: '_de' }, fromFile: { ...early.fromFile, de: early.fromFile.en },
  });
  for (const [tags, expected] of [[['DE-at'], 'de'], [['de'], 'de'], [['fr-FR'], 'en'], [['ja-JP'], 'ja']]) {
    const { lang, fetched } = runEarly(three, { tags });
    assert.equal(lang, expected, tags[0]);
    const panel = `res/mini_panel${expected === 'ja' ? '' : `_${expected}`}.bmp`;
    assert.deepEqual(fetched.filter((f) => f.endsWith('.bmp')), [panel, 'res/mini_tiles.bmp'], tags[0]);
  }
});

test('the early script guesses the size from the record\'s size word, as the module writes it', () => {
  const cases = [
    [null, 'mini'],
    [recordBytes(), 'mini'],
    [recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, ID.LARGE] }), 'large'],
    [recordBytes({ options: [ID.EASY, ID.SOUND_OFF, ID.LARGE] }), 'large'],
    [recordBytes({ options: [ID.LARGE, ID.LARGE, ID.MINI] }), 'mini'],
    [recordBytes({ options: [ID.NORMAL, ID.SOUND_ON, ID.LARGE] }).subarray(0, layout.Record.BYTES - 1), 'mini'],
  ];
  assert.equal(resources.Command.ID_OPTION_LARGE, ID.LARGE);
  for (const [record, size] of cases) {
    const { fetched } = runEarly(built, { tags: ['ja'], record });
    assert.deepEqual(fetched.filter((f) => f.endsWith('.bmp')), [`res/${size}_panel.bmp`, `res/${size}_tiles.bmp`],
      `${record?.length ?? 'no'} record bytes`);
  }
});

test('every name the page reads from the generated modules is defined there', () => {
  const known = { ...layout, Field: layout.Frame, Command: resources.Command };
  const dir = join(ROOT, 'web/page');
  const unknown = [];
  for (const file of readdirSync(dir).filter((f) => f.endsWith('.js'))) {
    const text = readFileSync(join(dir, file), 'utf8');
    for (const [, object, name] of text.matchAll(/\b(Field|Frame|Question|Reply|Verdict|Cue|Ask|Record|RecordAnswer|Sheet|Command)\.([A-Z][A-Z0-9_]*)\b/g))
      if (!(name in known[object])) unknown.push(`${file}: ${object}.${name}`);
  }
  assert.deepEqual(unknown, []);
  const words = Object.entries(layout.Frame).filter(([name]) => name !== 'BYTES').map(([, place]) => place);
  assert.deepEqual(words.sort((a, b) => a - b), [...words.keys()], 'the frame\'s words, each named once');
  assert.equal(layout.Frame.BYTES, words.length * 4);
  // The catalogue lists each language's sheet files in the module's order.
  for (const [code, { sheets }] of Object.entries(resources.CATALOGUE)) {
    for (const [name, place] of Object.entries(layout.Sheet))
      assert.ok(sheets[place].startsWith(`res/${name.toLowerCase()}`), `${code}: ${name} is ${sheets[place]}`);
  }
});
