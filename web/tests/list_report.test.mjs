import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { explain, explanations } from '../page/list_report.js';
import { facts, oneWordList, reportText, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

const report = (game) =>
  game.page.evaluate(() => {
    const section = document.getElementById('list-report');
    return { shown: !section.hidden && section.checkVisibility(), text: section.innerText };
  });
const status = (game) => game.page.locator('#list-status').innerText();

// A number the page writes in French (32 750), as a pattern that takes it back.
const frenchNumber = String.raw`(\d[\d\s]*\d|\d)`;
const inDigits = (text) => Number(text.replace(/\s/g, ''));

// A list the game cannot play: the report on the screen, and beside it what it means and what
// to do, in French, with how a list is made.
for (const [name, file, terminal, means] of [
  [
    'lines that end with LF alone',
    oneWordList.replaceAll('\r\n', '\n'),
    reportText(62, 43),
    /LF seul[\s\S]*CR LF/,
  ],
  ['an empty file', '', reportText(62, 25), /La liste est vide/],
  [
    'a first line too long',
    `${'x'.repeat(facts.longestLine + 1)}\r\nxmaison\r\n`,
    reportText(15, 23),
    new RegExp(`dépasse ${frenchNumber} caractères`),
  ],
]) {
  test(`an own list with ${name} is explained in French`, () =>
    site.play(async (game) => {
      const before = await game.layout();
      await game.dropList(file, 'liste.txt');
      await game.page.waitForSelector('#game-over', { state: 'visible' });
      assert.equal(
        (await game.rows()).find((row) => row.startsWith(facts.reportStart)).trimEnd(),
        terminal,
      );
      const explained = await report(game);
      assert.equal(explained.shown, true);
      assert.match(explained.text, means);
      const longest = new RegExp(`dépasse ${frenchNumber} caractères`).exec(explained.text);
      if (longest) {
        assert.equal(inDigits(longest[1]), facts.longestLine);
      }
      for (const rule of [
        /première ligne n'est pas lue/,
        /un mot par ligne/,
        /un caractère quelconque puis des six lettres/,
        /CR LF/,
      ]) {
        assert.match(explained.text, rule);
      }
      const mostWords = new RegExp(`au plus ${frenchNumber} mots`).exec(explained.text);
      assert.ok(mostWords, explained.text);
      assert.equal(inDigits(mostWords[1]), facts.mostWords);
      assert.equal(await status(game), "Liste\u00a0: liste.txt — n'a pas pu être jouée");
      // Over the screen, which keeps its size and place.
      assert.deepEqual(await game.layout(), before);
      // A list that plays takes the explanation away.
      await game.pickList(oneWordList, 'bonne.qrl');
      await game.waitForText(2, 1, shown.prompt);
      assert.equal((await report(game)).shown, false);
      assert.equal(await status(game), 'Liste\u00a0: bonne.qrl');
    }));
}

test('a list that plays, then quits, is explained nothing', () =>
  site.play(async (game) => {
    await game.pickList(oneWordList);
    await game.waitForText(2, 1, shown.prompt);
    await game.stop();
    await game.type('q');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.equal((await report(game)).shown, false);
    assert.equal(await status(game), 'Liste\u00a0: list.qrl');
  }));

// A folder dropped on the page, or a file the browser cannot read, is a list the game cannot
// read: the same report as for a folder named list.qrl in a terminal, and no page error.
test('a list the browser cannot read is reported and explained as an unreadable file', () =>
  site.play(async (game) => {
    await game.page.evaluate(() => {
      File.prototype.arrayBuffer = () =>
        Promise.reject(
          new DOMException('A requested file or directory could not be found', 'NotFoundError'),
        );
    });
    await game.dropList('', 'mots');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.equal(
      (await game.rows()).find((row) => row.startsWith(facts.reportStart)).trimEnd(),
      reportText(75, 14),
    );
    assert.match((await report(game)).text, /ne peut pas être lu/);
    assert.equal(await status(game), "Liste\u00a0: mots — n'a pas pu être jouée");
    // Back to the shipped list, which plays.
    await game.page.click('#shipped-list');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await status(game), 'Liste fournie');
  }));

