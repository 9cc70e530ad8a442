import assert from 'node:assert/strict';
import { test } from 'node:test';
import { facts, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// Waits for the page to have fitted the screen to the window as it is now.
const settled = (game) =>
  game.page.evaluate(
    () =>
      new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
      }),
  );

// Every row and column inside the area the page gives the screen, all its rows shown, and the
// screen's font the largest that lets it fit.
async function assertFits(game, label) {
  const { area, screen, rows, fontSize } = await game.layout();
  const where = `${label}: font ${fontSize}, area ${JSON.stringify(area)}, screen ${JSON.stringify(screen)}`;
  assert.equal(rows.length, facts.rowCount, where);
  for (const box of [screen, ...rows]) {
    assert.ok(
      box.left >= area.left &&
        box.right <= area.right &&
        box.top >= area.top &&
        box.bottom <= area.bottom,
      `${where}: ${JSON.stringify(box)} outside`,
    );
    assert.ok(
      box.bottom > box.top && box.right > box.left,
      `${where}: ${JSON.stringify(box)} empty`,
    );
  }
  const filled = Math.max(
    (screen.right - screen.left) / (area.right - area.left),
    (screen.bottom - screen.top) / (area.bottom - area.top),
  );
  assert.ok(filled >= 0.88, `${where}: fills ${filled}`);
  // Half a pixel more and the screen would not fit.
  if (fontSize < 64) {
    const larger = await game.page.evaluate((size) => {
      const screen = document.getElementById('screen');
      const kept = screen.style.fontSize;
      screen.style.fontSize = `${size}px`;
      const { width, height } = screen.getBoundingClientRect();
      screen.style.fontSize = kept;
      return { width, height };
    }, fontSize + 0.5);
    assert.ok(
      larger.width > area.right - area.left || larger.height > area.bottom - area.top,
      `${where}: a font of ${fontSize + 0.5} fits too`,
    );
  }
  return fontSize;
}

test('the screen fits every window size, whatever the order of resizes', () =>
  site.play(async (game) => {
    const sizes = [];
    for (const width of [320, 480, 640, 800, 1024, 1280, 1600, 1920]) {
      for (const height of [240, 400, 503, 600, 768, 900, 1200]) {
        sizes.push({ width, height });
      }
    }
    // Up and down in width and height, then back the other way.
    const fonts = new Map();
    for (const size of [...sizes, ...sizes.toReversed()]) {
      await game.page.setViewportSize(size);
      await settled(game);
      const font = await assertFits(game, `${size.width}x${size.height}`);
      const key = `${size.width}x${size.height}`;
      assert.equal(
        fonts.get(key) ?? font,
        font,
        `${key}: another font size when reached from elsewhere`,
      );
      fonts.set(key, font);
    }
  }));

// Reached step by step, a size gives the screen the same font as when the page opens at it.
test("the screen's size depends on the window's alone", async () => {
  const steps = [
    { width: 1100, height: 619 },
    { width: 1137, height: 503 },
    { width: 1137, height: 532 },
    { width: 1137, height: 561 },
  ];
  let stepped;
  await site.play(
    async (game) => {
      for (const size of steps) {
        await game.page.setViewportSize(size);
        await settled(game);
        stepped = await assertFits(game, `${size.width}x${size.height}`);
      }
      assert.equal(await game.text(1, 15, shown.title.length), shown.title);
    },
    { viewport: steps[0] },
  );
  await site.play(
    async (game) => {
      assert.equal(await assertFits(game, 'opened at 1137x561'), stepped);
    },
    { viewport: steps.at(-1) },
  );
});

// The lines that come and go around the screen keep their room.
test("the game's end line does not move or resize the screen", () =>
  site.play(
    async (game) => {
      const before = await game.layout();
      await game.stop();
      await game.type('q');
      await game.page.waitForSelector('#game-over', { state: 'visible' });
      assert.deepEqual(await game.layout(), before);
    },
    { viewport: { width: 800, height: 600 } },
  ));

