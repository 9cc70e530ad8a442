import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// The line being typed on row 2, from column 67 where typing starts.
const typedLine = (game) => game.text(2, 67, 14);

// Keys that type text without a key of their own: the letter comes from the system's input
// method (a dead key, then the letter), or AltGr makes the key say Ctrl and Alt.
for (const [name, typeIt, typed] of [
  ['a dead key ^ then e', (game) => game.deadKey('^', 'ê'), 'ê'],
  ['AltGr+E (US international)', (game) => game.altGraph('é', 'KeyE'), 'é'],
  ['AltGr+à (French AZERTY)', (game) => game.altGraph('@', 'Digit0'), '@'],
]) {
  test(`${name} types ${typed} into a guess`, () =>
    site.play(async (game) => {
      await game.type('a');
      await game.waitForText(2, 67, 'a');
      await typeIt(game);
      await game.type('b');
      await game.waitForText(2, 67, `a${typed}b`);
      assert.equal(await typedLine(game), `a${typed}b`.padEnd(14));
      assert.deepEqual(await game.cursor(), { row: 2, column: 70, visible: true });
    }));
}

// The list file is in code page 437, where ê is the byte 0x88.
const listWithCircumflex = 'x header\r\nxr\x88veur\r\n';

for (const [name, typeWord] of [
  [
    'with a dead key',
    async (game) => {
      await game.type('r');
      await game.deadKey('^', 'ê');
      await game.type('veur');
    },
  ],
  ['as text', (game) => game.type('rêveur')],
]) {
  test(`a word with ê, typed ${name}, wins`, () =>
    site.play(async (game) => {
      await game.pickList(listWithCircumflex);
      await game.type('give');
      await game.press('Enter');
      await game.waitForText(10, 30, 'rêveur');
      await typeWord(game);
      await game.waitForText(2, 67, 'rêveur');
      await game.press('Enter');
      await game.waitForText(facts.menuRow, 1, shown.winMenu);
      assert.equal(await game.text(3, 3, 13), 'rêveur     6 ');
    }));
}

// A paste types its text, each line end (CR LF or LF) an Enter, the last line left to edit.
test('a paste from the clipboard types its lines', () =>
  site.play(async (game) => {
    await game.paste('été');
    await game.waitForText(2, 67, 'été');
    await game.press('Escape');
    await game.waitForText(2, 67, '   ');
    await game.paste('ab\r\ngive\nxy');
    await game.page.waitForFunction(() =>
      /^[a-z]{6}$/.test(document.querySelectorAll('#screen .row')[9].textContent.substr(29, 6)),
    );
    await game.waitForText(2, 67, 'xy');
    assert.equal(await typedLine(game), 'xy'.padEnd(14));
    assert.equal(await game.row(3), ' '.repeat(facts.columnCount));
    assert.equal(await game.gameFocused(), true);
  }));

// A paste of megabytes, a long text's lines (none of them a word or a command of the game): the
// game takes it a piece at a time, the page answering meanwhile, then all of it, each line a
// line asked for, and answers what is typed after it. Ten megabytes of lines of 79 characters,
// each with its CR LF.
test('a paste of 10 MB plays on: the game takes it a piece at a time, all of it, then answers', () =>
  site.play(async (game) => {
    const line = 'Un texte collé dans le jeu, des lignes bien plus longues que les mots du jeu !';
    const lines = Math.ceil((10 * 1024 * 1024) / (line.length + 2));
    await game.page.evaluate(() => {
      window.linesAsked = 0;
      document
        .getElementById('screen')
        .addEventListener('quirlane:line', () => window.linesAsked++);
    });
    const linesAsked = () => game.page.evaluate(() => window.linesAsked);
    await game.paste(`${line}\r\n`.repeat(lines));
    assert.ok((await linesAsked()) < lines, 'the whole paste played before the page had a turn');
    await game.type('give');
    await game.press('Enter');
    // As long as the game takes to play the text's lines, each a turn.
    await game.page.waitForFunction(
      () =>
        /^[a-z]{6}$/.test(document.querySelectorAll('#screen .row')[9].textContent.substr(29, 6)),
      null,
      { timeout: 120000 },
    );
    assert.equal(await linesAsked(), lines + 1);
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await typedLine(game), ' '.repeat(14));
    assert.equal(await game.page.locator('#failure').isVisible(), false);
  }));
