// Keeps the game's files for offline play: everything is cached on install and served from the
// cache first. The build writes its own id below, so a new build fills a new cache (and the
// program files have their content's hash in their names); the page offers to restart into it
// once it is ready, rather than swapping files under a running game.
var PREFIX = 'pondervale-';
var CACHE = PREFIX + '@BUILD_ID@';
// Named by their content: the HTTP cache can only hold the right bytes for these.
var PROGRAM = ['pondervale.js', 'pondervale.wasm', 'pondervale.data', 'pondervale-sounds.data'];
// The large icons are only read when the page is installed, online: they are not kept.
var PAGE = ['./', 'index.html', 'loader.js', 'settings.js', 'picture-decoder.js', 'manifest.webmanifest', 'icon-192.png',
            'favicon.ico'];

self.addEventListener('install', function (event) {
  // The page's own files from the server itself: the HTTP cache may still hold the old build's
  // as fresh. The program's may come from it (a second download of them would double a visit).
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(PAGE.map(function (f) { return new Request(f, {cache: 'reload'}); }).concat(PROGRAM));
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
