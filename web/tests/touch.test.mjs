import assert from 'node:assert/strict';
import { test } from 'node:test';
import { oneWordList, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();
const phone = { device: 'Pixel 7 landscape' };

// Everything the terminal sends to the game from now on.
const recordSent = (game) =>
  game.page.evaluate(() => {
    window.sent = [];
    term.onData((data) => window.sent.push(data));
  });
const sent = (game) => game.page.evaluate(() => window.sent);

// The menu's keys the page shows under the thumb.
const menuKeys = (game) => game.page.locator('#menu-keys button').allTextContents();

// A guess typed on a phone's keyboard, then its Enter.
async function guess(game, word, { composed = true, enter = 'key' } = {}) {
  await game.phoneType(word, { composed });
  if (enter === 'key') {
    await game.tapKey('Entrée');
  } else {
    await game.phoneInput('insertLineBreak');
  }
}

test("a whole game on a phone, by touch and the phone's keyboard alone", () =>
  site.play(async (game) => {
    // A tap gives the terminal the focus, which opens the phone's keyboard, and types nothing.
    await game.page.evaluate(() => document.activeElement.blur());
    await recordSent(game);
    await game.tapTerminal();
    assert.equal(await game.terminalFocused(), true);
    assert.deepEqual(await sent(game), []);

    await game.phoneType('give');
    await game.tapKey('Entrée');
    await game.page.waitForFunction(() =>
      /^[a-z]{6}$/.test(term.buffer.active.getLine(9).translateToString().substr(29, 6)),
    );
    const word = await game.text(10, 30, 6);
    // Each letter is typed once, as it comes, whether the keyboard composes words or not.
    assert.deepEqual(await sent(game), ['g', 'i', 'v', 'e', '\r']);

    // Five wrong guesses, then "-5" erases them.
    const wrong = ['zzzzzz', 'yyyyyy', 'xxxxxx', 'wwwwww', 'vvvvvv']
      .filter((guessed) => guessed !== word)
      .slice(0, 4);
    wrong.push(word === 'uuuuuu' ? 'tttttt' : 'uuuuuu');
    for (const [index, guessed] of wrong.entries()) {
      await guess(game, guessed, {
        composed: index % 2 === 0,
        enter: index % 2 === 0 ? 'key' : 'line break',
      });
      await game.waitForText(3 + index, 3, guessed);
    }
    await guess(game, '-5', { composed: false });
    for (let row = 3; row <= 7; row++) {
      await game.waitForText(row, 3, '      ');
    }

    // Line entry: the keyboard's Backspace, then the on-screen Effacer and Échap.
    await game.phoneType('abc', { composed: true });
    await game.waitForText(2, 67, 'abc');
    await game.phoneInput('deleteContentBackward');
    await game.waitForText(2, 67, 'ab ');
    await game.tapKey('Effacer');
    await game.waitForText(2, 67, 'a  ');
    await game.tapKey('Échap');
    await game.waitForText(2, 67, '   ');
    assert.equal(
      await game.terminalFocused(),
      true,
      'the on-screen keys leave the focus on the terminal',
    );

    // The menu, its keys on the screen: Annuler goes back to the game.
    await guess(game, 'stop');
    await game.waitForText(23, 1, shown.endMenu);
    assert.deepEqual(await menuKeys(game), ['Quitter', 'Nouveau jeu', 'Informations', 'Annuler']);
    await game.tapKey('Annuler');
    await game.waitForText(23, 1, ' '.repeat(shown.endMenu.length));
    assert.deepEqual(await menuKeys(game), []);
    // The phone's keyboard takes the menu's letters too.
    await guess(game, 'stop', { composed: false });
    await game.waitForText(23, 1, shown.endMenu);
    await game.phoneType('i', { composed: true });
    await game.waitForText(23, 1, `${shown.infoMenu} `);
    assert.deepEqual(await menuKeys(game), ['Quitter', 'Nouveau jeu']);
    await game.tapKey('Nouveau jeu');
    await game.waitForText(2, 1, shown.prompt);

    // A game won, quit from its menu, and played again.
    const secret = await (async () => {
      await guess(game, 'give');
      await game.page.waitForFunction(() =>
        /^[a-z]{6}$/.test(term.buffer.active.getLine(9).translateToString().substr(29, 6)),
      );
      return game.text(10, 30, 6);
    })();
    await guess(game, secret);
    await game.waitForText(23, 1, shown.winMenu);
    assert.deepEqual(await menuKeys(game), ['Quitter', 'Nouveau jeu', 'Informations']);
    await game.tapKey('Quitter');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.deepEqual(await menuKeys(game), []);
    await game.page.tap('#play-again');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await game.terminalFocused(), true);

    // A list of the player's own.
    await game.pickList(oneWordList);
    await game.waitForText(2, 1, shown.prompt);
    await guess(game, 'maison');
    await game.waitForText(23, 1, shown.winMenu);
  }, phone));