// Where the page's lines stand: the screen's area, the footer and the window's width.
const placed = (game) =>
  game.page.evaluate(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
    return { area: box('#screen-area'), footer: box('footer'), width: innerWidth };
  });

// A phone held sideways: the screen takes the whole height on the left, the page's keys and
// controls in a column beside it.
for (const device of ['Pixel 7 landscape', 'iPhone 13']) {
  test(`a phone held sideways (${device}): the screen takes the whole height, in a readable font`, () =>
    site.play(
      async (game) => {
        const { area, screen, fontSize } = await game.layout();
        assert.ok(fontSize >= 12, `font ${fontSize}`);
        // At most a thin bar's room lost.
        assert.ok(area.bottom - area.top >= 390 - 32, JSON.stringify(area));
        assert.ok(screen.bottom - screen.top >= 0.9 * (390 - 32), JSON.stringify(screen));
        await assertFits(game, '844x390');
        const { footer } = await placed(game);
        assert.ok(footer.left >= area.right - 1, `footer ${JSON.stringify(footer)} not beside`);
        assert.equal(await game.page.isVisible('#turn-device'), false);
        // The page's keys and controls are beside it, within reach.
        for (const selector of ['#touch-keys', '#pick-list', '#steady-text', '#list-status']) {
          assert.ok(await game.page.locator(selector).isVisible(), selector);
          const { x: left } = await game.page.locator(selector).boundingBox();
          assert.ok(left >= area.right - 1, `${selector} at ${left}`);
        }
      },
      { device, viewport: { width: 844, height: 390 } },
    ));
}

// A low window on a desk, with a mouse: the page's usual layout, the footer under the screen
// across the window, at the largest font that fits.
for (const viewport of [
  { width: 640, height: 480 },
  { width: 1280, height: 400 },
]) {
  test(`a low window of ${viewport.width}x${viewport.height} with a mouse keeps the screen above the footer`, () =>
    site.play(
      async (game) => {
        await assertFits(game, `${viewport.width}x${viewport.height}`);
        const { area, footer, width } = await placed(game);
        assert.ok(footer.top >= area.bottom - 1, `footer ${JSON.stringify(footer)} not below`);
        assert.ok(area.right - area.left >= width - 1, `area ${JSON.stringify(area)}`);
        assert.ok(footer.right - footer.left >= width - 1, `footer ${JSON.stringify(footer)}`);
        assert.equal(await game.page.isVisible('#touch-keys'), false);
      },
      { viewport },
    ));
}

test('a phone held upright says to turn it, and still plays', () =>
  site.play(
    async (game) => {
      assert.match(await game.page.locator('#turn-device').innerText(), /^Tournez l'appareil/);
      await assertFits(game, 'upright');
      await game.tapScreen();
      assert.equal(await game.gameFocused(), true);
      await game.phoneType('give');
      await game.tapKey('Entrée');
      await game.page.waitForFunction(() =>
        /^[a-z]{6}$/.test(document.querySelectorAll('#screen .row')[9].textContent.substr(29, 6)),
      );
    },
    { device: 'Pixel 7' },
  ));

// Nothing on the page is wider than the narrowest phones.
for (const options of [{ device: 'iPhone SE' }, { viewport: { width: 320, height: 480 } }]) {
  test(`no sideways scrolling at 320 pixels wide (${options.device ?? "a desk's window"})`, () =>
    site.play(async (game) => {
      const { scrollWidth, innerWidth } = await game.page.evaluate(() => ({
        scrollWidth: document.scrollingElement.scrollWidth,
        innerWidth,
      }));
      assert.equal(innerWidth, 320);
      assert.ok(scrollWidth <= innerWidth, `${scrollWidth} > ${innerWidth}`);
      await assertFits(game, '320 wide');
    }, options));
}
