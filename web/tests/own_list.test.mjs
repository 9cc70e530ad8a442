import assert from 'node:assert/strict';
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
