// Keeps the game's files in the browser, so that a second visit loads none of them again and
// the game starts and plays with no network. The build writes the table below: the files (by
// their hashed names) and a version that changes with any of them; a new version fills a
// cache of its own and then drops the old one.
const kBuild = /*build*/{"version": "unbuilt", "files": []}/*build*/;
const kCache = 'korvalis-' + kBuild.version;
const kScope = new URL('./', self.location).pathname;
const kPage = 'korvalis.html';
// How long the page waits for the network before it opens the kept copy.
const kPageWaitMs = 4000;

self.addEventListener('install', (event) => {
  // The files come from the browser's cache where the page has just loaded them.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kBuild.files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('korvalis-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page from the network while there is one (a new build shows at once), the kept copy
// without; every other file of the game from the cache. The rest (the game's server
// requests) goes to the network untouched.
function page(request) {
  const kept = () => caches.open(kCache).then((cache) => cache.match(kPage))
    .then((response) => response || Promise.reject(new Error('the page is not kept')));
  return new Promise((resolve, reject) => {
    let settled = false;
    const settle = (response) => { if (!settled) { settled = true; resolve(response); } };
    const timer = setTimeout(() => kept().then(settle, () => {}), kPageWaitMs);
    fetch(request).then((response) => { clearTimeout(timer); settle(response); },
      () => { clearTimeout(timer); kept().then(settle, reject); });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(kScope)) return;
  const name = url.pathname.slice(kScope.length);
  if (request.mode === 'navigate' || name === kPage) return event.respondWith(page(request));
  if (!kBuild.files.includes(name)) return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(name)).then((kept) => kept || fetch(request)));
});
