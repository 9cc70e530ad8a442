// Figures of the browser build, printed with their budgets, as the native bench prints its own,
// beside the figure measured before the page drew its own screen: the bytes of a first load and
// of a first visit, the time to the first game screen (on 127.0.0.1 and over a slow mobile link),
// the main thread's work while the game waits, the time from a key to its echo, and the font's
// size on a phone held in landscape; in Debian's headless chromium.
// Exit status 0 when every figure meets its budget, 1 when one does not, 2 when one could not be
// measured. Run after building the site: `node figures.mjs` in web/.
import { createServer } from 'node:http';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join } from 'node:path';
import { launchChromium } from './tests/support/browser.mjs';
import { GamePage, shown } from './tests/support/game_page.mjs';
import { serveSite, siteFolder, strictPolicy } from './tests/support/site_server.mjs';

const startUpRuns = 10;
const slowLinkRuns = 5;
const echoedKeys = 200;
const idleSeconds = 10;
// A slow mobile link: 1.6 Mbit/s down, 0.75 Mbit/s up, 150 ms round trip.
const slowLink = {
  offline: false,
  latency: 150,
  downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8,
};
const desktop = { viewport: { width: 1280, height: 720 } };
const phoneInLandscape = {
  viewport: { width: 844, height: 390 },
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 3,
};
// The cursor after the prompt, where typing starts.
const promptCursor = { row: 2, column: 67 };
const contentName = /\.[0-9a-f]{10}\.[a-z]+$/;

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

// The site's files, without their precompressed copies.
const siteFiles = () =>
  readdirSync(siteFolder).filter((name) => !name.endsWith('.gz') && !name.endsWith('.br'));

// What a server sends for `file` in `encoding`: its precompressed copy, or the file itself when
// it has none (the pictures).
function servedSize(file, encoding) {
  const suffix = { br: '.br', gzip: '.gz' }[encoding];
  try {
    return statSync(join(siteFolder, `${file}${suffix}`)).size;
  } catch {
    return statSync(join(siteFolder, file)).size;
  }
}

// Set up in the page before its own script: notes in `window.firstScreenAt`, in the page's clock
// (milliseconds since navigation), the frame after the one in which the DOM first shows the whole
// first screen, its prompt on row 2 and the cursor after it.
function noteFirstScreen([prompt, cursorAt]) {
  const complete = () => {
    const row = document.querySelectorAll('#screen .row')[1];
    const cursor = document.querySelector('#screen .cursor');
    return (
      row?.textContent.startsWith(prompt) &&
      cursor &&
      !cursor.hidden &&
      Number(cursor.style.getPropertyValue('--row')) === cursorAt.row &&
      Number(cursor.style.getPropertyValue('--column')) === cursorAt.column
    );
  };
  const observer = new MutationObserver(() => {
    if (complete()) {
      observer.disconnect();
      requestAnimationFrame(() => {
        window.firstScreenAt = performance.now();
      });
    }
  });
  observer.observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
    attributes: true,
  });
}

// A new page in a new context (a first visit: nothing cached, no service worker), with the first
// screen noted; `link`, when given, is the network its requests go through, emulated by chromium.
async function firstVisit(browser, url, { link, onRequest } = {}) {
  const context = await browser.newContext(desktop);
  const page = await context.newPage();
  if (onRequest) {
    page.on('request', onRequest);
  }
  if (link) {
    const devTools = await context.newCDPSession(page);
    await devTools.send('Network.enable');
    await devTools.send('Network.setCacheDisabled', { cacheDisabled: true });
    await devTools.send('Network.emulateNetworkConditions', link);
  }
  await page.addInitScript(noteFirstScreen, [shown.prompt, promptCursor]);
  await page.goto(url);
  await page.waitForFunction(() => window.firstScreenAt !== undefined, null, { timeout: 30000 });
  return { context, page, at: await page.evaluate(() => window.firstScreenAt) };
}

