// Figures of the browser build, printed with their budgets, as the native bench prints its own:
// the module's size over the network, the time from navigation to the first game screen, and the
// time from a key to its echo, in Debian's headless chromium on a server on 127.0.0.1; the time to
// the first game screen over a slow mobile link; and the terminal's font size on a phone held
// in landscape.
// Exit status 0 when every figure meets its budget, 1 when one does not, 2 when one could not be
// measured. Run after building the site: `node figures.mjs` in web/.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './tests/support/browser.mjs';
import { GamePage, shown } from './tests/support/game_page.mjs';
import { serveSite, siteFolder, stampedName } from './tests/support/site_server.mjs';

const startUpRuns = 10;
const slowLinkRuns = 5;
const echoedKeys = 500;
// A slow mobile link: 1.6 Mbit/s down, 0.75 Mbit/s up, 150 ms round trip.
const slowLink = {
  offline: false,
  latency: 150,
  downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8,
};
const phoneInLandscape = {
  viewport: { width: 844, height: 390 },
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 3,
};

// The size of the site's own gzipped copy of `file`: what a server that serves it sends.
function gzippedSize(file) {
  return statSync(join(siteFolder, `${file}.gz`)).size;
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

// Notes, in the page's own clock (milliseconds since navigation), when the terminal first shows
// the whole first screen: its prompt written and the cursor after it, drawn once more after that.
function noteFirstScreen(prompt) {
  let terminal;
  Object.defineProperty(window, 'term', {
    configurable: true,
    get: () => terminal,
    set: (value) => {
      terminal = value;
      let complete = false;
      terminal.onWriteParsed(() => {
        const buffer = terminal.buffer.active;
        complete ||= buffer.getLine(1).translateToString(true) === prompt && buffer.cursorX === 66;
      });
      terminal.onRender(() => {
        if (complete && window.firstScreenShownAt === undefined) {
          window.firstScreenShownAt = performance.now();
        }
      });
    },
  });
}

// Notes, for each key pressed on the terminal, the time from its keydown event until the buffer's
// row 2 has changed in answer.
function noteEchoes() {
  window.echoes = { pending: null, samples: [] };
  const row = () => term.buffer.active.getLine(1).translateToString(false);
  // On the window, in the capture phase: before the terminal's own handler answers the key.
  window.addEventListener(
    'keydown',
    (event) => {
      window.echoes.pending = { time: event.timeStamp, before: row() };
    },
    true,
  );
  term.onWriteParsed(() => {
    const { pending } = window.echoes;
    if (pending && row() !== pending.before) {
      window.echoes.samples.push(performance.now() - pending.time);
      window.echoes.pending = null;
    }
  });
}

// Each run in a new context, as a first visit: nothing cached, no service worker yet. `link`, when
// given, is the network the page's requests go through, emulated by chromium with its cache off.
async function startUpTimes(browser, url, runs, link) {
  const times = [];
  for (let run = 0; run < runs; run++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    if (link) {
      const devTools = await context.newCDPSession(page);
      await devTools.send('Network.enable');
      await devTools.send('Network.setCacheDisabled', { cacheDisabled: true });
      await devTools.send('Network.emulateNetworkConditions', link);
    }
    await page.addInitScript(noteFirstScreen, shown.prompt);
    await page.goto(url);
    await page.waitForFunction(() => window.firstScreenShownAt !== undefined, null, {
      timeout: 30000,
    });
    times.push(await page.evaluate(() => window.firstScreenShownAt));
    await context.close();
  }
  return times;
}

// The terminal's font size once the page has fitted it to the window and stopped changing it.
async function settledFontSize(browser, url, contextOptions) {
  const context = await browser.newContext(contextOptions);
  const game = new GamePage(await context.newPage(), url);
  await game.page.goto(url);
  await game.waitForText(2, 1, shown.prompt);
  let size = await game.page.evaluate(() => term.options.fontSize);
  for (let settled = 0; settled < 5;) {
    await game.page.waitForTimeout(100);
    const now = await game.page.evaluate(() => term.options.fontSize);
    settled = now === size ? settled + 1 : 0;
    size = now;
  }
  game.expectNoErrors();
  await context.close();
  return size;
}

async function echoTimes(browser, url) {
  const game = await GamePage.open(browser, url);
  await game.page.evaluate(noteEchoes);
  for (let key = 0; key < echoedKeys; key++) {
    await game.press(key % 2 === 0 ? 'a' : 'Backspace');
    await game.page.waitForFunction(() => window.echoes.pending === null, null, {
      timeout: 5000,
      polling: 1,
    });
  }
  const samples = await game.page.evaluate(() => window.echoes.samples);
  game.expectNoErrors();
  await game.close();
  return samples;
}

const rows = [];
function figure(measure, text, budgetText, ratio) {
  rows.push([measure, text, budgetText, ratio]);
}

let status = 0;
try {
  // The site's files by their names in the sources; the stamped site gives each a content name.
  const [moduleJs, moduleWasm] = [stampedName('quirlane.js'), stampedName('quirlane.wasm')];
  const moduleBytes = gzippedSize(moduleJs) + gzippedSize(moduleWasm);
  figure(
    `quirlane.js + quirlane.wasm, gzipped (${gzippedSize(moduleJs)} + ${gzippedSize(moduleWasm)} B)`,
    `${(moduleBytes / 1024).toFixed(1)} KB`,
    '<= 100 KB',
    moduleBytes / 1024 / 100,
  );
  const pageFiles = readdirSync(siteFolder).filter(
    (name) => /\.(html|js|css)$/.test(name) && name !== 'sw.js' && name !== moduleJs,
  );
  const pageBytes = pageFiles.reduce((sum, file) => sum + gzippedSize(file), 0);
  figure(
    'the page and xterm.js, gzipped (no budget)',
    `${(pageBytes / 1024).toFixed(1)} KB`,
    '',
    null,
  );

  const site = await serveSite();
  // Served gzipped, as most servers send it.
  const gzipSite = await serveSite(siteFolder, { encodings: ['gzip'] });
  const browser = await launchChromium();
  try {
    const startUp = await startUpTimes(browser, site.url, startUpRuns);
    const median = percentile(startUp, 0.5);
    figure(
      `navigation to the first game screen, median of ${startUpRuns}`,
      `${median.toFixed(0)} ms`,
      '<= 500 ms',
      median / 500,
    );
    const slowStartUp = await startUpTimes(browser, gzipSite.url, slowLinkRuns, slowLink);
    const slowMedian = percentile(slowStartUp, 0.5);
    figure(
      `the same over 1.6/0.75 Mbit/s, 150 ms, gzip, median of ${slowLinkRuns}`,
      `${slowMedian.toFixed(0)} ms`,
      '<= 1000 ms',
      slowMedian / 1000,
    );
    const fontSize = await settledFontSize(browser, site.url, phoneInLandscape);
    figure(
      'font size in landscape on an 844x390 phone',
      `${fontSize} px`,
      '>= 12 px',
      12 / fontSize,
    );
    const echoes = await echoTimes(browser, site.url);
    if (echoes.length !== echoedKeys) {
      throw new Error(`${echoes.length} echoes seen for ${echoedKeys} keys`);
    }
    const p99 = percentile(echoes, 0.99);
    figure(
      `key to echo, median / p99, ${echoedKeys} keys`,
      `${percentile(echoes, 0.5).toFixed(2)} / ${p99.toFixed(2)} ms`,
      '<= 16 ms',
      p99 / 16,
    );
  } finally {
    await browser.close();
    await site.close();
    await gzipSite.close();
  }
} catch (error) {
  console.error(`figures: ${error.message}`);
  status = 2;
}

console.log(`${'measure'.padEnd(66)}${'figure'.padStart(18)}${'budget'.padStart(11)}  ratio`);
for (const [measure, text, budgetText, ratio] of rows) {
  const over = ratio !== null && ratio > 1;
  console.log(
    `${measure.padEnd(66)}${text.padStart(18)}${budgetText.padStart(11)}  ${ratio === null ? '' : ratio.toFixed(2)}${over ? '  OVER' : ''}`,
  );
  if (over && status === 0) {
    status = 1;
  }
}
process.exit(status);
