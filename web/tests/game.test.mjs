import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

test('a game won with the word "give" shows, its message blinking', () =>
  site.play(async (game) => {
    const word = await game.give();
    await game.type(word);
    await game.press('Enter');
    await game.waitForText(facts.menuRow, 1, shown.winMenu);
    assert.equal(await game.text(3, 3, 13), `${word}     6 `);
    assert.equal(await game.text(22, 17, shown.winMessage.length), shown.winMessage);
    for (let column = 17; column < 17 + shown.winMessage.length; column++) {
      const cell = await game.cell(22, column);
      if (cell.glyph !== ' ') {
        assert.deepEqual(
          [cell.foreground, cell.blink],
          [facts.consolePalette[14], true],
          `column ${column}`,
        );
      }
    }
    assert.equal((await game.cursor()).visible, false);
    // The message is drawn hidden and shown again in turn.
    // Functions rather than strings: the site's policy forbids evaluating a string as script.
    for (const hidden of [true, false]) {
      await game.page.waitForFunction(
        (drawnHidden) => {
          const cells = Array.from(
            document.querySelectorAll('#screen .row')[21].querySelectorAll('.blink'),
          );
          return (
            cells.length > 0 &&
            cells.every((cell) => (Number(getComputedStyle(cell).opacity) === 0) === drawnHidden)
          );
        },
        hidden,
        { timeout: 2000 },
      );
    }
  }));

// Backspace takes back one character, a lone Esc the whole line, and an accented letter typed on
// the keyboard arrives as its code page 437 byte and is echoed as itself.
test('line entry: Backspace, a lone Esc and an accented letter', () =>
  site.play(async (game) => {
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
    await game.press('Backspace');
    await game.waitForText(2, 67, 'ab ');
    assert.deepEqual(await game.cursor(), { row: 2, column: 69, visible: true });
    await game.press('Escape');
    await game.waitForText(2, 67, '   ');
    assert.deepEqual(await game.cursor(), { row: 2, column: 67, visible: true });
    await game.type('été');
    await game.waitForText(2, 67, 'été');
    // Seven characters: no guess, and the line is taken and cleared.
    await game.type('abcd');
    await game.press('Enter');
    await game.waitForText(2, 67, '       ');
    assert.equal(await game.row(3), ' '.repeat(facts.columnCount));
    // A six-letter guess with an accent goes on the board, accent and all.
    await game.type('maisoé');
    await game.press('Enter');
    await game.waitForText(3, 3, 'maisoé');
  }));

test('the information screen, quitting, then playing again', () =>
  site.play(async (game) => {
    await game.stop();
    assert.equal(await game.page.isVisible('#game-over'), false);
    await game.type('i');
    await game.waitForText(facts.menuRow, 1, `${shown.infoMenu} `);
    for (const [index, line] of shown.infoScreenLines.entries()) {
      assert.equal((await game.row(index + 1)).trimEnd(), line);
    }
    await game.type('q');
    // The screen stays as the game left it, the cursor shown after the menu, and the page offers
    // another run.
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    const menuLength = shown.infoMenu.length;
    assert.equal(await game.text(facts.menuRow, 1, menuLength), shown.infoMenu);
    assert.deepEqual(await game.cursor(), {
      row: facts.menuRow,
      column: menuLength + 1,
      visible: true,
    });
    // Keys typed now start nothing, except Enter.
    await game.type('x');
    assert.equal(await game.text(facts.menuRow, 1, menuLength + 1), `${shown.infoMenu} `);
    // The last screen's prompt is still on row 2 until the new run clears it: the menu's going
    // tells that the new run has drawn its screen.
    await game.press('Enter');
    await game.waitForText(facts.menuRow, 1, ' '.repeat(menuLength));
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await game.page.isVisible('#game-over'), false);
    // And the button does the same.
    await game.stop();
    await game.type('Q');
    await game.page.click('#play-again');
    await game.waitForText(facts.menuRow, 1, ' '.repeat(shown.infoMenu.length));
    await game.waitForText(2, 1, shown.prompt);
    // The button gave the game the keyboard.
    assert.equal(await game.gameFocused(), true);
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
  }));
