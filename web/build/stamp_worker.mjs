// Writes the site's service worker: web/page/sw.js with the list of every
// file of the built site and a hash of their names and contents, so each
// build that changes anything has a worker (and a cache) of its own.
// Usage: node web/build/stamp_worker.mjs TEMPLATE SITE_DIR
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

const WORKER = 'sw.js';
const MARK = "const SITE = { version: 'unstamped', files: [] };";

/* Every file under dir, as site paths ('res/loop.wav'), sorted so the
   hash does not depend on the order the file system lists them in. The
   worker itself and the gzip copies beside the files (web/build/precompress.mjs,
   the same bytes in another encoding) only when asked for. */
export function siteFiles(dir, { withWorker = false, withCopies = false } = {}) {
  const out = [];
  const walk = (d) => {
    for (const e of readdirSync(d, { withFileTypes: true })) {
      const path = join(d, e.name);
      if (e.isDirectory()) walk(path);
      else if (e.isFile()) out.push(relative(dir, path).split(sep).join('/'));
    }
  };
  walk(dir);
  return out.filter((f) => (withWorker || f !== WORKER) && (withCopies || !f.endsWith('.gz'))).sort();
}

/* The build's mark in the page's bundle and the solver's worker: a hash of
   the site with the mark left out, so the page can refuse a worker of
   another build (one the next build's service worker serves it). */
const BUILD_MARK = /pailoom-build:[0-9a-f_]{16}/g;
const UNSTAMPED_BUILD = `pailoom-build:${'_'.repeat(16)}`;
const MARKED = ['page.js', 'solver.js'];

export function stampBuild(dir) {
  const files = siteFiles(dir);
  const hash = createHash('sha256');
  for (const f of files) {
    let bytes = readFileSync(join(dir, f));
    if (MARKED.includes(f)) bytes = Buffer.from(bytes.toString('utf8').replace(BUILD_MARK, UNSTAMPED_BUILD));
    hash.update(`${f}\0${bytes.length}\0`).update(bytes);
  }
  const build = hash.digest('hex').slice(0, 16);
  for (const f of MARKED.filter((m) => files.includes(m))) {
    const text = readFileSync(join(dir, f), 'utf8');
    const next = text.replace(BUILD_MARK, `pailoom-build:${build}`);
    if (next !== text) writeFileSync(join(dir, f), next);
  }
  return build;
}

export function stamp(template, dir) {
  const source = readFileSync(template, 'utf8');
  if (!source.includes(MARK)) throw new Error(`${template} lacks the line ${MARK}`);
  stampBuild(dir);
  const files = siteFiles(dir);
  const hash = createHash('sha256');
  for (const f of files) {
    const bytes = readFileSync(join(dir, f));
    hash.update(`${f}\0${bytes.length}\0`).update(bytes);
  }
  const site = { version: hash.digest('hex').slice(0, 16), files };
  const worker = source.replace(MARK, `const SITE = ${JSON.stringify(site)};`);
  const target = join(dir, WORKER);
  let old = null;
  try { old = readFileSync(target, 'utf8'); } catch { /* first build */ }
  // Rewritten only when it changes, so a build that changes nothing leaves it be.
  if (old !== worker) writeFileSync(target, worker);
  return site;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [template, dir] = process.argv.slice(2);
  const site = stamp(template, dir);
  console.log(`sw.js: ${site.files.length} files, version ${site.version}`);
}
