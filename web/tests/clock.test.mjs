import assert from 'node:assert/strict';
import { test } from 'node:test';
import { shown } from './support/game_page.mjs';
import { servedSite } from './support/site_fixture.mjs';

const site = servedSite();

// Twenty-six words, one for each letter: which one is drawn depends on the clock alone.
let letters = 'x header\r\n';
for (let code = 'a'.charCodeAt(0); code <= 'z'.charCodeAt(0); code++) {
  letters += `x${String.fromCharCode(code).repeat(6)}\r\n`;
}

// The word drawn from that list with the page's clock standing at `fixedTime` in `timezoneId`.
async function wordDrawn(timezoneId, fixedTime) {
  let word;
  await site.play(
    async (game) => {
      await game.pickList(letters);
      await game.waitForText(2, 1, shown.prompt);
      word = await game.give();
    },
    { timezoneId, fixedTime },
  );
  return word;
}

// The draw is seeded with the time since local midnight, as the player's own clock shows it.
test('the draw follows the local time of day, time zone included', async () => {
  const inLondon = await wordDrawn('Europe/London', '2026-01-15T08:30:00Z');
  assert.match(inLondon, /^([a-z])\1{5}$/);
  // 08:30 in Tokyo, nine hours earlier: the same local time, the same word.
  assert.equal(await wordDrawn('Asia/Tokyo', '2026-01-14T23:30:00Z'), inLondon);
  // The same moment in Tokyo is 17:30 there: another word.
  assert.notEqual(await wordDrawn('Asia/Tokyo', '2026-01-15T08:30:00Z'), inLondon);
});
