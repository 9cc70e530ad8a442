import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, oneWordList, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();
const phone = { device: 'Pixel 7 landscape' };
const upright = { device: 'Pixel 7' };

// The line being typed on row 2, from column 67 where typing starts, as the screen echoes it.
const typedLine = (game) => game.text(2, 67, 14);
const blankLine = ' '.repeat(14);
const echoed = (text) => text.padEnd(14);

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

// The secret word "give" shows on row 10 from column 30, once it shows.
async function shownSecret(game) {
  await game.page.waitForFunction(() =>
    /^[a-z]{6}$/.test(document.querySelectorAll('#screen .row')[9].textContent.substr(29, 6)),
  );
  return game.text(10, 30, 6);
}

// Text the phone's keyboard inserts with no composition, as after a word it completed.
async function insertText(game, text) {
  const cdp = await game.cdp();
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'rawKeyDown',
    windowsVirtualKeyCode: 229,
    key: 'Unidentified',
  });
  await cdp.send('Input.insertText', { text });
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'keyUp',
    windowsVirtualKeyCode: 229,
    key: 'Unidentified',
  });
}

// Whether `selector` shows, and the lines its text takes.
const looks = (game, selector) =>
  game.page.evaluate((chosen) => {
    const element = document.querySelector(chosen);
    const range = document.createRange();
    range.selectNodeContents(element);
    const tops = new Set(Array.from(range.getClientRects(), (rect) => Math.round(rect.top)));
    return { shown: element.checkVisibility(), lines: tops.size };
  }, selector);

test("a whole game on a phone, by touch and the phone's keyboard alone", () =>
  site.play(async (game) => {
    // A tap gives the game's field the focus, which opens the phone's keyboard, and types nothing.
    await game.page.evaluate(() => document.activeElement.blur());
    await game.tapScreen();
    assert.equal(await game.gameFocused(), true);
    await game.page.waitForTimeout(200);
    assert.equal(await typedLine(game), blankLine);
    assert.deepEqual(await game.cursor(), { row: 2, column: 67, visible: true });

    // Each letter is typed once, as it comes, whether the keyboard composes words or not.
    await game.phoneType('gi', { composed: true });
    await game.phoneType('ve');
    await game.waitForText(2, 67, 'give');
    assert.equal(await typedLine(game), echoed('give'));
    await game.tapKey('Entrée');
    const word = await shownSecret(game);
    assert.equal(await typedLine(game), blankLine);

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
    assert.equal(await typedLine(game), echoed('abc'));
    await game.phoneInput('deleteContentBackward');
    await game.waitForText(2, 67, 'ab ');
    await game.tapKey('Effacer');
    await game.waitForText(2, 67, 'a  ');
    await game.tapKey('Échap');
    await game.waitForText(2, 67, '   ');
    assert.equal(
      await game.gameFocused(),
      true,
      "the on-screen keys leave the focus on the game's field",
    );
    // With the phone's keyboard closed, they leave it closed: the focus stays away.
    await game.page.evaluate(() => document.activeElement.blur());
    await game.tapKey('Échap');
    await game.tapKey('Effacer');
    assert.equal(await game.page.evaluate(() => document.activeElement === document.body), true);
    await game.tapScreen();

    // The menu, its keys on the screen: Annuler goes back to the game.
    await guess(game, 'stop');
    await game.waitForText(facts.menuRow, 1, shown.endMenu);
    assert.deepEqual(await menuKeys(game), [...facts.endMenu.labels]);
    await game.tapKey(facts.cancelLabel);
    await game.waitForText(facts.menuRow, 1, ' '.repeat(shown.endMenu.length));
    assert.deepEqual(await menuKeys(game), []);
    // The phone's keyboard takes the menu's letters too.
    await guess(game, 'stop', { composed: false });
    await game.waitForText(facts.menuRow, 1, shown.endMenu);
    await game.phoneType('i', { composed: true });
    await game.waitForText(facts.menuRow, 1, `${shown.infoMenu} `);
    assert.deepEqual(await menuKeys(game), [...facts.infoScreenMenu.labels]);
    await game.tapKey(facts.newGameLabel);
    await game.waitForText(2, 1, shown.prompt);
    assert.deepEqual(await menuKeys(game), []);

    // A game won, quit from its menu, and played again.
    await guess(game, 'give');
    const secret = await shownSecret(game);
    await guess(game, secret);
    await game.waitForText(facts.menuRow, 1, shown.winMenu);
    assert.deepEqual(await menuKeys(game), [...facts.winMenu.labels]);
    await game.tapKey(facts.quitLabel);
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.deepEqual(await menuKeys(game), []);
    await game.page.tap('#play-again');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await game.gameFocused(), true);

    // A list of the player's own.
    await game.playOwnList(oneWordList);
    await guess(game, 'maison');
    await game.waitForText(facts.menuRow, 1, shown.winMenu);
  }, phone));

