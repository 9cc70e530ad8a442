// The site's service worker: it keeps one version of the site whole, so that the game loads and
// plays with no network, and so that a tab never runs two versions' files together.
//
// The stamp writes this version's list of files below. Install takes them all into a cache of this
// version's own: the files with content names through the browser's HTTP cache, where the visit
// that registered the worker has just put them (a name stands for one content, so a copy kept
// there is never stale), the others from the server, or as the HTTP cache confirms them; a new
// version waits, as browsers make it, until no tab of the old one is open, and its activation
// then drops the old cache.
//
// A file with a content name is kept, and served from a cache, only as the content its name
// stands for: a host that answers a missing file with its page (as many do for web
// applications), while a new version is half copied onto it, would otherwise have the worker keep
// that page under the name of a script for good, and a damaged copy would be served for ever. A
// version whose files are not all there and right does not install; and a page of another
// version than this worker's is served only once that version is kept whole, this version's
// page until then.
//
// Pages come from the network first, this version's page when the network fails; files with
// content names come from the caches first, as they can never change, unless the page asks past
// them (`cache: 'reload'`, for a file it found damaged): the worker then keeps the server's copy
// in their place.
'use strict';

const site = __QUIRLANE_SITE__;
const scope = self.registration.scope;
// Two copies of the game served from two folders of one server keep their caches apart.
const cachePrefix = `quirlane ${scope} `;
const cacheName = `${cachePrefix}${site.version}`;
// A content name: the first ten hexadecimal digits of the SHA-256 of the file's bytes, as the
// stamp (web/tools/stamp_site.mjs) gives it.
const contentName = /\.([0-9a-f]{10})\.[a-z]+$/;
// Put in a version's cache once every file of it is there, and right.
const wholeMark = new URL('quirlane-version-whole', scope).href;
const pageVersion = /<meta name="quirlane-version" content="([^"]*)">/;

