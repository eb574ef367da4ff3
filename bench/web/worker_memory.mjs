// The solver's worker's memory around hard searches, in headless Chromium:
// the page's worker (site/solver.js) asked for the deals of hard seeds one
// after another, and after each answer the module memory it still holds once
// its garbage is collected (from a heap snapshot) beside the renderer's
// resident memory; then the time of a quick question at once after a hard
// one (answered by a new instance when the old one grew) and of quick ones.
// Usage: node bench/web/worker_memory.mjs SITE
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../../web/build/serve.mjs';
import { ID, launchBrowser } from '../../tests/web/harness.mjs';
import { rendererMemory, startWorker } from '../../tests/web/solver_worker.mjs';

const site = resolve(process.argv[2]);
const HARD = [[3001, 1], [1030, 1], [3001, 1], [1030, 1]];
const MiB = (n) => `${(n / 1048576).toFixed(1)} MiB`;

const server = await serve(site);
const profile = mkdtempSync(join(tmpdir(), 'pailoom-worker-memory-'));
const browser = await launchBrowser(profile);
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/favicon.ico`);
  const worker = await startWorker(page, site);
  const line = async (label, answer) => {
    const held = await worker.memory();
    console.log(`${label.padEnd(28)} ${answer ? `${answer.ms.toFixed(1).padStart(7)} ms` : ''.padStart(10)}`
      + `   worker holds ${held.count} of ${MiB(held.bytes).padStart(9)}   renderers ${MiB(rendererMemory(profile)).padStart(9)}`);
  };
  await line('Normal 1 (quick)', await worker.ask(1, ID.NORMAL, 0));
  const next = [];
  for (const [seed, gravity] of HARD) {
    await line(`Normal ${seed}${gravity ? ' with gravity' : ''}`, await worker.ask(seed, ID.NORMAL, gravity));
    next.push((await worker.ask(1, ID.NORMAL, 0)).ms);
  }
  const quick = [];
  for (let n = 0; n < 21; n++) quick.push((await worker.ask(1, ID.NORMAL, 0)).ms);
  quick.sort((a, b) => a - b);
  console.log(`Normal 1 at once after each hard one: ${next.map((ms) => ms.toFixed(2)).join(', ')} ms;`
    + ` after a quick one: median ${quick[10].toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
