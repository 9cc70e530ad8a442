// What a screen reader has of the game: the screen's rows in the accessibility tree, read at any
// time, and the polite live region that says each turn's news once.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, oneWordList, reportText, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// The screen as the browser's accessibility tree gives it to a screen reader: the text of each
// of the region's children, in order.
async function spokenRows(game) {
  const { nodes } = await (await game.cdp()).send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const region = nodes.find(
    (node) => node.role?.value === 'region' && node.name?.value === 'Écran du jeu',
  );
  assert.ok(region, 'no region "Écran du jeu" in the accessibility tree');
  const text = (node) =>
    node.role?.value === 'StaticText'
      ? node.name.value
      : (node.childIds ?? []).map((id) => byId.get(id)).map((child) => (child ? text(child) : ''));
  return (region.childIds ?? [])
    .map((id) => byId.get(id))
    .filter((node) => node && !node.ignored)
    .map((node) => [text(node)].flat(Infinity).join(''));
}

// Every announcement the live region is given from now on, each as its lines, as it comes: the
// region keeps only the last few.
async function hearAnnouncements(game) {
  await game.page.evaluate(() => {
    window.heard = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const added of change.addedNodes) {
          if (added.nodeType === Node.ELEMENT_NODE) {
            window.heard.push(Array.from(added.children, (line) => line.textContent));
          }
        }
      }
    }).observe(document.getElementById('announcements'), { childList: true });
  });
}
const heard = (game) => game.page.evaluate(() => window.heard);

// Waits until `count` announcements have come.
async function heardAtLeast(game, count) {
  await game.page.waitForFunction((wanted) => window.heard.length >= wanted, count);
  return heard(game);
}

test('the first screen is in the accessibility tree, a line for each row, nothing to switch on', () =>
  site.play(async (game) => {
    const rows = await spokenRows(game);
    assert.equal(rows.length, facts.rowCount, rows.join('\n'));
    assert.equal(rows[0].trim(), shown.title);
    assert.equal(rows[1].trim(), shown.prompt);
    for (const row of rows.slice(2)) {
      assert.equal(row.trim(), '');
    }
    // And it follows the game: a guess is read on its own row.
    await game.type('abcdef');
    await game.press('Enter');
    await game.waitForText(3, 3, 'abcdef');
    assert.equal((await spokenRows(game))[2].trimEnd(), (await game.row(3)).trimEnd());
  }));

// Guesses that come faster than the game plays them: keys pressed one after another, and text
// with its Enter all given in one task of the page, as a phone's keyboard or a paste may.
const bursts = {
  'keys pressed in a row': (game, guesses) =>
    game.type(guesses.map((guessed) => `${guessed}\n`).join('')),
  'inputs given at once': (game, guesses) =>
    game.page.evaluate((words) => {
      const field = document.getElementById('game-input');
      for (const word of words) {
        field.value = word;
        field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: word }));
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      }
    }, guesses),
};

for (const [how, burst] of Object.entries(bursts)) {
  test(`guesses typed quickly are announced one turn at a time, each with its own row (${how})`, () =>
    site.play(async (game) => {
      await game.playOwnList(oneWordList);
      await game.waitForText(2, 1, shown.prompt);
      await hearAnnouncements(game);
      const guesses = ['bbbbbb', 'cccccc', 'dddddd', 'eeeeee', 'ffffff'];
      await burst(game, guesses);
      await game.waitForText(7, 3, guesses[4]);
      const announcements = await heardAtLeast(game, guesses.length);
      await game.page.waitForTimeout(200);
      const rows = await game.rows();
      assert.deepEqual(
        announcements,
        guesses.map((guessed, index) => {
          assert.match(rows[2 + index], new RegExp(`^ {2}${guessed} {5}0 *$`));
          return [rows[2 + index].trimEnd()];
        }),
      );
    }));
}

