import assert from 'node:assert/strict';
import { test } from 'node:test';
import { shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// What has the keyboard's focus: the terminal, or the page's control by its id.
const focused = (game) =>
  game.page.evaluate(() =>
    document.activeElement === term.textarea
      ? 'terminal'
      : document.activeElement.id || document.activeElement.tagName,
  );

test("the terminal's input is labelled in French and tells how to leave it", () =>
  site.play(async (game) => {
    const input = await game.page.evaluate(() => ({
      label: term.textarea.getAttribute('aria-label'),
      description: document.getElementById(term.textarea.getAttribute('aria-describedby'))
        ?.textContent,
    }));
    assert.equal(input.label, 'Saisie du jeu');
    assert.match(input.description, /F6 passe de l'écran du jeu aux\s+commandes de la page/);
    assert.match(await game.page.locator('#page-keys').innerText(), /F6/);
  }));

// Tab and Shift-Tab are the game's inside the terminal; F6 goes to the page's controls and back.
test("F6 leaves the terminal for the page's controls and comes back; Tab stays the game's", () =>
  site.play(async (game) => {
    assert.equal(await focused(game), 'terminal');
    await game.press('Tab');
    await game.waitForText(2, 67, '○');
    await game.press('Escape');
    await game.waitForText(2, 67, ' ');
    await game.press('F6');
    assert.equal(await focused(game), 'own-list');
    // From there Tab goes on through the controls, and Shift-Tab back into the terminal.
    await game.press('Tab');
    assert.notEqual(await focused(game), 'terminal');
    await game.press('Shift+Tab');
    await game.press('Shift+Tab');
    assert.equal(await focused(game), 'terminal');
    await game.press('F6');
    await game.press('Shift+F6');
    assert.equal(await focused(game), 'terminal');
    // F6 typed nothing.
    await game.page.waitForTimeout(100);
    assert.equal(await game.text(2, 67, 10), ' '.repeat(10));
    // A control used gives the focus back to the terminal.
    for (const control of ['#steady-text', '#steady-text', '#screen-reader', '#screen-reader']) {
      await game.page.click(control);
      assert.equal(await focused(game), 'terminal', control);
    }
    await game.stop();
    await game.type('q');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    await game.press('F6');
    assert.equal(await focused(game), 'play-again');
    await game.press('Enter');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await focused(game), 'terminal');
  }));

// Where the browser keeps F6 for itself, its address bar gets the focus; Tab from there comes to
// the page's first stop, a link to its controls, before the terminal.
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
    assert.equal(await focused(game), 'own-list');
    // The link is no stop for F6, which still goes to the controls themselves.
    await game.press('F6');
    assert.equal(await focused(game), 'terminal');
    await game.press('F6');
    assert.equal(await focused(game), 'own-list');
    await fromPageTop(game);
    await game.press('Tab');
    await game.press('Tab');
    assert.equal(await focused(game), 'terminal');
  }));

test('a screen reader hears the first screen', () =>
  site.play(async (game) => {
    await game.page.getByLabel("Mode lecteur d'écran").check();
    await game.page.reload();
    await game.waitForText(2, 1, shown.prompt);
    await game.page
      .waitForFunction(
        () =>
          document
            .querySelector('.xterm-accessibility [aria-live]')
            ?.textContent.includes('Entrer un mot de 6 lettres'),
        null,
        { timeout: 3000 },
      )
      .catch(async () => {
        const heard = await game.page.evaluate(
          () => document.querySelector('.xterm-accessibility [aria-live]')?.textContent,
        );
        assert.fail(`the live region says ${JSON.stringify(heard)}`);
      });
  }));

// Whether any blinking cell was drawn hidden over `duration` milliseconds.
const blinkedWithin = (game, duration) =>
  game.page.evaluate(
    (limit) =>
      new Promise((resolve) => {
        const rows = document.querySelector('.xterm-rows');
        let hidden = rows.querySelector('.xterm-blink-hidden') !== null;
        const watch = new MutationObserver(() => {
          hidden ||= rows.querySelector('.xterm-blink-hidden') !== null;
        });
        watch.observe(rows, {
          subtree: true,
          childList: true,
          attributes: true,
          attributeFilter: ['class'],
        });
        setTimeout(() => {
          watch.disconnect();
          resolve(hidden);
        }, limit);
      }),
    duration,
  );

async function win(game) {
  const word = await game.give();
  await game.type(word);
  await game.press('Enter');
  await game.waitForText(23, 1, shown.winMenu);
}

// The message of a won game blinks, except for those who ask for still text: their system, or
// the page's box for it.
for (const [name, options, setUp] of [
  ['the system asks for less motion', { reducedMotion: 'reduce' }, async () => {}],
  [
    "the page's box is ticked",
    {},
    (game) => game.page.getByLabel('Texte fixe (sans clignotement)').check(),
  ],
]) {
  test(`still text when ${name}`, () =>
    site.play(async (game) => {
      await setUp(game);
      assert.equal(await game.page.isChecked('#steady-text'), true);
      await win(game);
      assert.equal(await blinkedWithin(game, 1600), false);
      const message = await game.page.evaluate(
        () => document.querySelectorAll('.xterm-rows > div')[21].textContent,
      );
      assert.ok(message.includes(shown.winMessage), message);
      assert.deepEqual(
        await game.page.evaluate(() => [
          term.options.cursorBlink,
          term.options.blinkIntervalDuration,
        ]),
        [false, 0],
      );
    }, options));
}

test('blinking comes back when the box is unticked', () =>
  site.play(async (game) => {
    await game.page.getByLabel('Texte fixe (sans clignotement)').check();
    await win(game);
    assert.equal(await blinkedWithin(game, 1200), false);
    await game.page.getByLabel('Texte fixe (sans clignotement)').uncheck();
    assert.equal(await blinkedWithin(game, 1200), true);
    assert.equal(await game.page.evaluate(() => term.options.cursorBlink), true);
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
    assert.equal(await focused(game), 'terminal');
    await toggle();
    assert.equal(await game.page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await button.innerText(), 'Plein écran');
  }));

// A browser set to keep sites from storing anything refuses the tab's session storage: the page
// plays, and its settings hold for as long as it is open.
test('with site data blocked, the page plays and its settings last while it is open', () =>
  site.play(
    async (game) => {
      await game.page.getByLabel("Mode lecteur d'écran").check();
      await game.page.getByLabel('Texte fixe (sans clignotement)').check();
      assert.deepEqual(
        await game.page.evaluate(() => [
          term.options.screenReaderMode,
          term.options.blinkIntervalDuration,
        ]),
        [true, 0],
      );
      await game.type('abc');
      await game.waitForText(2, 67, 'abc');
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
