// A language added as the README says, one block of the resource script and
// its two panel sheets, needs nothing else: a site built from a script with a
// German block (the English one under another code, name and sheets, as the
// Wine test of the language list makes it) serves every sheet its catalogue
// names, and a browser in German starts with the German panels.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { parseLanguages, readDefines } from '../../web/build/page_resources.mjs';
import { ROOT, Suite, withPlayer } from './harness.mjs';

const run = promisify(execFile);
// The tree of its own: the built site stays the two-language one.
const TREE = join(ROOT, 'build/web-three-languages');
const RES = join(TREE, 'res');

/* The committed resources with a German block more, whose sheets are the
   English ones with their last byte changed: the site must serve them, not
   another block's. */
function writeResources() {
  rmSync(RES, { recursive: true, force: true });
  mkdirSync(TREE, { recursive: true });
  cpSync(join(ROOT, 'res'), RES, { recursive: true });
  const script = readFileSync(join(RES, 'pailoom.rc'), 'utf8');
  const german = script.slice(script.indexOf('LANGUAGE LANG_ENGLISH'))
    .replace('LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US', 'LANGUAGE LANG_GERMAN, SUBLANG_GERMAN')
    .replace('IDS_LANGUAGE_CODE "en"', 'IDS_LANGUAGE_CODE "de"')
    .replace('IDS_LANGUAGE_NAME "English"', 'IDS_LANGUAGE_NAME "Deutsch"')
    .replace('POPUP "&File"', 'POPUP "&Datei"')
    .replaceAll('_en.bmp"', '_de.bmp"');
  assert.match(german, /mini_panel_de\.bmp/);
  writeFileSync(join(RES, 'pailoom.rc'), `${script}\n${german}`);
  for (const sheet of ['mini_panel', 'large_panel']) {
    const bytes = readFileSync(join(RES, `${sheet}_en.bmp`));
    bytes[bytes.length - 1] ^= 0xff;
    writeFileSync(join(RES, `${sheet}_de.bmp`), bytes);
  }
}

/* The sheet files every block of the script names, by language code. */
function sheetsByCode() {
  const ids = { ...readDefines(readFileSync(join(ROOT, 'game/command_ids.h'), 'utf8')),
    ...readDefines(readFileSync(join(RES, 'resource.h'), 'utf8')), IDOK: 1, IDCANCEL: 2 };
  const languages = parseLanguages(readFileSync(join(RES, 'pailoom.rc'), 'utf8'), ids);
  return Object.fromEntries(languages.map((l) => [l.code, Object.values(l.sheets)]));
}

function get(port, path) {
  return new Promise((done, fail) => {
    request({ host: '127.0.0.1', port, path }, (response) => {
      const parts = [];
      response.on('data', (d) => parts.push(d));
      response.on('end', () => done({ status: response.statusCode, body: Buffer.concat(parts) }));
    }).on('error', fail).end();
  });
}

const german = new Suite(join(TREE, 'site'), { language: 'de-DE' });
before(async () => {
  writeResources();
  const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
  await run('cmake', ['--preset', 'web', '-B', TREE, `-DPAILOOM_RES_DIR=${RES}`], { cwd: ROOT, env });
  await run('cmake', ['--build', TREE, '-j', '4'], { cwd: ROOT, env, maxBuffer: 64 << 20 });
  await german.open();
});
after(() => german.close());

test('a site built with a third block serves every sheet of every block', async () => {
  const sheets = sheetsByCode();
  assert.deepEqual(Object.keys(sheets), ['ja', 'en', 'de']);
  assert.deepEqual(sheets.de.filter((f) => f.includes('_panel')).sort(), ['large_panel_de.bmp', 'mini_panel_de.bmp']);
  for (const [code, files] of Object.entries(sheets)) {
    for (const file of files) {
      const sent = await get(german.port, `/res/${file}`);
      assert.equal(sent.status, 200, `${code}: res/${file}`);
      assert.deepEqual(sent.body, readFileSync(join(RES, file)), `${code}: res/${file} as in the resources`);
    }
  }
});

test('a browser in German starts with the German panels, and every load is answered', async (t) => {
  await withPlayer(german, t, {}, async (p) => {
    assert.equal(await p.page.evaluate(() => document.documentElement.lang), 'de');
    const loads = await p.sheetLoads('large_');
    assert.deepEqual(loads.filter((l) => l.file.includes('_panel')).map((l) => l.file).sort(),
      ['large_panel_de.bmp', 'mini_panel_de.bmp']);
    assert.deepEqual(p.errors, []);
  });
});