test('a win announces its row, then the message, then the menu, each as a line of its own', () =>
  site.play(async (game) => {
    await game.playOwnList(oneWordList);
    await game.waitForText(2, 1, shown.prompt);
    await hearAnnouncements(game);
    await game.type('maison');
    await game.press('Enter');
    await game.waitForText(facts.menuRow, 1, shown.winMenu);
    const [announcement] = await heardAtLeast(game, 1);
    const rows = await game.rows();
    assert.deepEqual(announcement, [rows[2].trimEnd(), rows[21].trimEnd(), rows[22].trimEnd()]);
    assert.match(announcement[0], /^ {2}maison +6$/);
    assert.equal(announcement[1].trim(), shown.winMessage);
    assert.equal(announcement[2], shown.winMenu);
    await game.page.waitForTimeout(300);
    assert.equal((await heard(game)).length, 1);
  }));

// The player's typing is echoed on the screen, never read back to them as news.
test("nothing typed is announced, after the menu's Annuler or after Esc", () =>
  site.play(async (game) => {
    await hearAnnouncements(game);
    await game.stop();
    await game.type(facts.cancelLabel[0]);
    await game.waitForText(facts.menuRow, 1, ' '.repeat(shown.endMenu.length));
    // A line too short for a guess: the game asks again.
    await game.type('xyz');
    await game.waitForText(2, 67, 'xyz');
    await game.press('Enter');
    await game.waitForText(2, 67, '   ');
    await game.type('qrs');
    await game.waitForText(2, 67, 'qrs');
    await game.press('Escape');
    await game.waitForText(2, 67, '   ');
    await game.type('tuv');
    await game.waitForText(2, 67, 'tuv');
    await game.press('Escape');
    // The menu again, left with Esc, then with its Annuler.
    await game.stop();
    await game.press('Escape');
    await game.type(facts.cancelLabel[0]);
    await game.waitForText(facts.menuRow, 1, ' '.repeat(shown.endMenu.length));
    await game.type('wxy');
    await game.waitForText(2, 67, 'wxy');
    await game.press('Escape');
    // A turn that ends: its guess is news.
    await game.type('bcdfgh');
    await game.press('Enter');
    await game.waitForText(3, 3, 'bcdfgh');
    await game.page.waitForFunction(() =>
      window.heard.some((lines) => lines.some((line) => line.includes('bcdfgh'))),
    );
    await game.page.waitForTimeout(200);
    const announcements = await heard(game);
    // Each menu was news.
    assert.equal(
      announcements.filter((lines) => lines.includes(shown.endMenu)).length,
      2,
      JSON.stringify(announcements),
    );
    for (const typed of ['xyz', 'qrs', 'tuv', 'wxy', 'stop']) {
      assert.ok(
        announcements.every((lines) => lines.every((line) => !line.includes(typed))),
        `"${typed}" announced: ${JSON.stringify(announcements)}`,
      );
    }
  }));

test('a list that fails is announced once, by its explanation in French, which shows', () =>
  site.play(async (game) => {
    await hearAnnouncements(game);
    // Lines that end in LF alone: the game takes the whole file for its first line.
    await game.pickList('x header\nxmaison\nxmouton\n');
    await game.page.waitForSelector('#list-report', { state: 'visible' });
    await game.page.waitForFunction(() => window.heard.length > 0);
    await game.page.waitForTimeout(300);
    const shownReport = await game.page.evaluate(() => ({
      means: document.getElementById('list-report-means').textContent,
      todo: document.getElementById('list-report-todo').textContent,
      text: document.getElementById('list-report-text').textContent,
    }));
    const report = reportText(62, 43);
    assert.equal(shownReport.text, report);
    assert.match(shownReport.todo, /CR LF/);
    const announcements = await heard(game);
    const reports = announcements.filter((lines) => lines.some((line) => line.includes(report)));
    assert.equal(reports.length, 1, JSON.stringify(announcements));
    assert.deepEqual(reports[0], [
      "Votre liste n'a pas pu être jouée.",
      shownReport.means,
      shownReport.todo,
      `Le jeu a écrit «\u00a0${report}\u00a0».`,
    ]);
    assert.equal(await game.page.isVisible('#game-over'), true);
  }));
