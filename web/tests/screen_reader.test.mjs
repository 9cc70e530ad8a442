import assert from 'node:assert/strict';
import { test } from 'node:test';
import { shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

const readerMode = (game) =>
  game.page.evaluate(() => ({
    box: document.getElementById('screen-reader').checked,
    terminal: term.options.screenReaderMode,
  }));

// The screen is read aloud from xterm.js's accessibility tree, which holds the screen's rows.
const spokenRows = (game) =>
  game.page.evaluate(() =>
    Array.from(
      document.querySelectorAll('.xterm-accessibility-tree > div'),
      (row) => row.textContent,
    ),
  );

test("the screen reader's mode, switched on from its labelled box, lasts for the visit", () =>
  site.play(async (game) => {
    assert.deepEqual(await readerMode(game), { box: false, terminal: false });
    await game.page.getByLabel("Mode lecteur d'écran").check();
    assert.deepEqual(await readerMode(game), { box: true, terminal: true });
    await game.page.waitForFunction(
      (prompt) =>
        Array.from(
          document.querySelectorAll('.xterm-accessibility-tree > div'),
          (row) => row.textContent,
        ).some((row) => row.includes(prompt)),
      shown.prompt,
    );
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    assert.deepEqual(await readerMode(game), { box: true, terminal: true });
    assert.ok((await spokenRows(game)).length > 0);
    // A visit of its own starts with the mode off.
    const other = await site.open();
    try {
      assert.deepEqual(await readerMode(other), { box: false, terminal: false });
    } finally {
      await other.close();
    }
  }));
