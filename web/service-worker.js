// service-worker.js - keeps the hosted site working offline: every file of
// the site is stored on the first visit and then served from that store.
// The store's name changes with the files' contents (filled in when the
// site is assembled), so a new version replaces the old one whole.
'use strict';

const kCache = '@CACHE_NAME@';
const kFiles = @FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(names => Promise.all(names.filter(name => name !== kCache).map(name => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
      .then(cache => cache.match(event.request, { ignoreSearch: true }))
      .then(stored => stored || fetch(event.request)));
});
