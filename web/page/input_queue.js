// The player's inputs on their way to the game: typed texts, kept whole as they came and taken a
// character at a time, and keys, as numbers. However much comes at once (a paste of megabytes,
// keys faster than the game plays them), the game takes a piece of it at a time, as a terminal
// reads a flood of bytes: after `pieceLength` inputs the page has its turn (it draws, takes the
// next events), and the game goes on from there. Nothing is built per character or per line of
// a text, so that a paste costs the page the text itself and no more.

// Inputs the game takes in one turn of the page.
export const pieceLength = 4096;

const carriageReturn = 0x0d;
const lineFeed = 0x0a;

export class InputQueue {
  constructor() {
    // The inputs not yet taken are entries[first] on; of a text, from `offset` on.
    this.entries = [];
    this.first = 0;
    this.offset = 0;
    // Inputs the game may still take before the page's next turn.
    this.allowance = pieceLength;
    this.turnAsked = false;
    this.waiting = null;
    // A message to itself comes back after the events waiting, with no timer's delay.
    this.turns = new MessageChannel();
    this.turns.port1.onmessage = () => this.turnCame();
  }

  get empty() {
    return this.first === this.entries.length;
  }

  // Text typed, composed or pasted: each of its characters an input, a line end (CR LF, CR or
  // LF) one.
  addText(text) {
    if (text.length > 0) {
      this.add(text);
    }
  }

  // A key, as the module's number for it.
  addKey(number) {
    this.add(number);
  }

  add(entry) {
    this.entries.push(entry);
    this.wake();
  }

  clear() {
    this.entries.length = 0;
    this.first = 0;
    this.offset = 0;
  }

  // The next input, or undefined when none waits or the game has had its piece for this turn.
  take() {
    if (this.empty) {
      return undefined;
    }
    if (this.allowance === 0) {
      this.askForTurn();
      return undefined;
    }
    this.allowance--;
    const next = this.entries[this.first];
    if (typeof next === 'number') {
      this.advance();
      return next;
    }
    const codePoint = next.codePointAt(this.offset);
    this.offset += codePoint > 0xffff ? 2 : 1;
    if (codePoint === carriageReturn && next.charCodeAt(this.offset) === lineFeed) {
      this.offset++;
    }
    if (this.offset >= next.length) {
      this.advance();
    }
    return codePoint;
  }

  advance() {
    this.entries[this.first] = undefined;
    this.first++;
    this.offset = 0;
    // The taken entries go once they are most of the list.
    if (this.first === this.entries.length) {
      this.clear();
    } else if (this.first > 1024 && this.first * 2 > this.entries.length) {
      this.entries.splice(0, this.first);
      this.first = 0;
    }
  }

  // Resolves once an input can be taken, or when woken (`wake()`), which may be for another
  // reason: the game looks again.
  wait() {
    if (!this.empty && this.allowance > 0) {
      return Promise.resolve();
    }
    if (!this.empty) {
      this.askForTurn();
    }
    return new Promise((resolve) => {
      this.waiting = resolve;
    });
  }

  wake() {
    const waiting = this.waiting;
    this.waiting = null;
    waiting?.();
  }

  askForTurn() {
    if (!this.turnAsked) {
      this.turnAsked = true;
      this.turns.port2.postMessage(null);
    }
  }

  turnCame() {
    this.turnAsked = false;
    this.allowance = pieceLength;
    this.wake();
  }
}
