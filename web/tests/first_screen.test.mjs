import assert from 'node:assert/strict';
import { test } from 'node:test';
import { GamePage, facts, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

test('the first screen: title in blue, prompt in white, the cursor after it', () =>
  site.play(async (game) => {
    const rows = await game.rows();
    const blankRow = ' '.repeat(facts.columnCount);
    assert.equal(rows.length, facts.rowCount);
    assert.equal(rows[0], (' '.repeat(14) + shown.title).padEnd(facts.columnCount));
    assert.equal(rows[1].trimEnd(), shown.prompt);
    for (const row of rows.slice(2)) {
      assert.equal(row, blankRow);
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
              foreground: facts.consolePalette[colour],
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

test('the page: French, titled, telling how to play, its screen 25 rows of 80 characters', () =>
  site.play(async (game) => {
    const page = await game.page.evaluate(() => {
      const screen = document.getElementById('screen');
      const box = screen.getBoundingClientRect();
      const range = document.createRange();
      return {
        lang: document.documentElement.lang,
        title: document.title,
        howTo: document.getElementById('how-to-play').textContent,
        screen: { label: screen.getAttribute('aria-label'), role: screen.getAttribute('role') },
        // Each row's characters and the box they are drawn in.
        rows: Array.from(screen.querySelectorAll('.row'), (row) => {
          range.selectNodeContents(row);
          const drawn = range.getBoundingClientRect();
          return {
            characters: Array.from(row.textContent).length,
            inside:
              drawn.left >= box.left - 0.5 &&
              drawn.right <= box.right + 0.5 &&
              drawn.width >= box.width - 1 &&
              drawn.height <= row.getBoundingClientRect().height + 0.5,
          };
        }),
      };
    });
    assert.equal(page.lang, 'fr');
    assert.match(page.title, /Quirlane/);
    assert.match(page.howTo, /six lettres/);
    assert.deepEqual(page.screen, { label: 'Écran du jeu', role: 'region' });
    // Each row on one line across the screen's whole width.
    assert.deepEqual(
      page.rows,
      new Array(facts.rowCount).fill({ characters: facts.columnCount, inside: true }),
    );
  }));

// The 80x25 cells are scaled to the room the page leaves them, in a small window as in a large one.
for (const viewport of [
  { width: 800, height: 600 },
  { width: 1920, height: 1080 },
]) {
  test(`the screen fits a window of ${viewport.width}x${viewport.height}`, () =>
    site.play(
      async (game) => {
        const box = await game.page.locator('#screen').boundingBox();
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

// A site whose module cannot be fetched still tells the player something, over the screen, and
// offers to reload.
test('a game module that cannot be loaded is told, with a link to reload', async () => {
  const context = await site.browser.newContext();
  try {
    const game = new GamePage(await context.newPage(), site.server.url);
    await game.page.route('**/quirlane.*.wasm', (route) => route.fulfill({ status: 404 }));
    await game.page.goto(site.server.url);
    const failure = game.page.locator('#failure');
    await failure.waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await failure.getByRole('heading').innerText(), "Le jeu n'a pas pu être chargé.");
    const reload = failure.getByRole('link', { name: 'Recharger la page' });
    assert.equal(await reload.isVisible(), true);
    assert.equal(
      new URL(await reload.evaluate((link) => link.href)).href,
      new URL('index.html', site.server.url).href,
    );
    assert.deepEqual(await failure.evaluate((box) => box.getAttribute('role')), 'alert');
    await game.page.waitForTimeout(300);
    assert.ok(
      game.errors.some((error) => error.startsWith('console error: Quirlane could not be loaded')),
      game.errors.join('\n'),
    );
    const errors = game.errors.length;
    // Nothing more happens on the keys that would start another run.
    await game.press('Enter');
    await game.type('give');
    await game.press('Enter');
    await game.page.waitForTimeout(300);
    assert.deepEqual(
      await game.rows(),
      new Array(facts.rowCount).fill(' '.repeat(facts.columnCount)),
    );
    assert.equal(await game.page.isVisible('#game-over'), false);
    assert.equal(await failure.isVisible(), true);
    // Not even another try at loading the module.
    assert.deepEqual(game.errors.slice(errors), []);
  } finally {
    await context.close();
  }
});
