import assert from 'node:assert/strict';
import { test } from 'node:test';
import { GamePage, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

test('the first screen: title in blue, prompt in white, the cursor after it', () =>
  site.play(async (game) => {
    const rows = await game.rows();
    assert.equal(rows.length, 25);
    assert.equal(rows[0], ' '.repeat(14) + shown.title + ' '.repeat(40));
    assert.equal(rows[1].trimEnd(), shown.prompt);
    for (const row of rows.slice(2)) {
      assert.equal(row, ' '.repeat(80));
    }
    for (const [row, from, to, colour] of [
      [1, 15, 40, 1],
      [2, 1, 61, 15],
    ]) {
      for (let column = from; column <= to; column++) {
        const cell = await game.cell(row, column);
        if (cell.glyph !== ' ') {
          assert.deepEqual(
            cell,
            {
              glyph: cell.glyph,
              foreground: site.facts.consolePalette[colour],
              background: 0,
              blink: false,
            },
            `row ${row}, column ${column}`,
          );
        }
      }
    }
    assert.deepEqual(await game.cursor(), { row: 2, column: 67, visible: true });
  }));

test('the page: French, titled, telling how to play, its terminal 80x25 in the window', () =>
  site.play(async (game) => {
    const page = await game.page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      howTo: document.getElementById('how-to-play').textContent,
      size: [term.cols, term.rows],
    }));
    assert.equal(page.lang, 'fr');
    assert.match(page.title, /Quirlane/);
    assert.match(page.howTo, /six lettres/);
    assert.deepEqual(page.size, [80, 25]);
  }));

// The 80x25 cells are scaled to the room the page leaves them, in a small window as in a large one.
for (const viewport of [
  { width: 800, height: 600 },
  { width: 1920, height: 1080 },
]) {
  test(`the terminal fits a window of ${viewport.width}x${viewport.height}`, () =>
    site.play(
      async (game) => {
        const box = await game.page.locator('.xterm-screen').boundingBox();
        assert.ok(box.x >= 0 && box.y >= 0, JSON.stringify(box));
        assert.ok(
          box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
          JSON.stringify(box),
        );
        // Filling most of the window's width or of the height left under the page's lines.
        assert.ok(
          box.width >= 0.8 * viewport.width || box.height >= 0.7 * viewport.height,
          JSON.stringify(box),
        );
      },
      { viewport },
    ));
}

// A site whose module cannot be fetched still tells the player something, on the terminal.
test('a game module that cannot be loaded is told on the terminal', async () => {
  const context = await site.browser.newContext();
  try {
    const game = new GamePage(await context.newPage(), site.server.url);
    await game.page.route('**/quirlane.*.wasm', (route) => route.fulfill({ status: 404 }));
    await game.page.goto(site.server.url);
    await game.waitForText(
      1,
      1,
      "Le jeu n'a pas pu être chargé. Rechargez la page pour réessayer.",
    );
    assert.ok(
      game.errors.some((error) => error.startsWith('console error: Quirlane could not be loaded')),
      game.errors.join('\n'),
    );
    // Nothing more happens on the keys that would start another run.
    await game.press('Enter');
    assert.equal(await game.text(2, 1, 80), ' '.repeat(80));
    assert.equal(await game.page.isVisible('#game-over'), false);
  } finally {
    await context.close();
  }
});
