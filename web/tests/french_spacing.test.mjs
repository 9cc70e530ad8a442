import assert from 'node:assert/strict';
import { test } from 'node:test';
import { explain, explanations } from '../page/list_report.js';
import { facts, oneWordList, shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// The page's own French texts as they stand, each as [where, text]: the document's text, hidden
// parts and all, but not the game's screen nor what is heard of it, which are the game's; its
// title and description; the attributes a reader is told; and the page's last announcement, when
// `announced`.
const pageTexts = (game, announced) =>
  game.page.evaluate(async (withAnnouncement) => {
    const texts = [
      ['title', document.title],
      ['description', document.querySelector('meta[name="description"]').content],
    ];
    const body = document.body.cloneNode(true);
    body.querySelector('#screen').remove();
    body.querySelector('#announcements').remove();
    texts.push(['text', body.textContent]);
    for (const name of ['aria-label', 'aria-roledescription', 'title', 'placeholder', 'alt']) {
      for (const element of document.querySelectorAll(`[${name}]`)) {
        texts.push([`${element.localName}#${element.id} ${name}`, element.getAttribute(name)]);
      }
    }
    if (withAnnouncement) {
      const said = document.getElementById('announcements').lastElementChild;
      for (const line of said.children) {
        texts.push(['announcement', line.textContent]);
      }
    }
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    texts.push(['manifest name', manifest.name], ['manifest description', manifest.description]);
    return texts;
  }, announced);

// Where an ordinary space or a line end would let a line break between a word and the : ; ! ? »
// after it, or the « before it: French sets a no-break space there.
function breakableSpots(texts) {
  const spots = [];
  for (const [where, text] of texts) {
    for (const found of text.matchAll(/[ \t\r\n]+[:;!?»]|«[ \t\r\n]+/g)) {
      const around = text.slice(Math.max(found.index - 15, 0), found.index + found[0].length + 15);
      spots.push(`${where}: ${JSON.stringify(around)}`);
    }
  }
  return [...new Set(spots)];
}

test("the page's French sets a no-break space before : ; ! ? » and after «", () =>
  site.play(async (game) => {
    const texts = await pageTexts(game, false);
    // A list the game refuses, explained beside the screen and to a screen reader.
    await game.dropList(oneWordList.replaceAll('\r\n', '\n'), 'liste.txt');
    await game.page.waitForSelector('#game-over', { state: 'visible' });
    texts.push(...(await pageTexts(game, true)));
    // A list that plays, named in the status line.
    await game.pickList(oneWordList, 'bonne.qrl');
    await game.waitForText(2, 1, shown.prompt);
    texts.push(['status', await game.page.locator('#list-status').textContent()]);
    // Every explanation the page has for a refused list, and the one for any other report.
    for (const entry of [...explanations(facts), explain({ number: 0, step: null }, facts)]) {
      texts.push(['explanation', entry.means], ['explanation', entry.todo]);
    }
    assert.deepEqual(breakableSpots(texts), []);
  }));
