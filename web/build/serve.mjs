// A small static server for the built page, on 127.0.0.1 only. Sends gzip
// when the browser accepts it, as a real host would, so the bytes a visit
// transfers can be measured: the build's own gzip copy beside a file
// (NAME.gz, web/build/precompress.mjs) where there is one, as a static host
// does, else the file compressed here. Usage: node web/build/serve.mjs DIR [PORT]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.bmp': 'image/bmp', '.wav': 'audio/wav',
  '.png': 'image/png', '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json',
};

/* The build's gzip copy of `file` when there is one as new as the file. */
async function builtCopy(file, mtimeMs) {
  if (file.endsWith('.gz')) return null;
  try {
    const copy = await stat(`${file}.gz`);
    return copy.isFile() && copy.mtimeMs >= mtimeMs ? readFile(`${file}.gz`) : null;
  } catch {
    return null;
  }
}

/* A file's bytes as sent, gzip or not, with their tag; each compressed once
   while the file stays as it is, as a host that serves precompressed files
   does, so the time a visit measures is not the server's compressing. */
function encoder() {
  const kept = new Map();
  return async (file, gzip) => {
    const { mtimeMs, size } = await stat(file);
    const key = `${gzip ? 'gzip' : 'identity'} ${file}`;
    const old = kept.get(key);
    if (old && old.mtimeMs === mtimeMs && old.size === size) return old;
    let body = await readFile(file);
    if (gzip) body = (await builtCopy(file, mtimeMs)) ?? gzipSync(body, { level: 9 });
    const sent = { mtimeMs, size, body, policy: extname(file) === '.html' ? pagePolicy(await readFile(file, 'utf8')) : null, etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"` };
    kept.set(key, sent);
    return sent;
  };
}

/* A page's policy, as its meta element states it (web/build/build_page.mjs
   writes it), sent as a header too, where it may also refuse any framing,
   which a meta element cannot. */
function pagePolicy(html) {
  const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  return meta ? `${meta[1]}; frame-ancestors 'none'` : null;
}

/* The file a request names under `base`, or null for a request that names
   none: not a path, a malformed escape, a NUL, or a way out of the site. */
function requestedFile(base, url) {
  if (typeof url !== 'string' || !url.startsWith('/')) return null;
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
  return file === base || file.startsWith(base + sep) ? file : null;
}

export function serve(root, port = 0) {
  const base = resolve(root);
  const encoded = encoder();
  const answer = async (request, response) => {
    // No guessing a type from the bytes: each file goes as what its name says.
    response.setHeader('X-Content-Type-Options', 'nosniff');
    const file = requestedFile(base, request.url);
    if (!file) {
      response.writeHead(400).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    let sent;
    try {
      sent = await encoded(file, gzip);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const { body } = sent;
    // Always asked again, but answered "not modified" when the browser holds
    // these very bytes: the service worker's copy of the site then costs no
    // second download of files the page has just fetched.
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    if (sent.policy) headers['Content-Security-Policy'] = sent.policy;
    headers.ETag = sent.etag;
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, { ETag: headers.ETag, 'Cache-Control': headers['Cache-Control'] }).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  };
  // One request's failure ends that request, never the server.
  const server = createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // A request the parser itself refuses gets the same answer and headers.
  server.on('clientError', (error, socket) => {
    if (error.code === 'ECONNRESET' || !socket.writable) {
      socket.destroy();
      return;
    }
    socket.end(
      'HTTP/1.1 400 Bad Request\r\nX-Content-Type-Options: nosniff\r\nContent-Length: 0\r\nConnection: close\r\n\r\n',
    );
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || 'build/web/site';
  // The port asked for, or any free one when it is taken.
  const server = await serve(root, Number(process.argv[3] || 8080)).catch((e) => {
    if (e.code !== 'EADDRINUSE') throw e;
    return serve(root, 0);
  });
  console.log(`Pailoom: http://127.0.0.1:${server.address().port}/  (Ctrl-C stops)`);
}
