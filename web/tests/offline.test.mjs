// The site as it is published: installable, kept whole for playing offline, never run as a mix
// of two versions when a new one is copied onto the server, under its strict content security
// policy, and fetching its WebAssembly early and compressed.
import assert from 'node:assert/strict';
import {
  cpSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { chromiumOptions, launchChromium } from './support/browser.mjs';
import { GamePage, shown } from './support/game_page.mjs';
import { serveSite, siteFolder, siteSources, strictPolicy } from './support/site_server.mjs';
import {
  assertWhole,
  contentName,
  changedSite,
  guessWorks,
  halfPublished,
  noteRequests,
  openIn,
  versionOf,
  workerActivated,
} from './support/site_versions.mjs';
import { stampSite } from '../tools/stamp_site.mjs';

const base = '/jeux/quirlane/';
let browser;
let scratch;
let versionA;
let versionB;
let siteB;
// Version B with its scripts changed alone: its style sheet is version A's, under the same name.
let siteBScripts;

// A copy of a site whose files were all last changed `age` milliseconds ago.
function copyAged(folder, name, age) {
  const copy = join(scratch, name);
  cpSync(folder, copy, { recursive: true });
  const then = new Date(Date.now() - age);
  for (const file of readdirSync(copy)) {
    utimesSync(join(copy, file), then, then);
  }
  return copy;
}

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'quirlane-offline-'));
  versionA = versionOf(siteFolder);
  siteB = changedSite(scratch);
  versionB = versionOf(siteB);
  assert.notEqual(versionA.version, versionB.version);
  siteBScripts = changedSite(scratch, 'site-b-scripts', ['.js']);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (scratch) {
    rmSync(scratch, { recursive: true, force: true });
  }
});

// Also from a host that answers index.html with a redirect to its folder's address.
for (const [host, options] of [
  ['', {}],
  [', whose page redirects to its folder', { prettyUrls: true }],
]) {
  test(`after a first visit, the game loads and plays with no network, from a sub-path${host}`, async () => {
    const server = await serveSite(siteFolder, { base, ...options });
    const game = await GamePage.open(browser, server.url);
    try {
      assert.equal(await workerActivated(game.page), server.url);
      await game.page.context().setOffline(true);
      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await game.waitForText(1, 15, shown.title);
      await guessWorks(game);
      game.expectNoErrors();
    } finally {
      await game.close();
      await server.close();
    }
  });
}

test('an update served while a tab is open: the tab keeps its version, a reload gets another whole', async () => {
  const server = await serveSite(siteFolder, { base });
  const context = await browser.newContext();
  try {
    const { game, names } = await openIn(context, server.url);
    await workerActivated(game.page);
    // The tab of a second visit, which the worker of version A serves.
    names.length = 0;
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null));
    await assertWhole(game, names, versionA);

    // Version B copied onto the server; the browser finds it and keeps it waiting.
    server.serve(siteB);
    await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing ?? registration.waiting;
      if (worker.state !== 'installed') {
        await new Promise((resolve, reject) =>
          worker.addEventListener('statechange', () => {
            if (worker.state === 'installed') {
              resolve();
            } else if (worker.state === 'redundant') {
              reject(new Error('version B did not install'));
            }
          }),
        );
      }
    });
    assert.ok(
      await game.page.evaluate(
        async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
      ),
    );

    // The open tab plays on with version A: quitting, Enter and the button start new games.
    await game.stop();
    await game.type('Q');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    await game.press('Enter');
    await game.waitForText(2, 1, shown.prompt);
    await game.stop();
    await game.type('Q');
    await game.page.click('#play-again');
    await game.waitForText(2, 1, shown.prompt);
    await guessWorks(game);
    await assertWhole(game, names, versionA);

    // A reload runs version B, every file of it.
    names.length = 0;
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    await assertWhole(game, names, versionB);
    await guessWorks(game);

    // Offline, the tab still open, the worker of version A answers: version A, whole.
    await context.setOffline(true);
    names.length = 0;
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    await assertWhole(game, names, versionA);
    await guessWorks(game);
    await context.setOffline(false);
    game.expectNoErrors();

    // Once no tab of version A is open, version B takes over and version A's cache goes.
    await game.page.close();
    const next = await openIn(context, server.url);
    await assertWhole(next.game, next.names, versionB);
    await next.game.page.waitForFunction(
      async (version) => {
        const names = await caches.keys();
        return names.length === 1 && names[0].endsWith(` ${version}`);
      },
      versionB.version,
      { polling: 50 },
    );
    next.game.expectNoErrors();
  } finally {
    await context.close();
    await server.close();
  }
});

