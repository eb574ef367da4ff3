// The browser shell's figures in one run: one frame's composition natively
// and in WebAssembly (the same timing loop, bench/web/frame_timing.cpp); the
// bytes a first visit transfers (gzip, as web/build/serve.mjs sends), the page's
// own and with the service worker's copy; navigation to the first frame
// beside a bare page that draws one canvas rectangle (bench/web/bare.html)
// and two pages between them (the bare page's script from a file, and the
// bare page once it has fetched the game's first files), all served by one
// server, each visit in a fresh browser context, on the
// local link and on a throttled 1.6 Mbit/s, 150 ms one; and the bytes a
// second visit takes from the network. Headless Chromium, whose DevTools
// protocol throttles the link and tells where each response came from.
// Usage: node bench/web/run.mjs NATIVE_TIMING WASM_TIMING_JS SITE RES OUT_JSON
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/build/serve.mjs';
import { launchBrowser } from '../../tests/web/harness.mjs';

const [nativeTiming, wasmTiming, site, res, out] = process.argv.slice(2);
const RUNS = 10;
// A slow mobile link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms.
const THROTTLED = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

function timings(command, args) {
  const figures = {};
  for (const line of execFileSync(command, args).toString().trim().split('\n')) {
    const [name, ns] = line.split(' ');
    figures[name] = Number(ns);
  }
  return figures;
}

const native = timings(nativeTiming, [res]);
// This emscripten's loader takes node's fetch for a browser's: keep it off.
const wasm = timings(process.execPath, ['--no-experimental-fetch', wasmTiming, res]);

// The site and the bare page side by side, behind one server that counts
// every byte it sends (headers included), the worker's requests too.
const root = mkdtempSync(join(tmpdir(), 'pailoom-bench-site-'));
// Times kept: the server sends a gzip copy only while it is as new as its file.
cpSync(site, root, { recursive: true, preserveTimestamps: true });
// The yardsticks, beside the game's files they name.
const YARDSTICKS = { bare: 'bare.html', script: 'bare_script.html', files: 'bare_files.html' };
for (const file of [...Object.values(YARDSTICKS), 'bare_script.js'])
  copyFileSync(fileURLToPath(new URL(file, import.meta.url)), join(root, file));
const server = await serve(root);
let closedBytes = 0;
const sockets = new Set();
server.on('connection', (s) => {
  sockets.add(s);
  s.on('close', () => { closedBytes += s.bytesWritten; sockets.delete(s); });
});
const sent = () => closedBytes + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'pailoom-bench-'));
const browser = await launchBrowser(profile, { browser: 'chromium' });

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
/* Until the server has sent nothing for `ms`. */
async function quiet(ms) {
  for (let last = -1; last !== sent(); await sleep(ms)) last = sent();
}

/* One visit of `path` in `context`: the first frame's time from navigation,
   and the bytes of the responses the page took from the network (not from
   the service worker). */
async function visit(context, path, conditions) {
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  if (conditions) await session.send('Network.emulateNetworkConditions', conditions);
  const fromWorker = new Set();
  let bytes = 0;
  let responses = 0;
  session.on('Network.responseReceived', (e) => { if (e.response.fromServiceWorker) fromWorker.add(e.requestId); });
  session.on('Network.loadingFinished', (e) => {
    if (fromWorker.has(e.requestId)) return;
    bytes += e.encodedDataLength;
    responses++;
  });
  await page.goto(base + path);
  const first = await page.waitForFunction(() => performance.getEntriesByName('pailoom-first-frame')[0]?.startTime
    ?? (document.body?.dataset.failed ? -1 : undefined), { timeout: 60000 });
  const ms = await first.jsonValue();
  if (ms < 0) {
    // The game says why in its window, the yardsticks in their title.
    const why = await page.evaluate(() => document.getElementById('status')?.textContent || document.title);
    throw new Error(`${base + path} failed to start: ${why}`);
  }
  return { page, first: ms, network: () => ({ bytes, responses }) };
}

