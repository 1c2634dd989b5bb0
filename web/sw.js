// Keeps the game's files for offline play: everything is cached on install and served from the
// cache first. The build writes its own id below, so a new build fills a new cache; the page
// offers to restart into it once it is ready, rather than swapping files under a running game.
var PREFIX = 'pondervale-';
var CACHE = PREFIX + '@BUILD_ID@';
var FILES = ['./', 'index.html', 'loader.js', 'sizes.js', 'pondervale.js', 'pondervale.wasm', 'pondervale.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  // From the server itself: the HTTP cache may still hold the old build's files as fresh.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }));
});

// The first install has no game to swap under; a later one waits for the player's word.
self.addEventListener('message', function (event) {
  if (event.data === 'restart-into-new-version') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  // Only our own older caches: the origin may hold other apps' caches too.
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith(PREFIX) && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
