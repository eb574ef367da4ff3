// The browser shell's figures in one run: one frame's composition natively
// and in WebAssembly (the same timing loop, bench/web/frame_timing.cpp), the
// bytes a first visit transfers (gzip, as web/serve.mjs sends), and the time
// from navigation to the first frame in headless Chromium.
// Usage: node bench/web/run.mjs NATIVE_TIMING WASM_TIMING_JS SITE RES OUT_JSON
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { serve } from '../../web/serve.mjs';

const [nativeTiming, wasmTiming, site, res, out] = process.argv.slice(2);
const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const { chromiumPath } = await import('../../tests/web/harness.mjs');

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

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'pailoom-bench-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
const loads = [];
let transferred = 0;
let files = 0;
for (let run = 0; run < 11; run++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  let count = 0;
  session.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; count++; });
  await page.goto(base, { waitUntil: 'networkidle0' });
  const first = await page.evaluate(() => performance.getEntriesByName('pailoom-first-frame')[0]?.startTime);
  // The sounds are fetched at start too; wait until every request has ended.
  await new Promise((done) => setTimeout(done, 300));
  if (run > 0) loads.push(first);  // the first run warms the browser itself
  transferred = bytes;
  files = count;
  await context.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });

loads.sort((a, b) => a - b);
const median = loads[Math.floor(loads.length / 2)];
const figures = {
  transferredBytes: transferred, files, firstFrameMs: { median, min: loads[0], max: loads.at(-1) },
  frameNs: { native, wasm },
};
writeFileSync(out, JSON.stringify(figures, null, 2) + '\n');
const us = (ns) => (ns / 1000).toFixed(1) + ' µs';
console.log(`first visit: ${transferred} bytes in ${files} responses (gzip)   target < 300 KB`);
console.log(`navigation to first frame: median ${median.toFixed(0)} ms (${loads[0].toFixed(0)}-${loads.at(-1).toFixed(0)})   target < 500 ms`);
for (const name of Object.keys(native))
  console.log(`${name}: native ${us(native[name])}, WebAssembly ${us(wasm[name])}, ratio ${(wasm[name] / native[name]).toFixed(2)}   target < 2`);
console.log(`JSON in ${out}`);
