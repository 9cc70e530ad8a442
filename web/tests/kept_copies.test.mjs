// The copies of the site the browser keeps, its offline copy and its HTTP cache, hold each file
// with a content name as that content only: a host that answers a missing file with the site's
// page while a new version is half copied onto it, and a damaged copy, never leave the game
// unplayable once the server has the files right.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/browser.mjs';
import { GamePage, shown } from './support/game_page.mjs';
import { serveSite, siteFolder, stampedName } from './support/site_server.mjs';
import {
  assertWhole,
  changedSite,
  guessWorks,
  halfPublished,
  openIn,
  versionOf,
  workerActivated,
} from './support/site_versions.mjs';

const base = '/jeux/quirlane/';
let browser;
let scratch;
let versionA;
let siteB;
let versionB;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'quirlane-kept-'));
  versionA = versionOf(siteFolder);
  siteB = changedSite(scratch);
  versionB = versionOf(siteB);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (scratch) {
    rmSync(scratch, { recursive: true, force: true });
  }
});

// The caches of the site's worker, each with the files it holds whose bytes are not the content
// their names stand for (the first ten hexadecimal digits of their SHA-256).
function keptCopies(page) {
  return page.evaluate(async () => {
    const kept = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      kept[name] = [];
      for (const request of await cache.keys()) {
        const named = /\.([0-9a-f]{10})\.[a-z]+$/.exec(new URL(request.url).pathname);
        if (named) {
          const bytes = await (await cache.match(request)).arrayBuffer();
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
          const hex = Array.from(digest.subarray(0, 5), (byte) =>
            byte.toString(16).padStart(2, '0'),
          ).join('');
          if (hex !== named[1]) {
            kept[name].push(request.url);
          }
        }
      }
    }
    return kept;
  });
}

// Asks the browser to look for a new worker, and waits until it has installed or failed to: its
// state then, or null when the server's worker is the one already there.
function updateInstalls(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (!worker) {
      return registration.waiting?.state ?? null;
    }
    await new Promise((resolve) => {
      worker.addEventListener('statechange', () => {
        if (worker.state !== 'installing') {
          resolve();
        }
      });
    });
    return worker.state;
  });
}

// A host that answers a missing file with the site's page, and status 200, as many hosts of web
// applications do, while version B is copied onto it as a plain copy does, the page and the worker
// first. The host keeps the browser from keeping anything, or lets it keep the files with content
// names for good, the page it answers for them too.
for (const caching of ['no-store', 'immutable']) {
  test(`a host that answers missing files with its page, a version half copied onto it: the old version plays on, and the new one once whole (${caching})`, async () => {
    const server = await serveSite(siteFolder, { base, fallback: true, caching });
    const context = await browser.newContext();
    try {
      const { game, names } = await openIn(context, server.url);
      await workerActivated(game.page);

      // Half copied: version B's worker does not install, and nothing of it is kept.
      server.serve(halfPublished(scratch, `fallback-half-${caching}`, siteB));
      assert.equal(await updateInstalls(game.page), 'redundant');
      // A reload plays version A, whole.
      names.length = 0;
      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await assertWhole(game, names, versionA);
      await guessWorks(game);
      assert.deepEqual(await keptCopies(game.page), {
        [`quirlane ${server.url} ${versionA.version}`]: [],
      });

      // Copied whole: a reload plays version B, whole.
      server.serve(siteB);
      names.length = 0;
      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await assertWhole(game, names, versionB);
      await guessWorks(game);
      game.expectNoErrors();

      // Once no tab of version A is open, version B alone is kept, every file right; it plays
      // offline.
      await game.page.close();
      const next = await openIn(context, server.url);
      await next.game.page.waitForFunction(
        async (version) => {
          const names = await caches.keys();
          return names.length === 1 && names[0].endsWith(` ${version}`);
        },
        versionB.version,
        { polling: 50 },
      );
      assert.deepEqual(await keptCopies(next.game.page), {
        [`quirlane ${server.url} ${versionB.version}`]: [],
      });
      await context.setOffline(true);
      next.names.length = 0;
      await next.game.page.reload();
      await next.game.waitForText(2, 1, shown.prompt);
      await assertWhole(next.game, next.names, versionB);
      await guessWorks(next.game);
      next.game.expectNoErrors();
    } finally {
      await context.close();
      await server.close();
    }
  });
}