// As `python3 -m http.server` serves: Last-Modified, no Cache-Control, no compression. Such a
// server lets the browser keep what it fetched for a tenth of the files' age, without asking.
// What the page and chromium say when no service worker may be registered.
const workerBlocked = /Service Worker registration blocked|cannot be kept for playing offline/;
for (const serviceWorkers of ['allow', 'block']) {
  test(`a visit after an update to a server with Last-Modified only runs one version whole (service workers: ${serviceWorkers})`, async () => {
    const day = 24 * 3600 * 1000;
    const server = await serveSite(copyAged(siteFolder, `aged-a-${serviceWorkers}`, day), {
      caching: 'last-modified',
      encodings: [],
    });
    const context = await browser.newContext({ serviceWorkers });
    try {
      const first = await openIn(context, server.url);
      if (serviceWorkers === 'allow') {
        await workerActivated(first.game.page);
      }
      await assertWhole(first.game, first.names, versionA);
      await first.game.page.close();
      first.game.errors = first.game.errors.filter((error) => !workerBlocked.test(error));
      first.game.expectNoErrors();

      server.serve(copyAged(siteB, `aged-b-${serviceWorkers}`, 0));
      const second = await openIn(context, server.url);
      const version = await second.game.page
        .locator('meta[name="quirlane-version"]')
        .getAttribute('content');
      // The worker asks the server for the page each time, so it always finds the update; without
      // it, the browser may run the version it kept, but whole.
      if (serviceWorkers === 'allow') {
        assert.equal(version, versionB.version);
      }
      await assertWhole(
        second.game,
        second.names,
        version === versionA.version ? versionA : versionB,
      );
      await guessWorks(second.game);
      second.game.errors = second.game.errors.filter((error) => !workerBlocked.test(error));
      second.game.expectNoErrors();
    } finally {
      await context.close();
      await server.close();
    }
  });
}

test('under the strict policy, no violation: the page, the game, the worker and a guess', async () => {
  const server = await serveSite(siteFolder, { base });
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (event) => {
        window.violations.push(`${event.violatedDirective}: ${event.blockedURI}`);
      });
    });
    const game = new GamePage(await context.newPage(), server.url);
    const response = await game.page.goto(server.url);
    assert.equal(response.headers()['content-security-policy'], strictPolicy);
    await game.waitForText(2, 1, shown.prompt);
    await workerActivated(game.page);
    await guessWorks(game);
    await game.give();
    assert.deepEqual(await game.page.evaluate(() => window.violations), []);
    game.expectNoErrors();
  } finally {
    await context.close();
    await server.close();
  }
});

