// Keeps every file of the site in one cache, so the game plays with the
// network off after the first visit. The build writes the site's file list
// and a hash of their contents into SITE below (web/build/stamp_worker.mjs), so a
// new build is a new worker with a new cache: it installs at the next visit,
// takes over at once and drops the old files.
'use strict';

const SITE = { version: 'unstamped', files: [] };

// One cache per copy of the site, so two copies on one host keep theirs.
const PREFIX = `pailoom ${self.registration.scope} `;
const CACHE = PREFIX + SITE.version;
// The page is kept under the address it is visited at, the folder's: that
// is the answer the browser already holds from the visit, so filling the
// cache costs a "not modified" instead of the page a second time.
const PAGE = 'index.html';
const key = (file) => (file === PAGE ? './' : file);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past any HTTP cache: the files must be the ones the list was made from.
    await cache.addAll(SITE.files.map((f) => new Request(key(f), { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Cache first; what the list does not hold (or a cache the browser evicted)
// goes to the network as if there were no worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  url.search = '';
  url.hash = '';
  if (url.pathname.endsWith('/' + PAGE)) url.pathname = url.pathname.slice(0, -PAGE.length);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(url.href)) || fetch(request);
  })());
});