// Whether the bytes `bytes` are the content that the file name `name` stands for, when it is a
// content name.
async function matchesName(name, bytes) {
  const named = contentName.exec(name);
  if (!named) {
    return true;
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const hex = Array.from(digest.subarray(0, named[1].length / 2), (byte) =>
    byte.toString(16).padStart(2, '0'),
  ).join('');
  return hex === named[1];
}

// A copy of `response` whose body is read whole, when it is the content its name `name` stands
// for; null when it is not, or cannot be read whole.
async function checked(name, response) {
  let bytes;
  try {
    bytes = await response.arrayBuffer();
  } catch {
    return null;
  }
  if (!(await matchesName(name, bytes))) {
    return null;
  }
  const { status, statusText, headers } = response;
  return new Response(bytes, { status, statusText, headers });
}

function fetched(name, mode) {
  return fetch(new Request(name, { cache: mode })).then((response) => {
    if (!response.ok) {
      throw new Error(`${name}: ${response.status} ${response.statusText}`);
    }
    return response;
  });
}

// A file of this version as the server has it. One with a content name comes from the HTTP
// cache when it holds it, and past it when its copy there is not that content (a host's page,
// kept under that name while a version was half copied).
async function fromServer(name) {
  if (contentName.test(name)) {
    for (const mode of ['force-cache', 'reload']) {
      const copy = await checked(name, await fetched(name, mode));
      if (copy) {
        return copy;
      }
    }
    throw new Error(`${name}: the server sends another content than the one the name stands for`);
  }
  const response = await fetched(name, 'no-cache');
  // The page keeps its name from one version to the next: a page of another version, copied in
  // while this one was fetched, would name files this cache does not hold.
  if (
    name === 'index.html' &&
    pageVersion.exec(await response.clone().text())?.[1] !== site.version
  ) {
    throw new Error(`the server no longer serves version ${site.version}`);
  }
  // A server that sends index.html by way of a redirect to the folder's address gives a response
  // that a browser refuses to show as a page: the cache keeps its body and headers alone.
  return response.redirected ? new Response(response.body, response) : response;
}

// Each response goes into the cache as it arrives: the browser sends only a few requests at once,
// and holds the next ones back until their bodies have been read.
async function precache() {
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(site.files.map(async (name) => cache.put(name, await fromServer(name))));
    await cache.put(wholeMark, new Response(site.version));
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

// Whether the browser keeps version `version` of this site whole.
async function kept(version) {
  const name = `${cachePrefix}${version}`;
  return (
    (await caches.has(name)) && (await (await caches.open(name)).match(wholeMark)) !== undefined
  );
}

// Resolves once the worker `worker` has installed, or failed to.
function installEnded(worker) {
  return new Promise((resolve) => {
    const ended = () => worker.state !== 'installing' && worker.state !== 'parsed';
    if (ended()) {
      resolve();
      return;
    }
    worker.addEventListener('statechange', () => {
      if (ended()) {
        resolve();
      }
    });
  });
}

// Whether version `version`, of a page the server sends, is kept whole, once the browser has
// looked for the server's worker and that worker has installed, or failed to: it installs only
// when every file of its version is there and right.
async function keptOnceLookedFor(version) {
  if (await kept(version)) {
    return true;
  }
  try {
    await self.registration.update();
  } catch {
    return false;
  }
  const worker = self.registration.installing;
  if (worker) {
    await installEnded(worker);
  }
  return kept(version);
}

// The page from the server, checked afresh even when the HTTP cache holds one (a server that
// sends only Last-Modified lets a browser keep a page for hours); this version's page offline, or
// while the server's page is of a version not yet kept whole.
async function page(request) {
  let response;
  try {
    response = await fetch(new Request(request, { cache: 'no-cache' }));
  } catch (error) {
    const stored = (await cached(request)) ?? (await cached('index.html'));
    if (stored) {
      return stored;
    }
    throw error;
  }
  const html = response.ok && response.headers.get('Content-Type')?.startsWith('text/html');
  const version = html ? pageVersion.exec(await response.clone().text())?.[1] : undefined;
  if (version === undefined || version === site.version || (await keptOnceLookedFor(version))) {
    return response;
  }
  return (await cached('index.html')) ?? response;
}

// The copy of a file with a content name, `name` its path, that a cache of this site holds, this
// version's first, checked: a damaged copy is dropped.
async function keptCopy(request, name) {
  const others = (await caches.keys()).filter(
    (key) => key.startsWith(cachePrefix) && key !== cacheName,
  );
  for (const key of [cacheName, ...others]) {
    if (!(await caches.has(key))) {
      continue;
    }
    const cache = await caches.open(key);
    const response = await cache.match(request);
    if (response) {
      const copy = await checked(name, response);
      if (copy) {
        return copy;
      }
      await cache.delete(request);
    }
  }
  return null;
}

// A file with a content name, `name` its path, as a cache of this site holds it, unless the page
// asks past the caches; from the server otherwise, checked, past the HTTP cache when the copy
// there is not that content, and kept when it is one of this version's files.
async function contentFile(request, name) {
  const reload = request.cache === 'reload';
  const copy = reload ? null : await keptCopy(request, name);
  if (copy) {
    return copy;
  }
  for (const asked of reload ? [request] : [request, new Request(request, { cache: 'reload' })]) {
    const response = await fetch(asked);
    if (!response.ok) {
      return response;
    }
    const fresh = await checked(name, response);
    if (fresh) {
      if (site.files.includes(name.slice(name.lastIndexOf('/') + 1))) {
        await (await caches.open(cacheName)).put(request.url, fresh.clone());
      }
      return fresh;
    }
  }
  // Never another content under the name: the page says the site's files do not match it.
  return new Response(null, { status: 502, statusText: 'Not the content its name stands for' });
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
  const { pathname } = new URL(request.url);
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
  } else if (contentName.test(pathname)) {
    event.respondWith(contentFile(request, pathname));
  } else {
    event.respondWith(networkFirst(request));
  }
});