// 1. Every file the browser asks for before the first game screen, as served: gzip and brotli.
async function firstLoadBytes(browser) {
  const site = await serveSite();
  const asked = new Set();
  try {
    const { context } = await firstVisit(browser, site.url, {
      onRequest: (request) => asked.add(new URL(request.url()).pathname.slice(1) || 'index.html'),
    });
    await context.close();
  } finally {
    await site.close();
  }
  // The manifest and the icons index.html names, which a phone's browser loads with the page
  // even where headless chromium does not.
  const page = readFileSync(join(siteFolder, 'index.html'), 'utf8');
  for (const [, name] of page.matchAll(
    /<link rel="(?:manifest|icon|apple-touch-icon)"[^>]*href="([^"]+)"/g,
  )) {
    asked.add(name);
  }
  const files = [...asked];
  const sum = (encoding) => files.reduce((total, file) => total + servedSize(file, encoding), 0);
  return { files, gzip: sum('gzip'), br: sum('br') };
}

// 2. The time to the first game screen: the median over `runs` first visits.
async function startUpTime(browser, { runs, link, encodings }) {
  const site = await serveSite(siteFolder, encodings ? { encodings } : {});
  const times = [];
  try {
    for (let run = 0; run < runs; run++) {
      const { context, at } = await firstVisit(browser, site.url, { link });
      times.push(at);
      await context.close();
    }
  } finally {
    await site.close();
  }
  return percentile(times, 0.5);
}

// A server over the site folder as a host that lets browsers keep the site serves it: a file with
// a content name is kept for good, any other is checked each time against its Last-Modified.
// `sent` counts the bodies' bytes, compressed as they go out.
async function serveKept() {
  const counter = { sent: 0, encodings: new Set() };
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
    const headers = { 'Content-Security-Policy': strictPolicy, Vary: 'Accept-Encoding' };
    const file = join(siteFolder, name);
    if (name.includes('/') || !siteFiles().includes(name)) {
      response.writeHead(404, headers).end();
      return;
    }
    const modified = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
    if (contentName.test(name)) {
      headers['Cache-Control'] = 'public, max-age=31536000, immutable';
    } else {
      headers['Cache-Control'] = 'no-cache';
      headers['Last-Modified'] = modified.toUTCString();
      const since = Date.parse(request.headers['if-modified-since'] ?? '');
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        response.writeHead(304, headers).end();
        return;
      }
    }
    const types = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };
    headers['Content-Type'] = types[extname(name)] ?? 'application/octet-stream';
    const accepted = request.headers['accept-encoding'] ?? '';
    const encoding = ['br', 'gzip'].find((candidate) => accepted.includes(candidate));
    let body = readFileSync(file);
    if (encoding && servedSize(name, encoding) !== body.length) {
      body = readFileSync(`${file}${encoding === 'br' ? '.br' : '.gz'}`);
      headers['Content-Encoding'] = encoding;
      counter.encodings.add(encoding);
    }
    counter.sent += body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    counter,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}

// 3. The bytes sent for a first visit, until the service worker keeps the site, against the
// site's files sent once each.
async function firstVisitBytes(browser) {
  const site = await serveKept();
  try {
    const { context, page } = await firstVisit(browser, site.url);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const worker = registration.active;
      if (worker.state !== 'activated') {
        await new Promise((resolve) =>
          worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()),
        );
      }
    });
    await context.close();
    const encoding = site.counter.encodings.has('br') ? 'br' : 'gzip';
    const own = siteFiles().reduce((total, file) => total + servedSize(file, encoding), 0);
    return { sent: site.counter.sent, own, encoding };
  } finally {
    await site.close();
  }
}

// 4. The main thread's work over `idleSeconds` while nothing is typed, at the prompt and, after
// "stop", in the end menu: its busy share, and the style recalculations and layouts it did.
async function idleWork(browser) {
  const site = await serveSite();
  const game = await GamePage.open(browser, site.url);
  try {
    const devTools = await game.cdp();
    await devTools.send('Performance.enable');
    const metrics = async () => {
      const { metrics: list } = await devTools.send('Performance.getMetrics');
      return Object.fromEntries(list.map(({ name, value }) => [name, value]));
    };
    const idle = async () => {
      // Past whatever the page still does once it has shown a screen.
      await game.page.waitForTimeout(1000);
      const before = await metrics();
      await game.page.waitForTimeout(idleSeconds * 1000);
      const after = await metrics();
      return {
        busy: (after.TaskDuration - before.TaskDuration) / idleSeconds,
        recalcs: after.RecalcStyleCount - before.RecalcStyleCount,
        layouts: after.LayoutCount - before.LayoutCount,
      };
    };
    const prompt = await idle();
    await game.stop();
    const menu = await idle();
    game.expectNoErrors();
    return { prompt, menu };
  } finally {
    await game.close();
    await site.close();
  }
}

