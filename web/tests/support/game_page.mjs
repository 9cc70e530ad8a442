// The game's page open in headless chromium, read as a player sees it: the screen from the page's
// console view (its rows of text and the looks they are drawn in), the page's own controls, and
// every error the page reports.
import assert from 'node:assert/strict';
import { devices } from 'playwright-core';
import { moduleFacts } from './site_server.mjs';

// What the site's module tells the page of itself, from the game's own constants: the console's
// size, the game's texts as the page shows them, its menus' row, its report's words.
export const facts = moduleFacts();

// The game's lines as the page shows them, without the blanks at their ends, which leave nothing
// to see.
export const shown = {
  title: facts.title.trimEnd(),
  prompt: facts.prompt.trimEnd(),
  winMessage: facts.winMessage.trimEnd(),
  lossMessage: facts.lossMessage.trimEnd(),
  infoScreenLines: facts.infoScreenLines.map((line) => line.trimEnd()),
  endMenu: facts.endMenu.line.trimEnd(),
  winMenu: facts.winMenu.line.trimEnd(),
  infoMenu: facts.infoScreenMenu.line.trimEnd(),
};

// The game's fatal report: "Error 62 at pgm-ctr: 43", or "Error 7" alone for a step of null.
export function reportText(number, step = null) {
  const text = `${facts.reportStart}${number}`;
  return step === null ? text : `${text}${facts.reportStepStart}${step}`;
}

// A header line and the one word every draw takes.
export const oneWordList = 'x header\r\nxmaison\r\n';

const waitLimit = 5000;

