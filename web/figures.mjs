// Figures of the browser build, printed with their budgets, as the native bench prints its own,
// beside the figure measured before the page drew its own screen: the bytes of a first load and
// of a first visit, the time to the first game screen (on 127.0.0.1 and over a slow mobile link),
// the main thread's work while the game waits, the time from a key to its echo, and the font's
// size on a phone held in landscape; in Debian's headless chromium.
// Exit status 0 when every figure meets its budget, 1 when one does not, 2 when one could not be
// measured. Run after building the site: `node figures.mjs` in web/.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './tests/support/browser.mjs';
import { GamePage, shown } from './tests/support/game_page.mjs';
import { serveSite, siteFolder } from './tests/support/site_server.mjs';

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
  const compressed = join(siteFolder, `${file}${{ br: '.br', gzip: '.gz' }[encoding]}`);
  return statSync(existsSync(compressed) ? compressed : join(siteFolder, file)).size;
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
  const requested = new Set();
  let asked;
  try {
    const { context } = await firstVisit(browser, site.url, {
      onRequest: (request) =>
        requested.add(new URL(request.url()).pathname.slice(1) || 'index.html'),
    });
    asked = new Set(requested);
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

// 3. The bytes sent for a first visit, until the service worker keeps the site, against the
// site's files sent once each.
async function firstVisitBytes(browser) {
  // Served as a host that lets browsers keep the site: a file with a content name is kept for
  // good, any other is checked each time against its Last-Modified.
  const site = await serveSite(siteFolder, { caching: 'immutable' });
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
    const encoding = site.requests.some((request) => request.encoding === 'br') ? 'br' : 'gzip';
    const own = siteFiles().reduce((total, file) => total + servedSize(file, encoding), 0);
    const sent = site.requests.reduce((total, request) => total + request.bytes, 0);
    return { sent, own, encoding };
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
// changed in answer; `window.echoes.echoed(count)` answers true once `count` keys have echoed,
// false when they have not after 5 s.
function noteEchoes() {
  const row = () => document.querySelectorAll('#screen .row')[1].textContent;
  const echoes = { samples: [], pending: null, waiting: null };
  echoes.echoed = (count) =>
    new Promise((resolve) => {
      if (echoes.samples.length >= count) {
        resolve(true);
        return;
      }
      echoes.waiting = { count, resolve };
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
        if (echoes.waiting && echoes.samples.length >= echoes.waiting.count) {
          echoes.waiting.resolve(true);
        }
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
      await game.press(key % 2 === 0 ? 'a' : 'Backspace');
      if (!(await game.page.evaluate((count) => window.echoes.echoed(count), key + 1))) {
        throw new Error(`key ${key + 1} of ${echoedKeys} had no echo on row 2 within 5 s`);
      }
      // A typist's keys come at any moment of a frame, not just after the frame of an echo:
      // the pauses between keys spread them over the frame's 16.7 ms.
      await game.page.waitForTimeout(20 + ((key * 7) % 17));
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

// --- The table: each figure's rows, from its measures.

// A row of the table: `ratio` is the figure over its budget (null for none); `over`, when given,
// says instead whether the figure is past its budget.
const row = (measure, figure, budget, before, ratio = null, over = ratio > 1) => ({
  measure,
  figure,
  budget,
  before,
  ratio,
  over,
});
const milliseconds = (time) => `${time.toFixed(0)} ms`;
const percent = (share) => `${(share * 100).toFixed(2)} %`;

const figures = {
  async 'first load'(browser) {
    const { files, gzip, br } = await firstLoadBytes(browser);
    return [
      row(
        `first load, gzip (${files.length} files)`,
        kilobytes(gzip),
        '<= 100 KB',
        '170 KB',
        gzip / 1024 / 100,
      ),
      row('first load, brotli (no budget)', kilobytes(br), '', '150 KB'),
    ];
  },
  async 'first game screen'(browser) {
    const median = await startUpTime(browser, { runs: startUpRuns });
    return [
      row(
        `navigation to the first game screen, median of ${startUpRuns}`,
        milliseconds(median),
        '<= 500 ms',
        '111 ms',
        median / 500,
      ),
    ];
  },
  async 'first game screen over a slow link'(browser) {
    const rows = [];
    for (const [encoding, before] of [
      ['gzip', '1330 ms'],
      ['br', ''],
    ]) {
      const median = await startUpTime(browser, {
        runs: slowLinkRuns,
        link: slowLink,
        encodings: [encoding],
      });
      const measure = `the same over 1.6/0.75 Mbit/s, 150 ms, ${encoding}, median of ${slowLinkRuns}`;
      rows.push(row(measure, milliseconds(median), '<= 900 ms', before, median / 900));
    }
    return rows;
  },
  async 'first visit'(browser) {
    const { sent, own, encoding } = await firstVisitBytes(browser);
    const measure = `first visit's bytes (${kilobytes(sent)}) / the site's (${kilobytes(own)}), ${encoding}`;
    return [row(measure, `${(sent / own).toFixed(2)} x`, '<= 1.1 x', '1.97 x', sent / own / 1.1)];
  },
  async 'idle main thread'(browser) {
    const { prompt, menu } = await idleWork(browser);
    const counts = ({ recalcs, layouts }) => `${recalcs} / ${layouts}`;
    return [
      row(
        `main thread busy, ${idleSeconds} s at the prompt`,
        percent(prompt.busy),
        '<= 0.3 %',
        '2.95 %',
        prompt.busy / 0.003,
      ),
      row(
        `style recalculations / layouts, ${idleSeconds} s at the prompt`,
        counts(prompt),
        '0 / -',
        '601 / -',
        null,
        prompt.recalcs > 0,
      ),
      row(
        `main thread busy, ${idleSeconds} s in a menu (no budget)`,
        percent(menu.busy),
        '',
        '0.15 %',
      ),
      row(`style recalculations / layouts, ${idleSeconds} s in a menu`, counts(menu), '', ''),
    ];
  },
  async 'key to echo'(browser) {
    const rows = [];
    for (const [slowdown, before] of [
      [1, '0.30 / 1.30 p99'],
      [4, ''],
    ]) {
      const { median, p90 } = await echoTimes(browser, slowdown);
      const cpu = slowdown === 1 ? '' : `, CPU slowed ${slowdown} x`;
      const measure = `key to painted echo, median / p90, ${echoedKeys} keys${cpu}`;
      rows.push(
        row(
          measure,
          `${median.toFixed(2)} / ${p90.toFixed(2)} ms`,
          '<= 16.7 ms',
          before,
          p90 / 16.7,
        ),
      );
    }
    return rows;
  },
  async 'font size'(browser) {
    const size = await settledFontSize(browser);
    return [
      row(
        'font size in landscape on an 844x390 phone',
        `${size} px`,
        '>= 12 px',
        '13 px',
        12 / size,
      ),
    ];
  },
};

// Every figure is measured, even after one that could not be: its row says so.
const rows = [];
let unmeasured = false;
const browser = await launchChromium();
try {
  for (const [name, measure] of Object.entries(figures)) {
    try {
      rows.push(...(await measure(browser)));
    } catch (error) {
      console.error(`figures: ${name}: ${error.message}`);
      rows.push(row(name, 'not measured', '', ''));
      unmeasured = true;
    }
  }
} finally {
  await browser.close();
}

const line = ({ measure, figure, budget, before, ratio, over }) =>
  `${measure.padEnd(70)}${figure.padStart(18)}${budget.padStart(12)}${before.padStart(17)}  ${
    ratio === null ? '' : ratio.toFixed(2)
  }${over ? '  OVER' : ''}`;
console.log(line(row('measure', 'figure', 'budget', 'before')) + 'ratio');
for (const each of rows) {
  console.log(line(each));
}
process.exit(unmeasured ? 2 : rows.some((each) => each.over) ? 1 : 0);
