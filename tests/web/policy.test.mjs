// The page under its Content-Security-Policy: it starts, plays, searches in
// its worker and keeps its offline copy with nothing refused, the server
// sends the policy the page states, and code planted inline is refused.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Suite, withPlayer } from './harness.mjs';
import { afterMove, pairs } from './solver.mjs';

const SOLVE = 32783;
const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

const stated = (p) => p.page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);

test('under its policy the page plays, asks its worker and keeps its copy, with nothing refused', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    const policy = await stated(p);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval' 'sha256-/);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|\*/, 'nothing inline or evaluated but by hash');
    const answer = await fetch(suite.base);
    assert.equal(answer.headers.get('content-security-policy'), `${policy}; frame-ancestors 'none'`, 'the header is the page\'s own');

    const start = await p.read();
    const [a, b] = pairs(start.cells)[0];
    await p.clickCell(a.c, a.r);
    await p.settle(await p.clickCell(b.c, b.r));
    assert.deepEqual((await p.read()).cells, afterMove(start.cells, [a, b], false), 'the pair is removed');

    await p.menuClick(SOLVE);
    const box = await p.waitForBox(30000);
    assert.equal(box.caption, '解けるか調べる', 'the worker answered');
    await p.page.click('#box-buttons button');
    await p.waitNoBox();
    await p.page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active)), { timeout: 15000 });
    assert.deepEqual(await p.page.evaluate(() => window.__violations), []);
    assert.deepEqual(p.errors, [], 'no refusal in the console either');
  });
});

test('a script, an event attribute and a sheet planted in the page are refused', async (t) => {
  await withPlayer(suite, t, {}, async (p) => {
    await p.page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__ran = "script"';
      document.body.append(script);
      const image = document.createElement('img');
      image.setAttribute('onerror', 'window.__ran = "attribute"');
      image.src = 'no-such-image.png';
      document.body.append(image);
      const sheet = document.createElement('style');
      sheet.textContent = '#screen { visibility: hidden }';
      document.head.append(sheet);
    });
    // The image's load fails (no such file), so its attribute is asked to run.
    const refused = await p.page.waitForFunction(() => new Set(window.__violations.map((e) => e.directive)).size >= 3 && window.__violations,
      { timeout: 5000 }).then((h) => h.jsonValue()).catch(async (e) => {
      throw new Error(`${e.message}: ${JSON.stringify(await p.page.evaluate(() => window.__violations))}`);
    });
    // Each told once by each policy in force: the meta element's and the header's.
    const directives = [...new Set(refused.map((e) => e.directive))].sort();
    assert.deepEqual(directives.map((d) => d.replace(/-(elem|attr)$/, '')), ['script-src', 'script-src', 'style-src'],
      JSON.stringify(refused));
    assert.ok(refused.every((e) => e.blocked === 'inline'), JSON.stringify(refused));
    assert.equal(await p.page.evaluate(() => window.__ran), undefined, 'no planted code ran');
    assert.equal(await p.page.$eval('#screen', (c) => getComputedStyle(c).visibility), 'visible', 'no planted sheet applies');
    await p.page.evaluate(() => { window.__violations = []; });
  });
});
