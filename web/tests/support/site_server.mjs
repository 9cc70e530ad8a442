// A static server for the built site on 127.0.0.1, on a port the system picks, started and stopped
// by the test itself. By default it serves as a strict host would: under the site's content
// security policy, the precompressed copies the site holds when the browser takes them, and
// `Cache-Control: no-store`. It can also serve the site from a sub-path, with only
// `Last-Modified` as `python3 -m http.server` does, as a host that knows content names are
// forever, or as one that answers a missing file with the site's page, and switch to another
// folder while running, as a host does when a new version is copied in.
import { createServer } from 'node:http';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { basename, extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';

export const siteFolder =
  process.env.QUIRLANE_SITE ?? fileURLToPath(new URL('../../../build-web/site/', import.meta.url));

// What the build stamps the site from: the module and the page as they were built, unstamped.
export const siteSources = join(siteFolder, '..', 'site-sources');

// The name a file of the sources has in the stamped site (quirlane.wasm is quirlane.<hash>.wasm).
export function stampedName(name, folder = siteFolder) {
  const type = extname(name);
  const pattern = new RegExp(
    `^${basename(name, type).replace(/[.]/g, '\\.')}\\.[0-9a-f]{10}\\${type}$`,
  );
  const found = readdirSync(folder).filter((file) => pattern.test(file));
  if (found.length !== 1) {
    throw new Error(
      `${folder} holds ${found.length} stamped copies of ${name}: build the site first`,
    );
  }
  return found[0];
}

// What the game's module tells the page of itself (the console's palette and size, the player's
// folder, the game's texts), as the page gets it: the export at the head of the site's quirlane.js, its one first line,
// evaluated apart from any page.
export function moduleFacts(folder = siteFolder) {
  if (!existsSync(folder)) {
    throw new Error(
      `${folder} is missing: build the site first with ` +
        '`cmake --preset web && cmake --build --preset web`',
    );
  }
  const name = join(folder, stampedName('quirlane.js', folder));
  const head = readFileSync(name, 'utf8').split('\n', 1)[0];
  const found = /^export const facts=(Object\.freeze\(\{.*\}\));$/.exec(head);
  if (!found) {
    throw new Error(`${name} does not begin with its facts: the build puts them at its head`);
  }
  return runInNewContext(found[1], {}, { filename: name });
}

// The policy README gives for publishing the game: nothing but the site's own files, and
// WebAssembly compiled from them.
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

const suffixes = { br: '.br', gzip: '.gz' };

// A name the stamp gives a file from its content (quirlane.0123456789.wasm).
const contentName = /\.[0-9a-f]{10}\.[a-z]+$/;

// The encodings an Accept-Encoding header takes.
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.split(';').map((piece) => piece.trim());
    const weight = parameters.find((parameter) => parameter.startsWith('q='));
    if (name && !(weight && Number(weight.slice(2)) === 0)) {
      accepted.add(name.toLowerCase());
    }
  }
  return accepted;
}

async function fileOrNull(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch (error) {
    if (error.code === 'ENOENT' || error.code === 'ENOTDIR') {
      return null;
    }
    throw error;
  }
}

// Serves `folder` until `close()`; `url` is the site's address. Options:
// - base: the path the site is served under, '/' unless given ('/jeux/quirlane/');
// - caching: 'no-store' (the default), 'last-modified' (no Cache-Control; Last-Modified from the
//   file's time, answering If-Modified-Since with 304) or 'immutable' (files with content names
//   kept by the browser for a year without asking again, the others `no-cache` with
//   Last-Modified, so that the browser asks each time and is answered 304 while they stand);
// - policy: the Content-Security-Policy sent with every response, or null for none;
// - encodings: the encodings served from the precompressed copies, when the browser takes them
//   (['br', 'gzip'] unless given, best first), or [] to serve every file as it is;
// - prettyUrls: true to answer index.html with a redirect to the site's folder, as many hosts do;
// - fallback: true to answer a file that the folder lacks with its index.html and status 200, as
//   hosts of web applications do (nginx's `try_files $uri /index.html`), under the headers the
//   missing file's name would have had.
// `requests` lists each request's path, the status it was answered with, the encoding it was
// served with and the bytes of its body as sent; `serve(folder)` serves another folder from the
// next request on.
export async function serveSite(folder = siteFolder, options = {}) {
  const {
    base = '/',
    caching = 'no-store',
    policy = strictPolicy,
    encodings = ['br', 'gzip'],
    prettyUrls = false,
    fallback = false,
  } = options;
  let served = folder;
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const headers = policy ? { 'Content-Security-Policy': policy } : {};
    const entry = { path, status: 404, encoding: null, bytes: 0 };
    requests.push(entry);
    try {
      const inside = path.startsWith(base) ? path.slice(base.length) : null;
      if (prettyUrls && inside === 'index.html') {
        // As many hosts do: the page has one address only, its folder's.
        entry.status = 301;
        response.writeHead(301, { ...headers, Location: base });
        response.end();
        return;
      }
      const name =
        inside === null
          ? null
          : normalize(`/${inside === '' || inside.endsWith('/') ? `${inside}index.html` : inside}`);
      let file = name === null || name.split(sep).includes('..') ? null : join(served, name);
      let info = file && (await fileOrNull(file));
      if (!info && file && fallback) {
        file = join(served, 'index.html');
        info = await fileOrNull(file);
      }
      if (!info) {
        response.writeHead(404, headers);
        response.end();
        return;
      }
      headers['Content-Type'] = types[extname(file)] ?? 'application/octet-stream';
      if (caching === 'no-store') {
        headers['Cache-Control'] = 'no-store';
      } else if (caching === 'immutable' && contentName.test(name)) {
        headers['Cache-Control'] = 'public, max-age=31536000, immutable';
      } else {
        if (caching === 'immutable') {
          headers['Cache-Control'] = 'no-cache';
        }
        const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
        headers['Last-Modified'] = modified.toUTCString();
        const since = Date.parse(request.headers['if-modified-since'] ?? '');
        if (!Number.isNaN(since) && modified.getTime() <= since) {
          entry.status = 304;
          response.writeHead(304, headers);
          response.end();
          return;
        }
      }
      let body = null;
      if (encodings.length > 0) {
        headers.Vary = 'Accept-Encoding';
        const accepted = acceptedEncodings(request.headers['accept-encoding']);
        for (const encoding of encodings.filter((name) => accepted.has(name))) {
          const suffix = suffixes[encoding];
          if (await fileOrNull(file + suffix)) {
            body = await readFile(file + suffix);
            headers['Content-Encoding'] = encoding;
            entry.encoding = encoding;
            break;
          }
        }
      }
      body ??= await readFile(file);
      entry.status = 200;
      entry.bytes = request.method === 'HEAD' ? 0 : body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      entry.status = 500;
      response.writeHead(500, headers);
      response.end(String(error));
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${base}`,
    requests,
    serve(next) {
      served = next;
    },
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}