// Notes, for each key, the time from its keydown until the frame after the one in which row 2
// changed in answer; `window.echoes.next()` answers once the key pressed after it has echoed.
function noteEchoes() {
  const row = () => document.querySelectorAll('#screen .row')[1].textContent;
  const echoes = { samples: [], pending: null, answer: null };
  echoes.next = () =>
    new Promise((resolve) => {
      echoes.answer = resolve;
      setTimeout(() => resolve(false), 5000);
    });
  window.echoes = echoes;
  // On the window, in the capture phase: before the page's own handlers answer the key.
  window.addEventListener(
    'keydown',
    (event) => {
      echoes.pending = { time: event.timeStamp, before: row() };
    },
    true,
  );
  new MutationObserver(() => {
    const { pending } = echoes;
    if (pending && row() !== pending.before) {
      echoes.pending = null;
      requestAnimationFrame(() => {
        echoes.samples.push(performance.now() - pending.time);
        echoes.answer?.(true);
      });
    }
  }).observe(document.getElementById('screen'), {
    subtree: true,
    childList: true,
    characterData: true,
  });
}

// 5. Key to painted echo, for `echoedKeys` keys typed in the game's field, letters and Backspace
// in turn, with chromium's CPU slowed `slowdown` times.
async function echoTimes(browser, slowdown) {
  const site = await serveSite();
  const game = await GamePage.open(browser, site.url);
  try {
    await (await game.cdp()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await game.page.evaluate(noteEchoes);
    for (let key = 0; key < echoedKeys; key++) {
      const echoed = game.page.evaluate(() => window.echoes.next());
      await game.press(key % 2 === 0 ? 'a' : 'Backspace');
      if (!(await echoed)) {
        throw new Error(`key ${key + 1} of ${echoedKeys} had no echo on row 2 within 5 s`);
      }
    }
    const samples = await game.page.evaluate(() => window.echoes.samples);
    game.expectNoErrors();
    return { median: percentile(samples, 0.5), p90: percentile(samples, 0.9) };
  } finally {
    await game.close();
    await site.close();
  }
}

// 6. The screen's font size once the page has fitted it to the window and stopped changing it.
async function settledFontSize(browser) {
  const site = await serveSite();
  const context = await browser.newContext(phoneInLandscape);
  const game = new GamePage(await context.newPage(), site.url);
  try {
    await game.page.goto(site.url);
    await game.waitForText(2, 1, shown.prompt);
    const size = () =>
      game.page.evaluate(() => getComputedStyle(document.getElementById('screen')).fontSize);
    let last = await size();
    for (let settled = 0; settled < 5;) {
      await game.page.waitForTimeout(100);
      const now = await size();
      settled = now === last ? settled + 1 : 0;
      last = now;
    }
    game.expectNoErrors();
    return parseFloat(last);
  } finally {
    await context.close();
    await site.close();
  }
}

// --- The table.

const rows = [];
let status = 0;
// A row: `ratio` is the figure over its budget (null for none); `over`, when given, says instead
// whether the figure is past its budget.
function figure(measure, text, budget, before, ratio, over = ratio !== null && ratio > 1) {
  rows.push({ measure, text, budget, before, ratio, over });
  if (over && status === 0) {
    status = 1;
  }
}

// Runs one figure's measure; a measure that fails leaves its row saying so, and the others run.
async function measured(measure, take) {
  try {
    await take();
  } catch (error) {
    rows.push({ measure, text: 'not measured', budget: '', before: '', ratio: null, over: false });
    console.error(`figures: ${measure}: ${error.message}`);
    status = 2;
  }
}

const browser = await launchChromium();
try {
  await measured('first load', async () => {
    const load = await firstLoadBytes(browser);
    const label = `first load, gzipped (${load.files.length} files)`;
    figure(label, kilobytes(load.gzip), '<= 100 KB', '170 KB', load.gzip / 1024 / 100);
    figure('first load, brotli (no budget)', kilobytes(load.br), '', '150 KB', null);
  });
  await measured('first game screen', async () => {
    const median = await startUpTime(browser, { runs: startUpRuns });
    const label = `navigation to the first game screen, median of ${startUpRuns}`;
    figure(label, `${median.toFixed(0)} ms`, '<= 500 ms', '111 ms', median / 500);
  });
  await measured('first game screen over a slow link', async () => {
    for (const encoding of ['gzip', 'br']) {
      const median = await startUpTime(browser, {
        runs: slowLinkRuns,
        link: slowLink,
        encodings: [encoding],
      });
      const label = `the same over 1.6/0.75 Mbit/s, 150 ms, ${encoding}, median of ${slowLinkRuns}`;
      const before = encoding === 'gzip' ? '1330 ms' : '';
      figure(label, `${median.toFixed(0)} ms`, '<= 900 ms', before, median / 900);
    }
  });
  await measured('first visit', async () => {
    const visit = await firstVisitBytes(browser);
    const label = `first visit until the worker is active, ${visit.encoding}, x the site's ${kilobytes(visit.own)}`;
    const ratio = visit.sent / visit.own;
    figure(label, `${kilobytes(visit.sent)} ${ratio.toFixed(2)}x`, '<= 1.1x', '1.97x', ratio / 1.1);
  });
  await measured('idle main thread', async () => {
    const { prompt, menu } = await idleWork(browser);
    const busy = (share) => `${(share * 100).toFixed(2)} %`;
    figure(
      `main thread busy, ${idleSeconds} s at the prompt`,
      busy(prompt.busy),
      '<= 0.3 %',
      '2.95 %',
      prompt.busy / 0.003,
    );
    figure(
      `style recalculations / layouts, ${idleSeconds} s at the prompt`,
      `${prompt.recalcs} / ${prompt.layouts}`,
      '0 / -',
      '601 / -',
      null,
      prompt.recalcs > 0,
    );
    figure(
      `main thread busy, ${idleSeconds} s in a menu (no budget)`,
      busy(menu.busy),
      '',
      '0.15 %',
      null,
    );
    figure(
      `style recalculations / layouts, ${idleSeconds} s in a menu`,
      `${menu.recalcs} / ${menu.layouts}`,
      '',
      '',
      null,
    );
  });
  for (const slowdown of [1, 4]) {
    await measured(`key to echo, CPU / ${slowdown}`, async () => {
      const { median, p90 } = await echoTimes(browser, slowdown);
      const cpu = slowdown === 1 ? '' : `, CPU slowed ${slowdown}x`;
      figure(
        `key to painted echo, median / p90, ${echoedKeys} keys${cpu}`,
        `${median.toFixed(2)} / ${p90.toFixed(2)} ms`,
        '<= 16.7 ms',
        slowdown === 1 ? '0.30 / 1.30 p99' : '',
        p90 / 16.7,
      );
    });
  }
  await measured('font size', async () => {
    const size = await settledFontSize(browser);
    figure(
      'font size in landscape on an 844x390 phone',
      `${size} px`,
      '>= 12 px',
      '13 px',
      12 / size,
    );
  });
} finally {
  await browser.close();
}

const columnsOf = (row) => [
  row.measure.padEnd(76),
  row.text.padStart(18),
  row.budget.padStart(11),
  row.before.padStart(16),
  `  ${row.ratio === null ? '' : row.ratio.toFixed(2)}${row.over ? '  OVER' : ''}`,
];
console.log(
  columnsOf({
    measure: 'measure',
    text: 'figure',
    budget: 'budget',
    before: 'before',
    ratio: null,
    over: false,
  })
    .join('')
    .concat('ratio'),
);
for (const row of rows) {
  console.log(columnsOf(row).join(''));
}
process.exit(status);
