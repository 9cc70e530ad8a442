import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { facts, oneWordList, reportText, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// A paste arrives as the keys it holds, its line ends as Enter.
test('an own one-word list, picked while a game goes on, and its word pasted', () =>
  site.play(async (game) => {
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
    // From the page's button, which leaves the keyboard to the new game.
    await game.press('F6');
    assert.equal(await game.focused(), 'pick-list');
    await game.pickList(oneWordList);
    await game.waitForText(2, 67, '   ');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await game.gameFocused(), true);
    await game.paste('partir\nmaison\n');
    await game.waitForText(facts.menuRow, 1, shown.winMenu);
    assert.equal(await game.text(3, 3, 13), 'partir     1 ');
    assert.equal(await game.text(4, 3, 13), 'maison     6 ');
    // The next game plays the same list, as a terminal's folder would.
    await game.type('n');
    await game.waitForText(2, 1, shown.prompt);
    await game.type('give');
    await game.press('Enter');
    await game.waitForText(10, 30, 'maison');
  }));

// Lines ending in LF alone hold no word the draw can pick: the same report as in a terminal, and
// the run ends there.
test('an own list with LF line ends, dropped on the page, ends with its report', () =>
  site.play(async (game) => {
    await game.dropList(oneWordList.replaceAll('\r\n', '\n'));
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    const rows = await game.rows();
    const report = reportText(62, 43);
    assert.deepEqual(
      rows.map((row) => row.trimEnd()).filter((row) => row !== ''),
      [report],
    );
    const reportRow = rows.findIndex((row) => row.startsWith(report)) + 1;
    assert.equal((await game.cell(reportRow, 1)).foreground, facts.consolePalette[7]);
    // The shipped list plays again once asked for, the keyboard the game's.
    await game.page.click('#shipped-list');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await game.gameFocused(), true);
    await game.give();
  }));

// One word among a thousand lines keeps the draw waiting tick after tick, the cleared screen
// shown: a list picked meanwhile ends that wait and plays at once.
test('a list picked while the draw waits for the clock plays at once', () =>
  site.play(async (game) => {
    let sparse = 'x header\r\n';
    for (let line = 2; line < 1000; line++) {
      sparse += 'x\r\n';
    }
    await game.pickList(`${sparse}xmaison\r\n`);
    await game.waitForText(2, 1, ' '.repeat(facts.columnCount));
    await game.pickList('x header\r\nxniveau\r\n');
    await game.waitForText(2, 1, shown.prompt);
    await game.type('give');
    await game.press('Enter');
    await game.waitForText(10, 30, 'niveau');
  }));

// The line under the controls that says which list plays.
const listStatus = (game) => game.page.locator('#list-status').innerText();

// A list far larger than any the game plays, dropped just before a small one: reading it takes
// the browser a while, and the list dropped last is the one played, whichever read ends first.
// The large one, played, would end on a first line too long. Its file is on the disk, as a
// dropped file is, made of zeros that take up no room there.
test('of a 200 MB file dropped and a one-word list right after it, the one-word list plays', () =>
  site.play(async (game) => {
    const folder = mkdtempSync(join(tmpdir(), 'quirlane-drop-'));
    try {
      const large = join(folder, 'grande.qrl');
      writeFileSync(large, '');
      truncateSync(large, 200 * 1024 * 1024);
      await game.dropFile(large);
      await game.dropList(oneWordList, 'mot.qrl');
      await game.waitForText(2, 1, shown.prompt);
      // The page's read of the large file has ended once a read started after it has.
      await game.page.evaluate(
        async (file) => {
          const reader = file.stream().getReader();
          while (!(await reader.read()).done) {
            // Each piece read is let go.
          }
        },
        await game.diskFile(large),
      );
      await game.type('give');
      await game.press('Enter');
      await game.waitForText(10, 30, 'maison');
      assert.equal(await listStatus(game), 'Liste\u00a0: mot.qrl');
      assert.equal(await game.page.locator('#list-report').isVisible(), false);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }));

// A list the game cannot play ends its run with a report, which the page explains once the
// explanation's script has come: a list dropped meanwhile is the one played, and the line says
// so, with no report beside the screen.
test('a list dropped while the report of the one before is being explained plays, and is named', () =>
  site.play(async (game) => {
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    let asked;
    const explanationAsked = new Promise((resolve) => {
      asked = resolve;
    });
    await game.page.route(/\/list_report\.[0-9a-f]{10}\.js$/, async (route) => {
      asked();
      await held;
      await route.continue();
    });
    await game.dropList('', 'vide.qrl');
    await explanationAsked;
    await game.dropList(oneWordList, 'mot.qrl');
    release();
    await game.waitForText(2, 1, shown.prompt);
    await game.give();
    assert.equal(await game.text(10, 30, 6), 'maison');
    assert.equal(await listStatus(game), 'Liste\u00a0: mot.qrl');
    assert.equal(await game.page.locator('#list-report').isVisible(), false);
  }));