export class GamePage {
  constructor(page, siteUrl) {
    this.page = page;
    this.errors = [];
    // The page needs nothing but its own folder.
    page.on('request', (request) => {
      if (!request.url().startsWith(siteUrl) && !request.url().startsWith('data:')) {
        this.errors.push(`request outside the site: ${request.url()}`);
      }
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
    page.on('response', (response) => {
      if (response.status() >= 400) {
        this.errors.push(`${response.status()} for ${response.url()}`);
      }
    });
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warning') {
        this.errors.push(`console ${message.type()}: ${message.text()}`);
      }
    });
  }

  // A new page on the site, once the game's first screen shows its prompt.
  // `options` may give a device to emulate (a name from playwright's list: 'Pixel 7' is a phone
  // held upright, touch and all), the window's size, the browser's time zone, a time of day at
  // which the page's clock stands still, the system's wish for less motion ('reduce'), and a
  // script run in the page before its own (`setUp`).
  static async open(browser, url, options = {}) {
    const device = options.device === undefined ? {} : devices[options.device];
    assert.ok(device, `no device named ${options.device}`);
    const context = await browser.newContext({
      ...device,
      viewport: options.viewport ?? device.viewport ?? { width: 1280, height: 720 },
      timezoneId: options.timezoneId,
      reducedMotion: options.reducedMotion,
    });
    const game = new GamePage(await context.newPage(), url);
    if (options.fixedTime !== undefined) {
      await game.page.clock.setFixedTime(options.fixedTime);
    }
    if (options.setUp !== undefined) {
      await game.page.addInitScript(options.setUp);
    }
    await game.page.goto(url);
    await game.waitForText(2, 1, shown.prompt);
    return game;
  }

  async close() {
    await this.page.context().close();
  }

  expectNoErrors() {
    assert.deepEqual(this.errors, []);
  }

  // Row `row` (from 1), all its columns.
  row(row) {
    return this.page.evaluate(
      (y) => document.querySelectorAll('#screen .row')[y - 1].textContent,
      row,
    );
  }

  async rows() {
    return this.page.evaluate(() =>
      Array.from(document.querySelectorAll('#screen .row'), (row) => row.textContent),
    );
  }

  // The text from `column` on, `length` characters of it.
  async text(row, column, length) {
    return Array.from(await this.row(row))
      .slice(column - 1, column - 1 + length)
      .join('');
  }

  // A cell's glyph, its colours as painted (0xRRGGBB) and whether it blinks.
  cell(row, column) {
    return this.page.evaluate(
      ([y, x]) => {
        const rgb = (colour) => {
          const [r, g, b] = colour.match(/\d+/g).map(Number);
          return (r << 16) | (g << 8) | b;
        };
        // The text node that holds column x, and the cell's place in it.
        const walker = document.createTreeWalker(
          document.querySelectorAll('#screen .row')[y - 1],
          NodeFilter.SHOW_TEXT,
        );
        let before = 0;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const characters = Array.from(node.data);
          if (x - 1 < before + characters.length) {
            const element = node.parentElement;
            let painted = element;
            while (getComputedStyle(painted).backgroundColor === 'rgba(0, 0, 0, 0)') {
              painted = painted.parentElement;
            }
            return {
              glyph: characters[x - 1 - before],
              foreground: rgb(getComputedStyle(element).color),
              background: rgb(getComputedStyle(painted).backgroundColor),
              blink: element.closest('.blink') !== null,
            };
          }
          before += characters.length;
        }
        return null;
      },
      [row, column],
    );
  }

  cursor() {
    return this.page.evaluate(() => {
      const cursor = document.querySelector('#screen .cursor');
      return {
        row: Number(cursor.style.getPropertyValue('--row')),
        column: Number(cursor.style.getPropertyValue('--column')),
        visible: !cursor.hidden,
      };
    });
  }

  // Waits until `text` stands at `row`, `column`; fails showing the screen as it was then.
  async waitForText(row, column, text, limit = waitLimit) {
    try {
      await this.page.waitForFunction(
        ([y, x, wanted]) => {
          const line = document.querySelectorAll('#screen .row')[y - 1];
          return (
            line !== undefined &&
            Array.from(line.textContent)
              .slice(x - 1, x - 1 + Array.from(wanted).length)
              .join('') === wanted
          );
        },
        [row, column, text],
        { timeout: limit, polling: 10 },
      );
    } catch (error) {
      const screen = (await this.rows().catch(() => [])).map(
        (line, i) => `${String(i + 1).padStart(2)}|${line}|`,
      );
      assert.fail(
        `"${text}" did not show at row ${row}, column ${column}:\n${screen.join('\n')}\n${error.message}`,
      );
    }
  }

  // Keys typed in the game, as a player types them.
  async type(text) {
    await this.page.keyboard.type(text);
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  // Text pasted in the game with Ctrl+V, from the system's clipboard.
  async paste(text) {
    const origin = new URL(this.page.url()).origin;
    await this.page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
    await this.page.evaluate((pasted) => navigator.clipboard.writeText(pasted), text);
    await this.press('Control+V');
  }

  // A dead key and the letter after it, as chromium gets them from the system's input method:
  // the dead key's mark composed, then the accented letter committed in its place.
  async deadKey(mark, letter) {
    const cdp = await this.cdp();
    await cdp.send('Input.imeSetComposition', {
      text: mark,
      selectionStart: mark.length,
      selectionEnd: mark.length,
    });
    await cdp.send('Input.insertText', { text: letter });
  }

  // A character typed with AltGr held, as chromium gets it on Windows: a key down that says Ctrl
  // and Alt, then the character inserted.
  async altGraph(character, code) {
    const cdp = await this.cdp();
    const key = { key: character, code, modifiers: 1 | 2 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
    await cdp.send('Input.insertText', { text: character });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }

  // Types "stop", which leaves the guessing for the end menu, and waits for the menu.
  async stop() {
    await this.type('stop');
    await this.press('Enter');
    await this.waitForText(facts.menuRow, 1, shown.endMenu);
  }

  // Types "give" and returns the secret word it shows, on row 10 at column 30.
  async give() {
    await this.type('give');
    await this.press('Enter');
    await this.page.waitForFunction(() =>
      /^[a-z]{6}$/.test(document.querySelectorAll('#screen .row')[9].textContent.substr(29, 6)),
    );
    return this.text(10, 30, 6);
  }

  // --- A phone: taps, its keyboard's events, gestures.

  async cdp() {
    this.session ??= await this.page.context().newCDPSession(this.page);
    return this.session;
  }

  // A tap on the game's screen, at `x`, `y` from its top left (its middle unless given).
  async tapScreen(x, y) {
    const box = await this.page.locator('#screen').boundingBox();
    await this.page.touchscreen.tap(box.x + (x ?? box.width / 2), box.y + (y ?? box.height / 2));
  }

  // Text from a phone's keyboard, as Android's keyboards send it: each character after a keydown
  // that says only 229, then inserted without a key of its own. `composed` sends the text as a
  // composition that grows a character at a time, committed at the end, as for a word.
  async phoneType(text, { composed = false } = {}) {
    const cdp = await this.cdp();
    const characters = Array.from(text);
    for (const [index, character] of characters.entries()) {
      await cdp.send('Input.dispatchKeyEvent', {
        type: 'rawKeyDown',
        windowsVirtualKeyCode: 229,
        key: 'Unidentified',
      });
      if (composed) {
        const soFar = characters.slice(0, index + 1).join('');
        await cdp.send('Input.imeSetComposition', {
          text: soFar,
          selectionStart: soFar.length,
          selectionEnd: soFar.length,
        });
      } else {
        await cdp.send('Input.insertText', { text: character });
      }
      await cdp.send('Input.dispatchKeyEvent', {
        type: 'keyUp',
        windowsVirtualKeyCode: 229,
        key: 'Unidentified',
      });
    }
    if (composed) {
      await cdp.send('Input.insertText', { text });
    }
  }

  // An input event on the game's text field, as a phone's keyboard sends one without a key:
  // 'deleteContentBackward' for its Backspace, 'insertLineBreak' for its Enter on some keyboards.
  async phoneInput(inputType, data = null) {
    await this.page.evaluate(
      ([type, text]) => {
        document
          .getElementById('game-input')
          .dispatchEvent(new InputEvent('input', { inputType: type, data: text, bubbles: true }));
      },
      [inputType, data],
    );
  }

  // Taps the on-screen key labelled `label`.
  async tapKey(label) {
    await this.page.locator('#touch-keys button', { hasText: label }).first().tap();
  }

  // A one-finger swipe on the game's screen, from its middle by `dy` pixels, in `steps` moves.
  async swipe(dy, steps = 10) {
    const cdp = await this.cdp();
    const box = await this.page.locator('#screen').boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    for (let step = 1; step <= steps; step++) {
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove',
        touchPoints: [{ x, y: y + (dy * step) / steps }],
      });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Whether the game's text field has the keyboard's focus.
  gameFocused() {
    return this.page.evaluate(() => document.activeElement?.id === 'game-input');
  }

  // What has the keyboard's focus: 'game' for the game's text field, else the element's id (or
  // its tag's name).
  focused() {
    return this.page.evaluate(() => {
      const element = document.activeElement;
      return element?.id === 'game-input' ? 'game' : element?.id || element?.tagName;
    });
  }

  // --- The screen's place on the page.

  // The area the page leaves the screen, the screen, each row's box and the font's size.
  layout() {
    return this.page.evaluate(() => {
      const box = (element) => {
        const { left, top, right, bottom } = element.getBoundingClientRect();
        return { left, top, right, bottom };
      };
      return {
        area: box(document.getElementById('screen-area')),
        screen: box(document.getElementById('screen')),
        rows: Array.from(document.querySelectorAll('#screen .row'), box),
        fontSize: parseFloat(getComputedStyle(document.getElementById('screen')).fontSize),
      };
    });
  }

  // Plays a list of the player's own, picked with the page's file picker, and waits for its run
  // to ask for its first line, the prompt shown.
  async playOwnList(bytes, name = 'list.qrl') {
    const asked = () =>
      this.page.evaluate(() => {
        if (window.linesAsked === undefined) {
          window.linesAsked = 0;
          document
            .getElementById('screen')
            .addEventListener('quirlane:line', () => window.linesAsked++);
        }
        return window.linesAsked;
      });
    const before = await asked();
    await this.pickList(bytes, name);
    await this.page.waitForFunction((count) => window.linesAsked > count, before);
    await this.waitForText(2, 1, shown.prompt);
  }

  // Plays a list of the player's own, picked with the page's file picker.
  async pickList(bytes, name = 'list.qrl') {
    await this.page.setInputFiles('#own-list', {
      name,
      mimeType: 'text/plain',
      buffer: Buffer.from(bytes, 'latin1'),
    });
  }

  // Plays a list of the player's own, dropped on the page.
  async dropList(bytes, name = 'list.qrl') {
    const file = await this.page.evaluateHandle(
      ([content, fileName]) =>
        new File([Uint8Array.from(content, (c) => c.charCodeAt(0))], fileName, {
          type: 'text/plain',
        }),
      [bytes, name],
    );
    await this.page.evaluate(dropOnScreen, file);
  }

  // Plays the file at `path` on the disk as the player's own list, dropped on the page as from
  // the system's file manager.
  async dropFile(path) {
    await this.page.evaluate(dropOnScreen, await this.diskFile(path));
  }

  // The file at `path` on the disk as the page gets it from the player, a handle to its File: the
  // browser reads it from the disk as the page asks for it.
  async diskFile(path) {
    const picker = await this.page.evaluateHandle(() => {
      const input = document.createElement('input');
      input.type = 'file';
      input.hidden = true;
      document.body.append(input);
      return input;
    });
    await picker.setInputFiles(path);
    return picker.evaluateHandle((input) => {
      input.remove();
      return input.files[0];
    });
  }
}

// Run in the page: the events of `file` dragged onto the game's screen and dropped there.
function dropOnScreen(file) {
  const transfer = new DataTransfer();
  transfer.items.add(file);
  const target = document.getElementById('screen');
  for (const type of ['dragenter', 'dragover', 'drop']) {
    target.dispatchEvent(
      new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }),
    );
  }
}
