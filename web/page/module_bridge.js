// The game's module and the page's side of its calls: the cells it shows go to the console view,
// the player's inputs wait here until the game takes them, and what the game asks of the player
// and the end of each run are told to the page as events on the screen's element:
// - 'quirlane:line', { row, column }: a line is typed from there on;
// - 'quirlane:menu', { choices }: a menu waits for one of its choices, each a label ("Quitter")
//   taken by its first letter;
// - 'quirlane:end', { report }: a run has ended, with the game's fatal report (null when there is
//   none): { number, step, text }, step null when the report gives none.
import createQuirlane, { facts } from './quirlane.js';
import { InputQueue } from './input_queue.js';

export { facts };

// The module's own files, the script and its WebAssembly: fetched again when it cannot be loaded.
export const moduleFiles = [
  new URL('./quirlane.js', import.meta.url).href,
  new URL('./quirlane.wasm', import.meta.url).href,
];

// The inputs the module takes (web/wasm/page_keys.h): a typed character is its code point, a key
// that types no text is named, an ASCII key with Ctrl or Alt is given with its character.
const namedKeyInput = 0x1000000;
const characterKeyInput = 0x2000000;
export const modifier = { shift: 1, alt: 2, ctrl: 4 };
export const keyNames = [
  'Enter',
  'Backspace',
  'Escape',
  'Tab',
  'ArrowUp',
  'ArrowDown',
  'ArrowLeft',
  'ArrowRight',
  'Home',
  'End',
  'PageUp',
  'PageDown',
  'Insert',
  'Delete',
];
const functionKeys = 16;

// The module's number for the key named `key` as a KeyboardEvent names it, or null.
function keyNumber(key) {
  const named = keyNames.indexOf(key);
  if (named >= 0) {
    return named;
  }
  const functionKey = /^F([1-9]|1[0-2])$/.exec(key);
  return functionKey ? functionKeys + Number(functionKey[1]) - 1 : null;
}

export class GameModule {
  // `view` draws the cells; the events go to `events`, an element.
  constructor(view, events) {
    this.view = view;
    this.events = events;
    this.inputs = new InputQueue();
    this.abandoned = false;
    this.report = null;
    const module = this;
    const bridge = {
      showRow: (row, cells) => view.showRow(row, cells),
      showCursor: (row, column, visible) => view.showCursor(row, column, visible),
      lineAsked: (row, column) => this.tell('quirlane:line', { row, column }),
      choicesOffered: (choices) => this.tell('quirlane:menu', { choices }),
      // [number, step (0 for none), text], or null.
      runEnded: (report) => {
        this.report = report && { number: report[0], step: report[1] || null, text: report[2] };
      },
      takeInput: () => this.takeInput() ?? -1,
      waitForInput: () => this.waitForInput(),
      get abandoned() {
        return module.abandoned;
      },
    };
    this.loaded = createQuirlane({
      quirlanePage: bridge,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
  }

  tell(name, detail) {
    this.events.dispatchEvent(new CustomEvent(name, { detail }));
  }

  // --- The player's inputs.

  // Text typed, composed or pasted: each of its characters a key, in order, each line end (CR LF,
  // CR or LF) an Enter. Of any length: the game takes it a piece at a time.
  type(text) {
    this.inputs.addText(text);
  }

  // Whether the game has a key named `key` as a KeyboardEvent names it.
  knowsKey(key) {
    return keyNumber(key) !== null;
  }

  // The key named `key` as a KeyboardEvent names it (Enter, ArrowUp, F1), with `held` modifiers.
  // False when the game has no such key.
  pressKey(key, held = 0) {
    const number = keyNumber(key);
    if (number === null) {
      return false;
    }
    this.inputs.addKey(namedKeyInput | (number << 8) | held);
    return true;
  }

  // An ASCII character key pressed with Ctrl or Alt (`held`).
  pressCharacter(character, held) {
    const code = character.charCodeAt(0);
    if (character.length !== 1 || code >= 0x80) {
      return false;
    }
    this.inputs.addKey(characterKeyInput | (code << 8) | held);
    return true;
  }

  takeInput() {
    return this.inputs.take();
  }

  // Resolves once an input waits for the game or the run is abandoned (or sooner: the game then
  // looks again).
  waitForInput() {
    return this.abandoned ? Promise.resolve() : this.inputs.wait();
  }

  // --- Runs.

  // One run, from a blank screen until it ends: its fatal report, if any, or undefined when it
  // was abandoned. Throws when the module stopped on a fault of its own.
  async run() {
    const game = await this.loaded;
    this.abandoned = false;
    this.inputs.clear();
    this.report = null;
    this.view.reset();
    const status = await game.ccall('quirlaneRun', 'number', [], [], { async: true });
    if (status !== 0) {
      console.error(`Quirlane ended with status ${status}`);
    }
    if (this.abandoned) {
      return undefined;
    }
    this.tell('quirlane:end', { report: this.report });
    return this.report;
  }

  // Ends the run under way at its next wait.
  abandon() {
    this.abandoned = true;
    this.inputs.wake();
  }

  // The module's in-memory files, once it is loaded.
  async files() {
    return (await this.loaded).FS;
  }
}
