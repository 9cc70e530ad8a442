// The site's service worker: it keeps one version of the site whole, so that the game loads and
// plays with no network, and so that a tab never runs two versions' files together.
//
// The stamp writes this version's list of files below. Install takes them all into a cache of this
// version's own: the files with content names through the browser's HTTP cache, where the visit
// that registered the worker has just put them (a name stands for one content, so a copy kept
// there is never stale), the others from the server, or as the HTTP cache confirms them; a new version waits, as
// browsers make it, until no tab of the old one is open, and its activation then drops the old
// cache. Pages come from the network first, this version's page when the network fails; files
// with content names come from the cache first, as they can never change.
'use strict';

const site = __QUIRLANE_SITE__;
const scope = self.registration.scope;
// Two copies of the game served from two folders of one server keep their caches apart.
const cachePrefix = `quirlane ${scope} `;
const cacheName = `${cachePrefix}${site.version}`;
const contentName = /\.[0-9a-f]{10}\.[a-z]+$/;

// Each response goes into the cache as it arrives: the browser sends only a few requests at once,
// and holds the next ones back until their bodies have been read.
async function precache() {
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(
      site.files.map(async (name) => {
        const response = await fetch(
          new Request(name, { cache: contentName.test(name) ? 'force-cache' : 'no-cache' }),
        );
        if (!response.ok) {
          throw new Error(`${name}: ${response.status} ${response.statusText}`);
        }
        // The page keeps its name from one version to the next: a page of another version, copied
        // in while this one was fetched, would name files this cache does not hold.
        const stamp = `<meta name="quirlane-version" content="${site.version}">`;
        if (name === 'index.html' && !(await response.clone().text()).includes(stamp)) {
          throw new Error(`the server no longer serves version ${site.version}`);
        }
        // A server that sends index.html by way of a redirect to the folder's address gives a
        // response that a browser refuses to show as a page: the cache keeps its body and headers
        // alone.
        await cache.put(
          name,
          response.redirected ? new Response(response.body, response) : response,
        );
      }),
    );
  } catch (error) {
    // Never a cache of part of a version: the browser tries the whole again later.
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      await Promise.all(
        names
          .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
          .map((name) => caches.delete(name)),
      );
    })(),
  );
});

async function cached(request) {
  const cache = await caches.open(cacheName);
  return cache.match(request);
}

// The page from the server, checked afresh even when the HTTP cache holds one (a server that
// sends only Last-Modified lets a browser keep a page for hours); this version's page offline.
async function page(request) {
  try {
    return await fetch(new Request(request, { cache: 'no-cache' }));
  } catch (error) {
    const response = (await cached(request)) ?? (await cached('index.html'));
    if (response) {
      return response;
    }
    throw error;
  }
}

async function cacheFirst(request) {
  return (await cached(request)) ?? fetch(request);
}

async function networkFirst(request) {
  try {
    return await fetch(request);
  } catch (error) {
    const response = await cached(request);
    if (response) {
      return response;
    }
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
  } else if (contentName.test(new URL(request.url).pathname)) {
    event.respondWith(cacheFirst(request));
  } else {
    event.respondWith(networkFirst(request));
  }
});
