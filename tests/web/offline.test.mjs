// The site kept by its service worker: every built file in one cache, a
// second visit that plays with the server gone, and a new build that takes
// the old one's place at the next visit.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ID, RES, ROOT, SITE, Suite, withPlayer } from './harness.mjs';
import { afterMove, pairs } from './solver.mjs';
import { stamp } from '../../web/build/stamp_worker.mjs';

// A copy of the built site, so a test can build it anew.
const copy = mkdtempSync(join(tmpdir(), 'pailoom-site-'));
cpSync(SITE, copy, { recursive: true });
const suite = new Suite(copy);
const LOOP_WAV = readFileSync(join(RES, 'loop.wav')).length;
// Every file of a site but its worker and the gzip copies the server sends
// in their files' place, listed here apart from the build's own listing, so
// a file the build leaves out of the worker's list shows.
const siteFiles = (dir) => readdirSync(dir, { recursive: true })
  .filter((f) => f !== 'sw.js' && !f.endsWith('.gz') && statSync(join(dir, f)).isFile());
before(() => suite.open());
after(async () => {
  await suite.close();
  rmSync(copy, { recursive: true, force: true });
});

/* Waits until the page is in the hands of a worker whose cache is the only
   one of the site's and holds `files` (the page under the folder's address,
   where it is visited); gives that cache's name. */
async function kept(p, files) {
  const wanted = files.map((f) => new URL(f === 'index.html' ? './' : f, p.page.url()).href).sort();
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
        // Sound on plays too: the page makes its sounds, with nothing to fetch.
        await p.waitForSound('start', LOOP_WAV);
        // The page asked for at its own address and at index.html alike.
        const pages = await p.page.evaluate(() => Promise.all(['./', 'index.html', './?again']
          .map((f) => fetch(f).then((r) => r.status))));
        assert.deepEqual(pages, [200, 200, 200]);
        // The other language's panels, which no visit fetched, are kept too.
        await p.menuClick(ID.ENGLISH);
        await p.page.waitForFunction(() => document.documentElement.lang === 'en' || !document.getElementById('note').hidden,
          { timeout: 5000 });
        assert.equal(await p.page.$eval('#note', (e) => (e.hidden ? null : e.textContent)), null, 'no sheet failed');
        assert.equal(await p.page.$eval('#menubar .title', (e) => e.textContent), 'File');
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

test('a solver worker of another build is refused: the page loads again, of the worker\'s build', async (t) => {
  const SOLVE = 32783;
  // The build marks its page and its worker alike.
  const mark = (f) => readFileSync(join(copy, f), 'utf8').match(/pailoom-build:[0-9a-f_]{16}/g);
  assert.deepEqual(mark('page.js'), mark('solver.js'));
  assert.doesNotMatch(mark('page.js')[0], /_/, 'stamped');
  await withPlayer(suite, t, {}, async (p) => {
    await kept(p, siteFiles(copy));
    // What the next build's service worker would serve this page: a worker
    // of another mark. (Where the takeover comes before the page's own
    // files, the race of a real rebuild would not show the fault.)
    const swap = (other) => p.page.evaluate(async (other) => {
      const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('pailoom ')));
      const url = new URL('solver.js', location.href).href;
      const text = await (await cache.match(url)).text();
      const next = text.replace(/pailoom-build:[0-9a-f_]{16}/, `pailoom-build:${other}`);
      await cache.put(url, new Response(next, { headers: { 'Content-Type': 'text/javascript' } }));
      return text.match(/pailoom-build:([0-9a-f_]{16})/)[1];
    }, other);
    const own = await swap('0123456789abcdef');
    const reloaded = p.page.waitForNavigation({ timeout: 15000 });
    await p.menuClick(SOLVE);
    await reloaded;
    await swap(own);
    await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
    await p.menuClick(SOLVE);
    const box = await p.waitForBox();
    assert.deepEqual(box.buttons, ['OK'], 'a worker of the page\'s build answers the question');
  });
});

test('the page can be installed: manifest, icons at their sizes, favicon, theme colour', async (t) => {
  // In the browser's own profile: Chromium installs nothing from a private one.
  await withPlayer(suite, t, { context: suite.browser.defaultBrowserContext() }, async (p) => {
    const found = await p.page.evaluate(async () => {
      const load = (href) => new Promise((done, fail) => {
        const image = new Image();
        image.onload = () => {
          const c = document.createElement('canvas');
          c.width = image.naturalWidth;
          c.height = image.naturalHeight;
          const g = c.getContext('2d');
          g.drawImage(image, 0, 0);
          const alpha = (x, y) => g.getImageData(x, y, 1, 1).data[3];
          const mid = Math.floor(c.width / 2);
          done({ size: `${c.width}x${c.height}`, corner: alpha(0, 0), middle: alpha(mid, mid) });
        };
        image.onerror = () => fail(new Error(`${href} is no image`));
        image.src = href;
      });
      const link = (rel) => document.querySelector(`link[rel="${rel}"]`)?.href;
      const manifest = await (await fetch(link('manifest'))).json();
      const icons = [];
      for (const icon of manifest.icons) icons.push({ sizes: icon.sizes, ...(await load(new URL(icon.src, link('manifest')).href)) });
      return { manifest, icons, touch: await load(link('apple-touch-icon')), favicon: await load(link('icon')),
        theme: document.querySelector('meta[name="theme-color"]')?.content };
    });
    assert.equal(found.manifest.display, 'standalone');
    assert.equal(found.manifest.name, 'Pailoom');
    assert.equal(found.theme, found.manifest.theme_color, 'the page and the manifest name one theme colour');
    assert.deepEqual(found.icons.map((i) => i.sizes), ['192x192', '512x512']);
    for (const icon of found.icons) {
      assert.equal(icon.size, icon.sizes, 'an icon is the size its entry says');
      assert.deepEqual([icon.corner, icon.middle], [0, 255], `${icon.sizes}: see-through around an opaque tile`);
    }
    assert.deepEqual(found.touch, { size: '180x180', corner: 255, middle: 255 }, 'the home-screen icon is opaque');
    assert.equal(found.favicon.middle, 255);
    if (p.page.browser().protocol === 'cdp') {
      // The browser's own verdict; Firefox has no counterpart over BiDi.
      const session = await p.page.createCDPSession();
      await p.page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 15000 });
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    }
  });
});