// Chromium installs no application from an incognito window, which playwright's contexts are:
// this test has a profile of its own.
test("installable: a French manifest, relative to its folder, with the game's icon", async () => {
  const server = await serveSite(siteFolder, { base });
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, chromiumOptions());
  try {
    const game = new GamePage(context.pages()[0] ?? (await context.newPage()), server.url);
    await game.page.goto(server.url);
    await game.waitForText(2, 1, shown.prompt);
    const devTools = await context.newCDPSession(game.page);
    const { installabilityErrors } = await devTools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, errors, data } = await devTools.send('Page.getAppManifest');
    assert.equal(url, `${server.url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    // The application is the folder's, not the server's: another game beside it is another.
    const { appId, recommendedId } = await devTools.send('Page.getAppId');
    assert.equal(appId, server.url);
    assert.equal(new URL(recommendedId ?? server.url, server.url).href, server.url);
    assert.equal(manifest.name, 'Quirlane');
    assert.equal(manifest.lang, 'fr');
    assert.match(manifest.description, /mot secret de six lettres/);
    assert.deepEqual(
      [manifest.start_url, manifest.scope, manifest.display],
      ['./', './', 'standalone'],
    );
    assert.deepEqual([manifest.background_color, manifest.theme_color], ['#000000', '#000000']);
    const icon = await context.request.get(new URL(manifest.icons[0].src, url).href);
    assert.equal(icon.headers()['content-type'], 'image/svg+xml');
    assert.match(await icon.text(), /^<svg /);
    // The page's own icon is the same picture.
    assert.equal(
      await game.page.locator('link[rel="icon"]').getAttribute('href'),
      manifest.icons[0].src,
    );
    game.expectNoErrors();
  } finally {
    await context.close();
    await server.close();
  }
});

// The module's own fetch takes the preloaded response: one request, and no warning from chromium
// that a preload went unused or was made with other credentials (it warns a few seconds after
// the page's load event).
test('the WebAssembly is preloaded once, compressed, and the preload is used', async () => {
  const server = await serveSite(siteFolder);
  const game = await GamePage.open(browser, server.url);
  try {
    const wasm = [];
    game.page.on('response', (response) => {
      if (response.url().endsWith('.wasm')) {
        wasm.push(response);
      }
    });
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    await game.page.waitForTimeout(3500);
    assert.equal(wasm.length, 1, wasm.map((response) => response.url()).join(', '));
    assert.ok(
      ['br', 'gzip'].includes(wasm[0].headers()['content-encoding']),
      JSON.stringify(wasm[0].headers()),
    );
    assert.equal(wasm[0].headers()['content-type'], 'application/wasm');
    game.expectNoErrors();
  } finally {
    await game.close();
    await server.close();
  }
});

// A host that lets the browser keep files with content names for good, and has it ask for the
// others each time: the first visit fetches each file once, the worker taking those the page
// loaded from the browser's cache, and asking only whether the others still stand.
test('a first visit transfers each file once, the page and the worker together', async () => {
  const server = await serveSite(siteFolder, { base, caching: 'immutable' });
  const context = await browser.newContext();
  try {
    const { game } = await openIn(context, server.url);
    await workerActivated(game.page);
    await guessWorks(game);
    const transfers = new Map();
    for (const { path, status } of server.requests) {
      if (status === 200) {
        transfers.set(path, (transfers.get(path) ?? 0) + 1);
      }
    }
    assert.deepEqual(
      [...transfers].filter(([, count]) => count > 1),
      [],
      'files transferred more than once',
    );
    // Each file of the list came once, the page's also at its folder's address.
    for (const name of [...versionA.files, 'sw.js']) {
      assert.equal(transfers.get(`${base}${name}`), 1, name);
    }
    assert.equal(transfers.get(base), 1);
    game.expectNoErrors();
  } finally {
    await context.close();
    await server.close();
  }
});

// What chromium reports of a page whose files are missing: their 404s, and the WebAssembly it
// preloaded for a module that never ran.
const missingFile =
  /^console error: Failed to load resource: the server responded with a status of 404/;
const unusedPreload =
  /^console warning: The resource \S+ was preloaded using link preload but not used/;

for (const [what, folder, next] of [
  ['its scripts', 'half-scripts', () => siteBScripts],
  ['its scripts and its style sheet', 'half-all', () => siteB],
]) {
  test(`a site half published, ${what} not there yet: the page says so in French and reloads`, async () => {
    const server = await serveSite(halfPublished(scratch, folder, next()), { base });
    const context = await browser.newContext();
    try {
      const game = new GamePage(await context.newPage(), server.url);
      await game.page.goto(server.url);
      // Shown once the page's script has had long enough to run and has not.
      const failure = game.page.locator('#failure');
      await failure.waitFor({ state: 'visible', timeout: 15000 });
      assert.match(await failure.innerText(), /Le jeu n'a pas pu démarrer\./);
      assert.match(
        await failure.innerText(),
        /nouvelle version est peut-être en cours de publication/,
      );
      const reload = failure.getByRole('link', { name: 'Recharger la page' });
      assert.equal(await reload.isVisible(), true);
      // Nothing went wrong but the files missing, and some were.
      const present = new Set(readdirSync(siteFolder));
      const missing = game.errors.filter((error) => {
        const found = /^404 for (\S+)$/.exec(error);
        return found && !present.has(new URL(found[1]).pathname.slice(base.length));
      });
      assert.ok(missing.length > 0, game.errors.join('\n'));
      assert.deepEqual(
        game.errors.filter(
          (error) =>
            !missing.includes(error) && !missingFile.test(error) && !unusedPreload.test(error),
        ),
        [],
      );

      // Published whole, the link plays the new version.
      server.serve(next());
      game.errors.length = 0;
      const names = noteRequests(game, server.url);
      await reload.click();
      await game.waitForText(2, 1, shown.prompt);
      assert.equal(await failure.isVisible(), false);
      await assertWhole(game, names, versionOf(next()));
      await guessWorks(game);
      game.expectNoErrors();
    } finally {
      await context.close();
      await server.close();
    }
  });
}

// Two copies of the game under one server, each in its folder, as two versions may be: each
// keeps its own files for playing offline, and installing one leaves the other's.
test('two copies in two folders of one server keep apart, offline too', async () => {
  const parent = join(scratch, 'two-folders');
  cpSync(siteFolder, join(parent, 'a'), { recursive: true });
  cpSync(siteB, join(parent, 'b'), { recursive: true });
  const server = await serveSite(parent);
  const context = await browser.newContext();
  try {
    const copies = [
      [`${server.url}a/`, versionA],
      [`${server.url}b/`, versionB],
    ];
    const opened = [];
    for (const [url, version] of copies) {
      const { game, names } = await openIn(context, url);
      assert.equal(await workerActivated(game.page), url);
      await assertWhole(game, names, version);
      opened.push({ game, names, version });
    }
    assert.equal((await opened[0].game.page.evaluate(() => caches.keys())).length, 2);
    await context.setOffline(true);
    for (const { game, names, version } of opened) {
      names.length = 0;
      await game.page.reload();
      await game.waitForText(2, 1, shown.prompt);
      await assertWhole(game, names, version);
      await guessWorks(game);
    }
    for (const { game } of opened) {
      game.expectNoErrors();
    }
  } finally {
    await context.close();
    await server.close();
  }
});

// The page's licence link, to the licence served beside it.
test('the page links its licence: the MIT licence, served as text from its folder', async () => {
  const server = await serveSite(siteFolder, { base });
  const game = await GamePage.open(browser, server.url);
  try {
    const link = game.page.getByRole('link', { name: 'Licence MIT' });
    assert.equal(await link.getAttribute('id'), 'licence');
    // What it leads to, fetched (followed by a click, the licence shows as a text document, for
    // which chromium asks the server's root for an icon: outside the site).
    const href = await link.evaluate((anchor) => anchor.href);
    assert.equal(href, `${server.url}LICENSE.txt`);
    const response = await game.page.request.get(href);
    assert.equal(response.status(), 200);
    assert.equal(response.headers()['content-type'], 'text/plain; charset=utf-8');
    const text = await response.text();
    assert.equal(text, readFileSync(join(siteFolder, 'LICENSE.txt'), 'utf8'));
    assert.match(text, /^MIT License\n/);
    assert.match(text, /Permission is hereby granted, free of charge, to any person/);
    game.expectNoErrors();
  } finally {
    await game.close();
    await server.close();
  }
});

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(bytes.subarray(12, 16).toString('latin1'), 'IHDR');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test("the PNG icons are served, real PNGs of their sizes: the touch icon and the manifest's", async () => {
  const server = await serveSite(siteFolder, { base });
  const game = await GamePage.open(browser, server.url);
  try {
    const manifestUrl = await game.page
      .locator('link[rel="manifest"]')
      .evaluate((link) => link.href);
    const manifest = await (await game.page.request.get(manifestUrl)).json();
    const large = manifest.icons.filter((icon) => icon.type === 'image/png');
    assert.deepEqual(
      large.map((icon) => icon.sizes),
      ['512x512'],
    );
    const icons = [
      [await game.page.locator('link[rel="apple-touch-icon"]').evaluate((link) => link.href), 180],
      [new URL(large[0].src, manifestUrl).href, 512],
    ];
    for (const [url, size] of icons) {
      assert.ok(url.startsWith(server.url), url);
      const response = await game.page.request.get(url);
      assert.equal(response.status(), 200, url);
      assert.equal(response.headers()['content-type'], 'image/png');
      assert.deepEqual(pngSize(await response.body()), [size, size], url);
    }
    assert.match(icons[0][0], /\/quirlane-180\.[0-9a-f]{10}\.png$/);
    game.expectNoErrors();
  } finally {
    await game.close();
    await server.close();
  }
});

test('the stamped site: its list, its precompressed copies and its licences', () => {
  const names = readdirSync(siteFolder);
  const files = names.filter(
    (name) => !name.endsWith('.gz') && !name.endsWith('.br') && name !== 'sw.js',
  );
  assert.deepEqual([...versionA.files].sort(), files.sort());
  // The game's own licence, the one the page links: the page uses nobody else's code.
  assert.deepEqual(
    files.filter((name) => /licen[cs]e/i.test(name)),
    ['LICENSE.txt'],
  );
  // Each file with a content name is loaded by the version: named by its page, its manifest or
  // another of its files (the worker's list aside, which names them all).
  const naming = files
    .filter((name) => /\.(html|webmanifest|js|css)$/.test(name))
    .map((name) => [name, readFileSync(join(siteFolder, name), 'utf8')]);
  for (const name of files.filter((file) => contentName.test(file))) {
    assert.ok(
      naming.some(
        ([other, text]) =>
          other !== name &&
          new RegExp(`["'\`](\\./)?${name.replace(/\./g, '\\.')}["'\`]`).test(text),
      ),
      name,
    );
  }
  // The pictures and the WebAssembly are their sources, byte for byte.
  for (const name of files.filter((file) => /\.(png|wasm)$/.test(file))) {
    const source = name.replace(/\.[0-9a-f]{10}(?=\.[a-z]+$)/, '');
    assert.deepEqual(
      readFileSync(join(siteFolder, name)),
      readFileSync(join(siteSources, source)),
      name,
    );
  }
  for (const name of [...files, 'sw.js'].filter((file) =>
    /\.(html|js|css|wasm|svg|webmanifest)$/.test(file),
  )) {
    const bytes = readFileSync(join(siteFolder, name));
    assert.deepEqual(gunzipSync(readFileSync(join(siteFolder, `${name}.gz`))), bytes, `${name}.gz`);
    assert.deepEqual(
      brotliDecompressSync(readFileSync(join(siteFolder, `${name}.br`))),
      bytes,
      `${name}.br`,
    );
  }
});

