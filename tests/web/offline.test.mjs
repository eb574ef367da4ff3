// The site kept by its service worker: every built file in one cache, a
// second visit that plays with the server gone, and a new build that takes
// the old one's place at the next visit.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ROOT, SITE, Suite, withPlayer } from './harness.mjs';
import { afterMove, pairs } from './solver.mjs';
import { siteFiles, stamp } from '../../web/stamp_worker.mjs';

// A copy of the built site, so a test can build it anew.
const copy = mkdtempSync(join(tmpdir(), 'pailoom-site-'));
cpSync(SITE, copy, { recursive: true });
const suite = new Suite(copy);
before(() => suite.open());
after(async () => {
  await suite.close();
  rmSync(copy, { recursive: true, force: true });
});

/* Waits until the page is in the hands of a worker whose cache is the only
   one of the site's and holds `files`; gives that cache's name. */
async function kept(p, files) {
  const wanted = files.map((f) => new URL(f, p.page.url()).href).sort();
  const handle = await p.page.waitForFunction(async (wanted) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('pailoom '));
    if (names.length !== 1) return false;
    const held = (await (await caches.open(names[0])).keys()).map((r) => r.url).sort();
    return JSON.stringify(held) === JSON.stringify(wanted) && names[0];
  }, { timeout: 15000, polling: 100 }, wanted);
  return handle.jsonValue();
}

/* Removes the first pair the bot finds and checks the board the page shows. */
async function playOnePair(p) {
  const start = await p.read();
  const [a, b] = pairs(start.cells)[0];
  await p.clickCell(a.c, a.r);
  await p.settle(await p.clickCell(b.c, b.r));
  assert.deepEqual((await p.read()).cells, afterMove(start.cells, [a, b], false), 'the pair is removed');
}

test('every file of the site is kept, and a second visit plays with the network off', async (t) => {
  await withPlayer(suite, t, {}, async (first) => {
    await kept(first, siteFiles(copy));
    await suite.network(false);
    try {
      await withPlayer(suite, t, { context: first.context }, async (p) => {
        await playOnePair(p);
        // The sounds come from the cache too, whenever the page asks.
        const sounds = await p.page.evaluate(() => Promise.all(['loop.wav', 'game_over.wav', 'clear.wav']
          .map((f) => fetch('res/' + f).then((r) => r.status))));
        assert.deepEqual(sounds, [200, 200, 200]);
        assert.deepEqual(p.errors, []);
      });
    } finally {
      await suite.network(true);
    }
  });
});

test('a new build replaces the old files at the next visit', async (t) => {
  await withPlayer(suite, t, {}, async (first) => {
    const old = await kept(first, siteFiles(copy));
    // The next build: a changed page, a new file, a new worker.
    const page = join(copy, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('</head>', '<meta name="pailoom-build" content="next">\n</head>'));
    writeFileSync(join(copy, 'res', 'added.txt'), 'a file the old build did not have\n');
    stamp(join(ROOT, 'web/page/sw.js'), copy);

    await withPlayer(suite, t, { context: first.context }, async (p) => {
      const build = () => p.page.evaluate(() => document.querySelector('meta[name="pailoom-build"]')?.content ?? null);
      assert.equal(await build(), null, 'this visit still shows the kept build');
      const next = await kept(p, siteFiles(copy));
      assert.notEqual(next, old, 'the new build has a cache of its own, the old one is gone');
      await p.page.reload();
      await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
      assert.equal(await build(), 'next', 'the visit after shows the new build');
      assert.deepEqual(p.errors, []);
    });
  });
});
