// SPDX-License-Identifier: MIT
// Keeps the page's files for playing with no network. The cache's name carries the
// build's content hash: a new build installs a new cache and the old one goes.
// Online, every file comes fresh from the server (and refreshes the cache); offline,
// from the cache. "Fresh" means asked of the server: a server that sends no
// Cache-Control lets the browser keep a file days old as it is, and a new build
// would then install (and be shown) the old files; 'no-cache' has the server
// confirm each one (a 304 when it has not changed).
var CACHE = 'cloudspell-@BUILD_HASH@';
var FILES = @BUILD_FILES@;

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: 'no-cache'});
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(fetch(e.request, {cache: 'no-cache'}).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(e.request, copy); });
    }
    return response;
  }, function () {
    return caches.match(e.request, {cacheName: CACHE, ignoreSearch: true}).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