// Where the status line's text is cut or runs out of its box or of the window: nothing when it
// shows whole.
const statusClipped = (game) =>
  game.page.evaluate(() => {
    const status = document.getElementById('list-status');
    const box = status.getBoundingClientRect();
    const style = getComputedStyle(status);
    const range = document.createRange();
    range.selectNodeContents(status);
    const faults = [];
    if (status.scrollWidth > status.clientWidth) {
      faults.push(`scrolls: ${status.scrollWidth} > ${status.clientWidth}`);
    }
    if (style.textOverflow === 'ellipsis') {
      faults.push('ellipsis');
    }
    for (const line of range.getClientRects()) {
      if (
        line.left < Math.max(box.left, 0) - 0.5 ||
        line.right > Math.min(box.right, innerWidth) + 0.5 ||
        line.top < box.top - 0.5 ||
        line.bottom > box.bottom + 0.5
      ) {
        faults.push(`text ${JSON.stringify(line)} outside ${JSON.stringify(box)}`);
      }
    }
    return faults;
  });

const longName =
  'liste-de-mots-pour-quirlane-avec-un-nom-bien-trop-long-pour-une-ligne-version-définitive.qrl';

// A long file name and the report's words after it: the whole of it, on as many lines as it takes.
for (const [name, options, widths] of [
  [
    "a desk's window",
    { viewport: { width: 1920, height: 720 } },
    [320, 375, 480, 640, 800, 1024, 1280, 1600, 1920],
  ],
  ['a phone held sideways', { device: 'Pixel 7 landscape' }, [863]],
  ['a phone held upright', { device: 'Pixel 7' }, [412]],
]) {
  test(`the list's status shows its whole text (${name})`, () =>
    site.play(async (game) => {
      await game.dropList('', longName);
      await game.page.waitForSelector('#game-over', { state: 'visible' });
      assert.equal(await status(game), `Liste\u00a0: ${longName} — n'a pas pu être jouée`);
      for (const width of widths) {
        if (options.viewport) {
          await game.page.setViewportSize({ width, height: 720 });
        }
        assert.deepEqual(await statusClipped(game), [], `${width} pixels wide`);
      }
    }, options));
}

// The explanations beside the screen hold to README's table of the game's reports: each report
// there ("Error 62 at pgm-ctr: 43", or the same number at another step, or the number alone) is
// explained for its number and step, or for its number at any step. A report of the Windows game
// alone (a list another program holds locked) is no report of the page's.
test("the page's explanations cover the reports README lists, and no others", () => {
  const readme = readFileSync(new URL('../../README.md', import.meta.url), 'utf8');
  const section = readme.split(/^## Error reports$/m)[1].split(/^## /m)[0];
  const listed = [];
  const rows = section.split('\n').filter((line) => /^\| `Error/.test(line));
  const windowsOnly = rows.filter((row) => /^\| `[^`]*` \| on Windows only:/.test(row));
  assert.equal(windowsOnly.length, 1, 'the one report of the Windows game alone is read');
  for (const row of rows.filter((line) => !windowsOnly.includes(line))) {
    const report = /^\| `Error (\d+) at pgm-ctr: (\d+)`/.exec(row);
    assert.ok(report, row);
    const number = Number(report[1]);
    listed.push({ number, step: Number(report[2]) });
    for (const also of row.matchAll(/also at step ([\d, or]+)/g)) {
      for (const step of also[1].match(/\d+/g)) {
        listed.push({ number, step: Number(step) });
      }
    }
    if (row.includes(`\`Error ${number}\` alone`)) {
      listed.push({ number, step: null });
    }
  }
  // The reports told in the table's words were read too.
  for (const report of [
    { number: 7, step: null },
    { number: 72, step: 15 },
  ]) {
    assert.ok(
      listed.some((row) => row.number === report.number && row.step === report.step),
      `${JSON.stringify(report)} not read from README`,
    );
  }
  const known = explanations(facts);
  for (const report of listed) {
    const entry =
      known.find((row) => row.number === report.number && row.step === report.step) ??
      known.find((row) => row.number === report.number && row.step === null);
    assert.ok(entry, `no explanation for ${JSON.stringify(report)}`);
    assert.deepEqual(explain(report, facts), { means: entry.means, todo: entry.todo });
  }
  for (const entry of known) {
    assert.ok(
      listed.some(
        (report) =>
          report.number === entry.number && (entry.step === null || report.step === entry.step),
      ),
      `README lists no report ${entry.number} at step ${entry.step}`,
    );
    assert.ok(entry.means.length > 0 && entry.todo.length > 0, JSON.stringify(entry));
  }
});