// A phone's keyboard that completes a word adds a space after it; the guess is the word alone.
test('a word the keyboard commits with a space after it is played as a guess', () =>
  site.play(async (game) => {
    await game.tapScreen();
    await game.playOwnList(oneWordList);
    await game.phoneType('mouton', { composed: true });
    await insertText(game, ' ');
    await game.waitForText(2, 67, 'mouton');
    await game.page.waitForTimeout(200);
    assert.equal(await typedLine(game), echoed('mouton'));
    await game.tapKey('Entrée');
    await game.waitForText(3, 3, 'mouton');
    assert.match((await game.row(3)).trimEnd(), /^ {2}mouton +\d$/);
    assert.equal(await typedLine(game), blankLine);
    // A space typed on its own, away from a composition, is typed.
    await game.phoneType('ab');
    await insertText(game, ' ');
    await game.phoneType('c');
    await game.waitForText(2, 67, 'ab c');
  }, phone));

// On a phone upright as held sideways, and at a desk: no gesture on the screen types anything.
for (const options of [phone, upright]) {
  test(`swipes, a pinch and a scroll on the screen type nothing (${options.device})`, () =>
    site.play(async (game) => {
      await game.tapScreen();
      await game.swipe(-300);
      await game.swipe(300);
      await game.swipe(-120, 2);
      const cdp = await game.cdp();
      const box = await game.page.locator('#screen').boundingBox();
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
      assert.equal(await typedLine(game), blankLine);
      assert.deepEqual(await game.cursor(), { row: 2, column: 67, visible: true });
      // And the game still takes what is typed.
      await game.phoneType('a');
      await game.waitForText(2, 67, 'a ');
      assert.equal(await typedLine(game), echoed('a'));
    }, options));
}

test('a mouse wheel over the screen types nothing', () =>
  site.play(async (game) => {
    const box = await game.page.locator('#screen').boundingBox();
    await game.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (const delta of [300, -300, 40, -1000]) {
      await game.page.mouse.wheel(0, delta);
    }
    await game.page.waitForTimeout(300);
    assert.equal(await typedLine(game), blankLine);
    assert.deepEqual(await game.cursor(), { row: 2, column: 67, visible: true });
    await game.type('a');
    await game.waitForText(2, 67, 'a ');
  }));

// The on-screen keys are for fingers; a desk's page shows none. The page says, on a touch screen
// only, that a tap opens the keyboard, until the first tap has.
for (const [options, touch] of [
  [phone, true],
  [upright, true],
  [{}, false],
]) {
  test(`the on-screen keys and the tap's hint show on touch screens only (${options.device ?? 'a desk'})`, () =>
    site.play(async (game) => {
      assert.equal(await game.page.isVisible('#touch-keys'), touch);
      assert.equal((await looks(game, '#tap-hint')).shown, touch);
      if (touch) {
        await game.tapScreen();
      } else {
        const box = await game.page.locator('#screen').boundingBox();
        await game.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      }
      assert.equal(await game.gameFocused(), true);
      assert.equal((await looks(game, '#tap-hint')).shown, false);
      // Gone for the visit's page, the game played on.
      await game.type('abc');
      await game.waitForText(2, 67, 'abc');
      assert.equal((await looks(game, '#tap-hint')).shown, false);
    }, options));
}

// F6 matters to a keyboard; on a phone its help is one line of the page's, not a paragraph.
for (const options of [phone, upright]) {
  test(`the F6 help takes one line on a phone (${options.device})`, () =>
    site.play(async (game) => {
      assert.deepEqual(await looks(game, '#page-keys'), { shown: true, lines: 1 });
    }, options));
}

// A keyboard joined to a phone types through its key events, and each key once: a key whose
// keyup came while the focus was away types nothing more when the focus comes back.
test('a hardware keyboard on a phone types each key once', () =>
  site.play(async (game) => {
    await game.tapScreen();
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
    await game.page.keyboard.down('d');
    await game.page.evaluate(() => document.activeElement.blur());
    await game.page.keyboard.up('d');
    await game.tapScreen();
    assert.equal(await game.gameFocused(), true);
    await game.phoneType('e');
    await game.waitForText(2, 67, 'abcde');
    await game.page.waitForTimeout(200);
    assert.equal(await typedLine(game), echoed('abcde'));
  }, phone));
