// The page's solver worker (site/solver.js) started by hand in a page of the
// site, asked for deals by seed, and the memory it holds between questions:
// for the browser suite's memory test and bench/web/worker_memory.mjs.
// Chromium only (the DevTools protocol's worker sessions and heap snapshots).
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

/* A worker of `page` (on the site's origin) from the module it compiles, as
   the page starts its own: { ask(seed, difficulty, gravity), memory() }.
   ask answers { ms, seed, error } (the first seed from `seed` whose deal is
   clearable, the time from question to answer); memory the array buffers'
   stores of a MiB or more the worker holds once its garbage is collected
   (the module's memory, 16 MiB at the start, and any other still alive):
   { count, bytes }. */
export async function startWorker(page, site) {
  const { Ask, Question, Reply } = await import(pathToFileURL(join(site, '../page/module_layout.js')).href);
  // The worker answers only a page of its own build, named in its file.
  const build = readFileSync(join(site, 'solver.js'), 'utf8').match(/pailoom-build:[0-9a-f]{16}/)?.[0];
  if (!build) throw new Error(`${site}/solver.js carries no build mark`);
  const created = new Promise((done) => page.once('workercreated', done));
  await page.evaluate(async (build) => {
    const wasm = await WebAssembly.compile(await (await fetch('pailoom.wasm')).arrayBuffer());
    window.solverWorker = new Worker('solver.js', { type: 'module' });
    window.solverWorker.postMessage({ wasm, build });
  }, build);
  const session = (await created).client;

  const ask = (seed, difficulty, gravity) => page.evaluate((q, r, ask, seed, difficulty, gravity) => new Promise((done) => {
    const question = new Uint8Array(q.BYTES);
    const words = new DataView(question.buffer);
    words.setInt32(q.ASK, ask, true);
    words.setInt32(q.DIFFICULTY, difficulty, true);
    words.setInt32(q.GRAVITY, gravity, true);
    words.setUint32(q.SEED, seed, true);
    words.setInt32(q.BUDGET_MS, 60000, true);
    const from = performance.now();
    window.solverWorker.onmessage = ({ data }) => done({ ms: performance.now() - from, error: data.error,
      seed: data.reply && new DataView(data.reply.buffer).getUint32(r.SEED, true) });
    window.solverWorker.postMessage({ question });
  }), Question, Reply, Ask.DEAL, seed, difficulty, gravity);

  const memory = async () => {
    const chunks = [];
    const take = ({ chunk }) => chunks.push(chunk);
    session.on('HeapProfiler.addHeapSnapshotChunk', take);
    await session.send('HeapProfiler.collectGarbage');
    await session.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
    session.off('HeapProfiler.addHeapSnapshotChunk', take);
    const { snapshot: { meta }, nodes, strings } = JSON.parse(chunks.join(''));
    const width = meta.node_fields.length;
    const name = meta.node_fields.indexOf('name');
    const size = meta.node_fields.indexOf('self_size');
    const found = { count: 0, bytes: 0 };
    for (let i = 0; i < nodes.length; i += width) {
      if (strings[nodes[i + name]] !== 'system / JSArrayBufferData' || nodes[i + size] < 1048576) continue;
      found.count++;
      found.bytes += nodes[i + size];
    }
    return found;
  };
  return { ask, memory };
}

/* The resident memory of the renderers a browser started on `profile`
   (their zygote's children, not the browser's). */
export function rendererMemory(profile) {
  let bytes = 0;
  for (const pid of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    let command;
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      continue;
    }
    if (!command.includes('--type=renderer') || !command.includes(profile)) continue;
    bytes += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
  }
  return bytes;
}
