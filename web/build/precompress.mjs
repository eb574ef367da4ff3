// Writes a gzip copy (NAME.gz) beside each file of the built site, made by
// zopfli, which packs a few percent tighter than zlib at its best; a static
// host sends such copies as they are, and so does web/build/serve.mjs. A copy is
// made again only when its file is newer; one that would not be smaller is
// left out, as is a copy whose file is gone.
// Usage: node web/build/precompress.mjs SITE_DIR
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { siteFiles } from './stamp_worker.mjs';

/* Formats that are compressed already: gzip would only add its header. */
const PACKED = /\.(png|gz)$/;

export function precompress(dir) {
  const written = [];
  for (const f of siteFiles(dir, { withWorker: true, withCopies: true })) {
    const path = join(dir, f);
    if (f.endsWith('.gz')) {
      if (!existsSync(path.slice(0, -3))) rmSync(path);
      continue;
    }
    if (PACKED.test(f)) continue;
    const copy = `${path}.gz`;
    if (existsSync(copy) && statSync(copy).mtimeMs >= statSync(path).mtimeMs) continue;
    const packed = execFileSync('zopfli', ['-c', path], { maxBuffer: 64 << 20 });
    if (packed.length < readFileSync(path).length) {
      writeFileSync(copy, packed);
      written.push(f);
    } else if (existsSync(copy)) rmSync(copy);
  }
  return written;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir] = process.argv.slice(2);
  const written = precompress(dir);
  console.log(`precompressed: ${written.length ? written.join(', ') : 'nothing changed'}`);
}
