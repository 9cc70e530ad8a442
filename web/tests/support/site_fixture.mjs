// One served site and one chromium for a test file, and a fresh page on it for each test.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { launchChromium } from './browser.mjs';
import { GamePage } from './game_page.mjs';
import { serveSite, siteFolder } from './site_server.mjs';

export function servedSite() {
  const site = {
    // The game's page, its first screen shown; closed, with its errors checked, by `play`.
    async open(options) {
      return GamePage.open(site.browser, site.server.url, options);
    },
    // Runs `test` on a new page, then checks that the page reported no error meanwhile.
    async play(test, options) {
      const game = await site.open(options);
      try {
        await test(game);
        game.expectNoErrors();
      } finally {
        await game.close();
      }
    },
  };
  before(async () => {
    for (const file of ['index.html', 'sw.js']) {
      if (!existsSync(join(siteFolder, file))) {
        throw new Error(
          `${join(siteFolder, file)} is missing: build the site first with ` +
            '`cmake --preset web && cmake --build --preset web`',
        );
      }
    }
    site.server = await serveSite();
    site.browser = await launchChromium();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}
