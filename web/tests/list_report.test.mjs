import assert from 'node:assert/strict';
import { test } from 'node:test';
import { oneWordList, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

const report = (game) =>
  game.page.evaluate(() => {
    const section = document.getElementById('list-report');
    return { shown: !section.hidden && section.checkVisibility(), text: section.innerText };
  });
const status = (game) => game.page.locator('#list-status').innerText();

// A list the game cannot play: the report on the terminal, and beside it what it means and what
// to do, in French, with how a list is made.
for (const [name, file, terminal, means] of [
  [
    'lines that end with LF alone',
    oneWordList.replaceAll('\r\n', '\n'),
    'Error 62 at pgm-ctr: 43',
    /LF seul[\s\S]*CR LF/,
  ],
  ['an empty file', '', 'Error 62 at pgm-ctr: 25', /La liste est vide/],
  [
    'a first line too long',
    `${'x'.repeat(40000)}\r\nxmaison\r\n`,
    'Error 15 at pgm-ctr: 23',
    /dépasse 32 750 caractères/,
  ],
]) {
  test(`an own list with ${name} is explained in French`, () =>
    site.play(async (game) => {
      const before = await game.layout();
      await game.dropList(file, 'liste.txt');
      await game.page.waitForSelector('#game-over', { state: 'visible' });
      assert.equal((await game.rows()).find((row) => row.startsWith('Error')).trimEnd(), terminal);
      const explained = await report(game);
      assert.equal(explained.shown, true);
      assert.match(explained.text, means);
      for (const rule of [
        /première ligne n'est pas lue/,
        /un mot par ligne/,
        /un caractère quelconque puis des six lettres/,
        /CR LF/,
        /au plus 1000 mots/,
      ]) {
        assert.match(explained.text, rule);
      }
      assert.equal(await status(game), "Liste : liste.txt — n'a pas pu être jouée");
      // Beside the terminal, which keeps its size and place.
      assert.deepEqual(await game.layout(), before);
      // A list that plays takes the explanation away.
      await game.pickList(oneWordList, 'bonne.qrl');
      await game.waitForText(2, 1, shown.prompt);
      assert.equal((await report(game)).shown, false);
      assert.equal(await status(game), 'Liste : bonne.qrl');
    }));
}

test('a list that plays, then quits, is explained nothing', () =>
  site.play(async (game) => {
    await game.pickList(oneWordList);
    await game.waitForText(2, 1, shown.prompt);
    await game.stop();
    await game.type('q');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.equal((await report(game)).shown, false);
    assert.equal(await status(game), 'Liste : list.qrl');
  }));

// A folder dropped on the page, or a file the browser cannot read, is a list the game cannot
// read: the same report as for a folder named list.qrl in a terminal, and no page error.
test('a list the browser cannot read is reported and explained as an unreadable file', () =>
  site.play(async (game) => {
    await game.page.evaluate(() => {
      File.prototype.arrayBuffer = () =>
        Promise.reject(
          new DOMException('A requested file or directory could not be found', 'NotFoundError'),
        );
    });
    await game.dropList('', 'mots');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    assert.equal(
      (await game.rows()).find((row) => row.startsWith('Error')).trimEnd(),
      'Error 75 at pgm-ctr: 14',
    );
    assert.match((await report(game)).text, /ne peut pas être lu/);
    assert.equal(await status(game), "Liste : mots — n'a pas pu être jouée");
    // Back to the shipped list, which plays.
    await game.page.click('#shipped-list');
    await game.waitForText(2, 1, shown.prompt);
    assert.equal(await status(game), 'Liste fournie');
  }));
