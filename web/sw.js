// Keeps the game's files for offline play: everything is cached on install and served from the
// cache first. The build writes its own id below, so a new build replaces the old cache, and
// the program files' hashed names.
var CACHE = 'pondervale-@BUILD_ID@';
// The large icons are only read when the page is installed, online: they are not kept.
var FILES = ['./', 'index.html', 'loader.js', 'pondervale.js', 'pondervale.wasm', 'pondervale.data',
             'manifest.webmanifest', 'icon-192.png', 'favicon.ico'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== CACHE; }).map(function (n) { return caches.delete(n); }));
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
