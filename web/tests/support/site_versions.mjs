// The site's versions as the tests make and check them: a version B of the built site (version
// A), a site half published, and what a page of one version loads.
import assert from 'node:assert/strict';
import { cpSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { GamePage, shown } from './game_page.mjs';
import { siteFolder, siteSources } from './site_server.mjs';
import { stampSite } from '../../tools/stamp_site.mjs';

// A name the stamp gives a file from its content.
export const contentName = /\.[0-9a-f]{10}\.[a-z]+$/;

// The version a stamped site's worker holds: its stamp and its list of files.
export function versionOf(folder) {
  const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
  const list = /^const site = (\{.*\});$/m.exec(worker);
  assert.ok(list, 'sw.js holds no version list');
  return JSON.parse(list[1]);
}

// A WebAssembly custom section: a change to the module that changes nothing it does.
function customSection(name, payload) {
  const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(payload)]);
  assert.ok(name.length < 128 && body.length < 128);
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// Version B: the same sources, every file the page loads changed (or the files of the types
// `changed` only), stamped by the build's own tool into the folder `name` of the folder `scratch`.
export function changedSite(scratch, name = 'site-b', changed = ['.js', '.css', '.svg', '.wasm']) {
  const sources = join(scratch, `sources-${name}`);
  cpSync(siteSources, sources, { recursive: true });
  for (const file of readdirSync(sources).map((source) => join(sources, source))) {
    const type = extname(file);
    if (!changed.includes(type)) {
      continue;
    }
    if (type === '.js' || type === '.css') {
      writeFileSync(file, `${readFileSync(file, 'utf8')}\n/* version B */\n`);
    } else if (type === '.svg') {
      writeFileSync(file, `${readFileSync(file, 'utf8')}<!-- version B -->\n`);
    } else if (type === '.wasm') {
      writeFileSync(
        file,
        Buffer.concat([readFileSync(file), customSection('quirlane-test', 'version B')]),
      );
    }
  }
  const folder = join(scratch, name);
  stampSite(sources, folder);
  return folder;
}

// Version A's folder, with the page and worker of version `next` (a folder) copied in over it, in
// the folder `name` of the folder `scratch`: a site half published, whose page names files not
// yet there.
export function halfPublished(scratch, name, next) {
  const folder = join(scratch, name);
  cpSync(siteFolder, folder, { recursive: true });
  for (const file of readdirSync(next).filter((file) => /^(index\.html|sw\.js)/.test(file))) {
    cpSync(join(next, file), join(folder, file));
  }
  return folder;
}

// Every file the page asks for, by its name in the site, from now on.
export function noteRequests(game, url) {
  const names = [];
  game.page.on('request', (request) => {
    if (request.url().startsWith(url)) {
      names.push(new URL(request.url()).pathname.slice(new URL(url).pathname.length));
    }
  });
  return names;
}

// Checks that a page runs one version whole: its stamp, and every file with a content name it
// asked for, the module among them, from that version's list.
export async function assertWhole(game, names, version) {
  assert.equal(
    await game.page.locator('meta[name="quirlane-version"]').getAttribute('content'),
    version.version,
  );
  const loaded = names.filter((name) => contentName.test(name));
  assert.deepEqual(
    loaded.filter((name) => !version.files.includes(name)),
    [],
    `files of another version than ${version.version}`,
  );
  for (const module of [
    /^quirlane\.[0-9a-f]{10}\.js$/,
    /^quirlane\.[0-9a-f]{10}\.wasm$/,
    /^main\.[0-9a-f]{10}\.js$/,
  ]) {
    assert.ok(
      loaded.some((name) => module.test(name)),
      `${module} not loaded: ${names.join(', ')}`,
    );
  }
}

// Waits until the site's worker controls the site from the next page on.
export function workerActivated(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) =>
        worker.addEventListener('statechange', () => {
          if (worker.state === 'activated') {
            resolve();
          }
        }),
      );
    }
    return registration.scope;
  });
}

export async function guessWorks(game) {
  await game.type('maison');
  await game.press('Enter');
  await game.waitForText(3, 3, 'maison');
}

export async function openIn(context, url) {
  const game = new GamePage(await context.newPage(), url);
  const names = noteRequests(game, url);
  await game.page.goto(url);
  await game.waitForText(2, 1, shown.prompt);
  return { game, names };
}