// The module's WebAssembly, damaged: cut short, or the host's page in its place.
const damages = [
  ['cut short', (bytes) => bytes.subarray(0, Math.floor(bytes.length / 2))],
  ["the host's page in its place", () => readFileSync(join(siteFolder, 'index.html'))],
];

for (const [damage, damaged] of damages) {
  test(`the offline copy of the module damaged (${damage}): a reload plays, and the copy is right again`, async () => {
    const server = await serveSite(siteFolder, { base });
    const context = await browser.newContext();
    try {
      const { game } = await openIn(context, server.url);
      await workerActivated(game.page);
      const wasm = stampedName('quirlane.wasm');
      const bytes = damaged(readFileSync(join(siteFolder, wasm)));
      await game.page.evaluate(
        async ([name, content]) => {
          const url = new URL(name, location.href).href;
          for (const key of await caches.keys()) {
            const cache = await caches.open(key);
            const response = await cache.match(url);
            await cache.put(url, new Response(new Uint8Array(content), response));
          }
        },
        [wasm, [...bytes]],
      );
      assert.deepEqual(Object.values(await keptCopies(game.page)), [[`${server.url}${wasm}`]]);

      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await guessWorks(game);
      assert.deepEqual(Object.values(await keptCopies(game.page)), [[]]);
      await context.setOffline(true);
      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await guessWorks(game);
      game.expectNoErrors();
    } finally {
      await context.close();
      await server.close();
    }
  });
}

// Resolves once `done()` says so, as the server's requests show; fails after a few seconds.
async function served(done) {
  for (const limit = Date.now() + 5000; !done();) {
    assert.ok(Date.now() < limit, 'the server was not asked');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// What the page and chromium say of a module that cannot be loaded, and of a page that may not
// register its worker.
const moduleFailure =
  /could not be loaded|Aborted\(|failed to asynchronously prepare wasm|CompileError|WebAssembly|falling back to ArrayBuffer instantiation/;
const workerBlocked = /Service Worker registration blocked|cannot be kept for playing offline/;

// With no worker, a host that lets the browser keep files with content names for good, and a
// module the browser kept damaged (a server sent it so, and sends it right again): the page
// that fails to load it has it fetched again, and one reload plays.
test("the browser's cache holds the module damaged, no worker: the page fetches it again, and a reload plays", async () => {
  const wasm = stampedName('quirlane.wasm');
  const damagedSite = join(scratch, 'damaged-module');
  cpSync(siteFolder, damagedSite, { recursive: true });
  for (const copy of [wasm, `${wasm}.br`, `${wasm}.gz`]) {
    rmSync(join(damagedSite, copy));
  }
  writeFileSync(join(damagedSite, wasm), readFileSync(join(siteFolder, wasm)).subarray(0, 1000));
  const server = await serveSite(damagedSite, { base, caching: 'immutable' });
  const context = await browser.newContext({ serviceWorkers: 'block' });
  try {
    const game = new GamePage(await context.newPage(), server.url);
    const failure = game.page.locator('#failure');
    await game.page.goto(server.url);
    await failure.waitFor({ state: 'visible' });
    assert.equal(
      await game.page.locator('#failure-title').innerText(),
      "Le jeu n'a pas pu être chargé.",
    );

    // The server's copy is right again, the browser's is not: the page fails once more, and
    // fetches the module again.
    server.serve(siteFolder);
    const wasmAnswers = () =>
      server.requests.filter(({ path, status }) => path === `${base}${wasm}` && status === 200)
        .length;
    const before = wasmAnswers();
    await game.page.reload();
    await failure.waitFor({ state: 'visible' });
    await served(() => wasmAnswers() > before);
    assert.deepEqual(
      game.errors.filter((error) => !moduleFailure.test(error) && !workerBlocked.test(error)),
      [],
    );

    game.errors.length = 0;
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    await guessWorks(game);
    assert.equal(await failure.isVisible(), false);
    game.errors = game.errors.filter((error) => !workerBlocked.test(error));
    game.expectNoErrors();
  } finally {
    await context.close();
    await server.close();
  }
});
