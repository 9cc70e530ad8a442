import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

const focused = (game) => game.focused();

test("the game's field: labelled in French, telling how to leave it, no keyboard's help", () =>
  site.play(async (game) => {
    const field = await game.page.evaluate(() => {
      const input = document.getElementById('game-input');
      const attributes = {};
      for (const name of [
        'type',
        'autocomplete',
        'autocorrect',
        'autocapitalize',
        'spellcheck',
        'enterkeyhint',
        'aria-label',
      ]) {
        attributes[name] = input.getAttribute(name);
      }
      return {
        attributes,
        spellcheck: input.spellcheck,
        description: document.getElementById(input.getAttribute('aria-describedby'))?.innerText,
      };
    });
    assert.deepEqual(field.attributes, {
      type: 'text',
      autocomplete: 'off',
      autocorrect: 'off',
      autocapitalize: 'off',
      spellcheck: 'false',
      enterkeyhint: 'send',
      'aria-label': 'Saisie du jeu',
    });
    assert.equal(field.spellcheck, false);
    assert.match(field.description, /^F6 passe du jeu aux commandes de la page, et y revient/);
    assert.equal(await game.page.getByLabel('Saisie du jeu').count(), 1);
  }));

// Tab and Shift-Tab are the game's; F6 goes to the page's controls and back.
test("F6 leaves the game for the page's controls and comes back; Tab stays the game's", () =>
  site.play(async (game) => {
    assert.equal(await focused(game), 'game');
    await game.press('Tab');
    await game.waitForText(2, 67, '○');
    await game.press('Escape');
    await game.waitForText(2, 67, ' ');
    await game.press('F6');
    assert.equal(await focused(game), 'pick-list');
    // From there Tab goes on through the controls, and Shift-Tab back into the game.
    await game.press('Tab');
    assert.notEqual(await focused(game), 'game');
    await game.press('Shift+Tab');
    await game.press('Shift+Tab');
    assert.equal(await focused(game), 'game');
    await game.press('F6');
    await game.press('Shift+F6');
    assert.equal(await focused(game), 'game');
    // F6 typed nothing.
    await game.page.waitForTimeout(100);
    assert.equal(await game.text(2, 67, 10), ' '.repeat(10));
    // A checkbox clicked keeps the focus, as any does.
    for (const checked of [true, false]) {
      await game.page.click('#steady-text');
      assert.equal(await focused(game), 'steady-text');
      assert.equal(await game.page.isChecked('#steady-text'), checked);
    }
    await game.press('F6');
    assert.equal(await focused(game), 'game');
    await game.stop();
    await game.type('q');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    await game.press('F6');
    assert.equal(await focused(game), 'play-again');
    // A button that starts a game gives the game the keyboard.
    await game.press('Enter');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await focused(game), 'game');
    await game.type('abc');
    await game.waitForText(2, 67, 'abc');
  }));

// Space ticks and unticks the box for still text, which keeps the focus; Tab goes on from it.
test('Space on the box for still text keeps the focus there, and Tab goes on', () =>
  site.play(async (game) => {
    await game.page.focus('#steady-text');
    for (const checked of [true, false, true]) {
      await game.press('Space');
      assert.equal(await focused(game), 'steady-text');
      assert.equal(await game.page.isChecked('#steady-text'), checked);
      assert.equal(
        await game.page.evaluate(() =>
          document.getElementById('screen').classList.contains('steady'),
        ),
        checked,
      );
    }
    await game.press('Tab');
    assert.equal(await focused(game), 'full-screen');
    await game.press('Shift+Tab');
    assert.equal(await focused(game), 'steady-text');
    // Nothing of it reached the game.
    assert.equal(await game.text(2, 67, 10), ' '.repeat(10));
  }));

// Where the browser keeps F6 for itself, its address bar gets the focus; Tab from there comes to
// the page's first stop, a link to its controls, before the game.
// A click on the header's edge, where nothing can take the focus, starts Tab at the page's top as
// the address bar does.
const fromPageTop = (game) => game.page.mouse.click(2, 2);

test('Tab from outside the page reaches a link to the controls first', () =>
  site.play(async (game) => {
    await fromPageTop(game);
    await game.press('Tab');
    assert.equal(await focused(game), 'to-controls');
    assert.equal(await game.page.isVisible('#to-controls'), true);
    await game.press('Enter');
    assert.equal(await focused(game), 'pick-list');
    // The link is no stop for F6, which still goes to the controls themselves.
    await game.press('F6');
    assert.equal(await focused(game), 'game');
    await game.press('F6');
    assert.equal(await focused(game), 'pick-list');
    await fromPageTop(game);
    await game.press('Tab');
    await game.press('Tab');
    assert.equal(await focused(game), 'game');
  }));