async function firstFrames(conditions) {
  const pages = { game: '', ...YARDSTICKS };
  const times = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
  // One visit of each unmeasured, to warm the browser itself; then the
  // pages in turn, so a change in the machine's load falls on all.
  for (let run = 0; run <= RUNS; run++) {
    for (const [name, path] of Object.entries(pages)) {
      const context = await browser.createBrowserContext();
      const { first } = await visit(context, path, conditions);
      if (run > 0) times[name].push(first);
      await context.close();
    }
  }
  const summary = (list) => {
    list.sort((a, b) => a - b);
    return { median: (list[RUNS / 2 - 1] + list[RUNS / 2]) / 2, min: list[0], max: list.at(-1) };
  };
  return Object.fromEntries(Object.entries(times).map(([name, list]) => [name, summary(list)]));
}

// First visit, then a second one in the same context once the worker holds
// the site.
const context = await browser.createBrowserContext();
let before = sent();
const firstVisit = await visit(context, '');
await firstVisit.page.waitForFunction(async () => {
  if (!navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  return names.length === 1;
}, { timeout: 30000, polling: 100 });
await quiet(500);
const firstPage = firstVisit.network();
const firstAll = sent() - before;
await firstVisit.page.close();
before = sent();
const secondVisit = await visit(context, '');
// Chromium checks for a new worker a little after a navigation: long enough
// to see that request too.
await quiet(3000);
const secondPage = secondVisit.network();
const secondAll = sent() - before;
await context.close();

const local = await firstFrames(null);
const throttled = await firstFrames(THROTTLED);
await browser.close();
server.close();
server.closeAllConnections();
rmSync(profile, { recursive: true, force: true });
rmSync(root, { recursive: true, force: true });

const figures = {
  firstVisit: { pageBytes: firstPage.bytes, pageResponses: firstPage.responses, allBytes: firstAll },
  secondVisit: { pageBytesFromNetwork: secondPage.bytes, pageResponsesFromNetwork: secondPage.responses,
    allBytes: secondAll },
  firstFrameMs: { local, throttled, throttle: THROTTLED, runs: RUNS },
  frameNs: { native, wasm },
};
writeFileSync(out, JSON.stringify(figures, null, 2) + '\n');
const kb = (n) => (n / 1000).toFixed(1) + ' KB';
const ms = (f) => `median ${f.median.toFixed(0)} ms (${f.min.toFixed(0)}-${f.max.toFixed(0)})`;
const us = (ns) => (ns / 1000).toFixed(1) + ' µs';
console.log(`first visit: the page's ${firstPage.responses} responses ${kb(firstPage.bytes)} (gzip); with the service worker's copy ${kb(firstAll)}   target <= 70 KB`);
console.log(`second visit: ${secondPage.responses} responses, ${secondPage.bytes} bytes from the network for the page; ${secondAll} bytes in all (the worker's update check)   target 0`);
for (const [name, f] of [['local link', local], ['1.6 Mbit/s, 150 ms', throttled]]) {
  console.log(`navigation to first frame, ${name}: game ${ms(f.game)}, bare page ${ms(f.bare)}, ratio ${(f.game.median / f.bare.median).toFixed(2)}   target <= 2${name === 'local link' ? '' : ', game < 1000 ms'}`);
  console.log(`  between them: the bare page's script from a file ${ms(f.script)} (${(f.script.median / f.bare.median).toFixed(2)}), the bare page after the game's first files ${ms(f.files)} (${(f.files.median / f.bare.median).toFixed(2)})`);
}
for (const name of Object.keys(native))
  console.log(`${name}: native ${us(native[name])}, WebAssembly ${us(wasm[name])}, ratio ${(wasm[name] / native[name]).toFixed(2)}   target <= 1.5`);
console.log(`JSON in ${out}`);
