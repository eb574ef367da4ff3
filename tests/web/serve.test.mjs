// The site's gzip copies: made by the build beside each file, sent by the
// server in the file's place when the browser accepts gzip, and never listed
// for the service worker (they are the same files in another encoding).
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { connect } from 'node:net';
import { existsSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { gunzipSync, gzipSync } from 'node:zlib';
import { SITE } from './harness.mjs';
import { precompress } from '../../web/build/precompress.mjs';
import { serve } from '../../web/build/serve.mjs';
import { siteFiles } from '../../web/build/stamp_worker.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'pailoom-serve-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

/* The raw response to a GET of `path`, with or without gzip accepted. */
function get(server, path, gzip) {
  return new Promise((done, fail) => {
    const headers = gzip ? { 'Accept-Encoding': 'gzip, deflate' } : {};
    request({ host: '127.0.0.1', port: server.address().port, path, headers }, (response) => {
      const parts = [];
      response.on('data', (d) => parts.push(d));
      response.on('end', () => done({ encoding: response.headers['content-encoding'] ?? null, body: Buffer.concat(parts) }));
    }).on('error', fail).end();
  });
}

const text = (n) => Buffer.from(Array.from({ length: n }, (_, i) => `line ${i % 37} of the page\n`).join(''));

test('every file of the built site but the images has its gzip copy, and the worker lists none', () => {
  const files = siteFiles(SITE, { withWorker: true });
  assert.ok(files.includes('page.js') && files.includes('solver.js') && files.includes('pailoom.wasm'));
  for (const f of files.filter((name) => !name.endsWith('.png'))) {
    const copy = join(SITE, `${f}.gz`);
    assert.ok(existsSync(copy), `${f}.gz`);
    assert.deepEqual(gunzipSync(readFileSync(copy)), readFileSync(join(SITE, f)), `${f}.gz holds ${f}`);
  }
  const worker = readFileSync(join(SITE, 'sw.js'), 'utf8');
  assert.doesNotMatch(worker, /\.gz"/, 'no gzip copy among the files the worker keeps');
});

test('copies are made smaller than their files, again when a file changes, and go with it', () => {
  const dir = mkdtempSync(join(scratch, 'site-'));
  const files = { 'a.js': text(400), 'tiny.txt': Buffer.from('x'), 'icon.png': text(400) };
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
  assert.deepEqual(precompress(dir), ['a.js'], 'neither the image nor a file gzip would not shrink');
  assert.deepEqual(gunzipSync(readFileSync(join(dir, 'a.js.gz'))), files['a.js']);
  assert.deepEqual(precompress(dir), [], 'nothing changed, nothing made');
  const changed = text(500);
  writeFileSync(join(dir, 'a.js'), changed);
  const later = new Date(Date.now() + 5000);
  utimesSync(join(dir, 'a.js'), later, later);
  assert.deepEqual(precompress(dir), ['a.js']);
  assert.deepEqual(gunzipSync(readFileSync(join(dir, 'a.js.gz'))), changed, 'the copy follows its file');
  rmSync(join(dir, 'a.js'));
  precompress(dir);
  assert.ok(!existsSync(join(dir, 'a.js.gz')), 'a copy whose file is gone is gone too');
});

test('the server sends the build\'s copy to a browser that takes gzip, the file to one that does not', async () => {
  const dir = mkdtempSync(join(scratch, 'served-'));
  const page = text(300);
  writeFileSync(join(dir, 'page.js'), page);
  // Level 1, so the bytes sent tell the build's copy from the server's own level 9.
  const copy = gzipSync(page, { level: 1 });
  assert.notDeepEqual(copy, gzipSync(page, { level: 9 }));
  writeFileSync(join(dir, 'page.js.gz'), copy);
  writeFileSync(join(dir, 'plain.js'), page);
  const server = await serve(dir);
  try {
    const cases = [
      ['page.js', true, 'gzip', copy],
      ['page.js', false, null, page],
      ['plain.js', true, 'gzip', gzipSync(page, { level: 9 })],
    ];
    for (const [path, gzip, encoding, body] of cases) {
      const sent = await get(server, `/${path}`, gzip);
      assert.deepEqual([sent.encoding, sent.body], [encoding, body], `${path}, gzip ${gzip}`);
    }
    // A copy older than its file is not that file any more.
    const newer = text(310);
    writeFileSync(join(dir, 'page.js'), newer);
    const later = new Date(Date.now() + 5000);
    utimesSync(join(dir, 'page.js'), later, later);
    const sent = await get(server, '/page.js', true);
    assert.deepEqual(gunzipSync(sent.body), newer, 'a stale copy is passed over');
  } finally {
    server.close();
  }
});

/* The status and headers a raw request line gets, sent as these very bytes. */
function rawRequest(server, target) {
  return new Promise((done, fail) => {
    const socket = connect(server.address().port, '127.0.0.1', () => {
      // Written, not ended: the server closes the connection once it has answered.
      socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    });
    const parts = [];
    socket.on('data', (d) => parts.push(d));
    socket.on('error', fail);
    socket.on('close', () => {
      const head = Buffer.concat(parts).toString('latin1').split('\r\n\r\n')[0];
      const [status, ...lines] = head.split('\r\n');
      const field = (line) => [line.slice(0, line.indexOf(':')).toLowerCase(), line.slice(line.indexOf(':') + 1).trim()];
      const headers = Object.fromEntries(lines.map(field));
      done({ status: Number(status.split(' ')[1]), headers });
    });
  });
}

test('a bad request is answered 400 and the server goes on serving, never sniffing types', async () => {
  const dir = mkdtempSync(join(scratch, 'guarded-'));
  writeFileSync(join(dir, 'index.html'), '<!doctype html><title>x</title>');
  writeFileSync(join(scratch, 'secret.txt'), 'outside the site');
  const server = await serve(dir);
  try {
    const bad = [
      '/%', '/%zz', '/%E0%A4%A', '/page%', // malformed escapes
      '/..%2fsecret.txt', '/..%2F..%2F..%2Fetc%2Fpasswd', '/a/..%2f..%2fsecret.txt', '/%2e%2e%2fsecret.txt',
      '/index.html%00.png', // a NUL
      '../secret.txt', 'secret.txt', // not a path from the site's root
    ];
    for (const target of bad) {
      const answer = await rawRequest(server, target);
      assert.equal(answer.status, 400, target);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff', target);
    }
    // Dot segments the URL itself resolves stay inside the site.
    assert.equal((await rawRequest(server, '/a/../../index.html')).status, 200);
    assert.equal((await rawRequest(server, '/missing.js')).status, 404);
    const good = await rawRequest(server, '/');
    assert.equal(good.status, 200);
    assert.equal(good.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(good.headers['x-content-type-options'], 'nosniff');
    const page = await get(server, '/index.html', false);
    assert.equal(page.body.toString(), '<!doctype html><title>x</title>');
  } finally {
    server.close();
  }
});