// Whether anything on the screen that blinks (the blinking cells, the cursor shown) was drawn
// hidden at some frame over `duration` milliseconds; fails when nothing there blinks at all.
async function blinkedWithin(game, duration) {
  const { blinking, hidden } = await game.page.evaluate(
    (limit) =>
      new Promise((resolve) => {
        const blinking = () =>
          document.querySelectorAll('#screen .blink, #screen .cursor:not([hidden])');
        const found = blinking().length;
        let hidden = false;
        const end = performance.now() + limit;
        const look = () => {
          for (const element of blinking()) {
            hidden ||= Number(getComputedStyle(element).opacity) < 1;
          }
          if (performance.now() < end) {
            requestAnimationFrame(look);
          } else {
            resolve({ blinking: found, hidden });
          }
        };
        look();
      }),
    duration,
  );
  assert.ok(blinking > 0, 'nothing on the screen blinks');
  return hidden;
}

async function win(game) {
  const word = await game.give();
  await game.type(word);
  await game.press('Enter');
  await game.waitForText(facts.menuRow, 1, shown.winMenu);
}

const steadyBox = (game) => game.page.getByLabel('Texte fixe (sans clignotement)');
// Ticks the box, which keeps the focus, then goes back to the game.
async function tickSteady(game) {
  await steadyBox(game).check();
  await game.press('F6');
}

// The message of a won game and the cursor blink, except for those who ask for still text: their
// system, or the page's box for it.
for (const [name, options, setUp] of [
  ['the system asks for less motion', { reducedMotion: 'reduce' }, async () => {}],
  ["the page's box is ticked", {}, tickSteady],
]) {
  test(`still text when ${name}`, () =>
    site.play(async (game) => {
      await setUp(game);
      assert.equal(await game.page.isChecked('#steady-text'), true);
      // The cursor after the prompt.
      assert.equal(await blinkedWithin(game, 1200), false);
      await win(game);
      assert.equal(await game.text(22, 17, shown.winMessage.length), shown.winMessage);
      assert.equal((await game.cell(22, 17)).blink, true);
      assert.equal(await blinkedWithin(game, 1600), false);
    }, options));
}

test('blinking comes back when the box is unticked', () =>
  site.play(async (game) => {
    await tickSteady(game);
    await win(game);
    assert.equal(await blinkedWithin(game, 1200), false);
    await steadyBox(game).uncheck();
    assert.equal(await blinkedWithin(game, 1200), true);
    // The cursor of the next game blinks too.
    await game.press('F6');
    await game.type('n');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal((await game.cursor()).visible, true);
    assert.equal(await blinkedWithin(game, 1200), true);
  }));

test('full screen, from its button and back', () =>
  site.play(async (game) => {
    const button = game.page.locator('#full-screen');
    // Clicks the button and waits for the change it makes: the element can change before the page
    // has heard of it, and the page's own listener, added first, has run once this one has.
    const toggle = async () => {
      const changed = game.page.evaluate(
        () =>
          new Promise((resolve) => {
            document.addEventListener('fullscreenchange', () => resolve(), { once: true });
          }),
      );
      await button.click();
      await changed;
    };
    assert.equal(await button.innerText(), 'Plein écran');
    await toggle();
    assert.equal(
      await game.page.evaluate(() => document.fullscreenElement === document.documentElement),
      true,
    );
    assert.equal(await button.innerText(), 'Quitter le plein écran');
    assert.equal(await focused(game), 'game');
    await toggle();
    assert.equal(await game.page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await button.innerText(), 'Plein écran');
  }));

// A browser set to keep sites from storing anything refuses the tab's session storage: the page
// plays, and its setting holds for as long as it is open.
test('with site data blocked, the page plays and its setting lasts while it is open', () =>
  site.play(
    async (game) => {
      await tickSteady(game);
      await game.type('abc');
      await game.waitForText(2, 67, 'abc');
      assert.equal(await blinkedWithin(game, 1200), false);
      assert.equal(await game.page.isChecked('#steady-text'), true);
    },
    {
      setUp: () => {
        Object.defineProperty(window, 'sessionStorage', {
          get() {
            throw new DOMException('The operation is insecure.', 'SecurityError');
          },
        });
      },
    },
  ));