// On a phone upright as held sideways, and at a desk: no gesture on the terminal types anything.
for (const options of [phone, { device: 'Pixel 7' }]) {
  test(`swipes, a pinch and a scroll on the terminal type nothing (${options.device})`, () =>
    site.play(async (game) => {
      await recordSent(game);
      await game.swipe(-300);
      await game.swipe(300);
      await game.swipe(-120, 2);
      const cdp = await game.cdp();
      const box = await game.page.locator('.xterm-screen').boundingBox();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      await cdp.send('Input.synthesizeScrollGesture', {
        x,
        y,
        yDistance: -400,
        gestureSourceType: 'touch',
      });
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchStart',
        touchPoints: [
          { x: x - 20, y, id: 1 },
          { x: x + 20, y, id: 2 },
        ],
      });
      for (let step = 1; step <= 5; step++) {
        await cdp.send('Input.dispatchTouchEvent', {
          type: 'touchMove',
          touchPoints: [
            { x: x - 20 - 15 * step, y, id: 1 },
            { x: x + 20 + 15 * step, y, id: 2 },
          ],
        });
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await game.page.waitForTimeout(300);
      assert.deepEqual(await sent(game), []);
      assert.equal(await game.text(2, 67, 14), ' '.repeat(14));
      // And the terminal still takes what is typed.
      await game.phoneType('a');
      await game.waitForText(2, 67, 'a ');
    }, options));
}

test('a mouse wheel over the terminal types nothing', () =>
  site.play(async (game) => {
    await recordSent(game);
    const box = await game.page.locator('.xterm-screen').boundingBox();
    await game.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (const delta of [300, -300, 40, -1000]) {
      await game.page.mouse.wheel(0, delta);
    }
    await game.page.waitForTimeout(300);
    assert.deepEqual(await sent(game), []);
    assert.equal(await game.text(2, 67, 14), ' '.repeat(14));
  }));

// The on-screen keys are for fingers; a desk's page shows none.
test('the on-screen keys show on touch screens only', async () => {
  for (const [options, visible] of [
    [phone, true],
    [{}, false],
  ]) {
    await site.play(async (game) => {
      assert.equal(await game.page.isVisible('#touch-keys'), visible, JSON.stringify(options));
    }, options);
  }
});

// A keyboard joined to a phone types through xterm.js itself; in the screen reader's mode each of
// its keys also brings an input event, which must not type the key a second time, even when the
// focus left and came back while a key was down.
test("a hardware keyboard on a phone types each key once, in the screen reader's mode too", () =>
  site.play(async (game) => {
    await game.page.getByLabel("Mode lecteur d'écran").check();
    await game.tapTerminal();
    await recordSent(game);
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
    await game.page.keyboard.down('d');
    await game.page.evaluate(() => document.activeElement.blur());
    await game.page.keyboard.up('d');
    await game.tapTerminal();
    await game.phoneInput('insertText', 'e');
    await game.waitForText(2, 67, 'abcde');
    assert.deepEqual(await sent(game), ['a', 'b', 'c', 'd', 'e']);
  }, phone));