test('the stamp refuses a page that names what the site cannot serve', () => {
  const cases = [
    [
      'a missing file',
      (page) => page.replace('href="page.css"', 'href="missing.css"'),
      /does not hold/,
    ],
    [
      "a path from the server's root",
      (page) => page.replace('src="main.js"', 'src="/main.js"'),
      /any folder/,
    ],
    [
      'a script from elsewhere',
      (page) => page.replace('src="main.js"', 'src="https://example.org/main.js"'),
      /outside the site/,
    ],
    [
      'no version stamp',
      (page) => page.replace(/<meta name="quirlane-version"[^>]*>/, ''),
      /quirlane-version/,
    ],
  ];
  for (const [what, change, report] of cases) {
    const sources = join(scratch, 'bad-sources');
    rmSync(sources, { recursive: true, force: true });
    cpSync(siteSources, sources, { recursive: true });
    const page = readFileSync(join(sources, 'index.html'), 'utf8');
    const changed = change(page);
    assert.notEqual(changed, page, what);
    writeFileSync(join(sources, 'index.html'), changed);
    assert.throws(() => stampSite(sources, join(scratch, 'bad-site')), report, what);
  }
});

// A script names a file as a string; a name in a comment is none, and changes no other name. The
// page's main.js imports fit.js: were the comment a reference, each would name the other.
test('a file named in a comment is no reference: it renames nothing and ties nothing', () => {
  const sources = join(scratch, 'commented-sources');
  rmSync(sources, { recursive: true, force: true });
  cpSync(siteSources, sources, { recursive: true });
  writeFileSync(
    join(sources, 'fit.js'),
    `${readFileSync(join(sources, 'fit.js'), 'utf8')}\n// (main.js) runs it, as (list_report.js) does not\n`,
  );
  const folder = join(scratch, 'commented-site');
  stampSite(sources, folder);
  const named = (files, script) =>
    files.find((file) => file.startsWith(`${script}.`) && file.endsWith('.js'));
  const before = versionA.files;
  const after = versionOf(folder).files;
  assert.notEqual(named(after, 'fit'), named(before, 'fit'));
  assert.match(
    readFileSync(join(folder, named(after, 'fit')), 'utf8'),
    /\/\/ \(main\.js\) runs it, as \(list_report\.js\) does not\n$/,
  );
  assert.equal(named(after, 'list_report'), named(before, 'list_report'));
});
