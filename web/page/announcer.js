// What a screen reader hears of the game, beside the screen's rows that it can read at any time:
// at the end of each turn, once the game asks for its next line or menu choice, the rows that
// changed since the last turn, each as its own line from top to bottom. The line being typed is
// never part of it, so the player's own typing is not read back as it is echoed.
import { rows } from './console_view.js';

// The announcements kept in the live region: enough for a screen reader that reads them late.
const keptAnnouncements = 3;

export class Announcer {
  // `view` is the console view, `region` the polite live region.
  constructor(view, region) {
    this.view = view;
    this.region = region;
    this.reset();
  }

  // A run starts on a blank screen.
  reset() {
    this.heard = new Array(rows).fill('');
    this.typing = null;
  }

  // The text of row `row` that belongs to the game, the line being typed left out.
  gameText(row) {
    const text = this.view.rowText(row);
    const own = this.typing?.row === row ? text.slice(0, this.typing.column - 1) : text;
    return own.trimEnd();
  }

  // A turn ends as the game asks for a line typed from `typing` ({ row, column }).
  lineAsked(typing) {
    this.typing = typing;
    this.turnEnded();
  }

  // A turn ends as the game offers a menu. The last line typed still stands where it was typed,
  // and stays the player's own.
  choicesOffered() {
    this.turnEnded();
  }

  // The rows that changed since the last turn are heard.
  turnEnded() {
    const changed = [];
    for (let row = 1; row <= rows; row++) {
      const text = this.gameText(row);
      if (text !== this.heard[row - 1]) {
        this.heard[row - 1] = text;
        if (text.trim() !== '') {
          changed.push(text);
        }
      }
    }
    this.announce(changed);
  }

  // Says `lines`, each as a line of its own, apart from anything said before.
  announce(lines) {
    if (lines.length === 0) {
      return;
    }
    const announcement = document.createElement('div');
    for (const line of lines) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      announcement.append(paragraph);
    }
    this.region.append(announcement);
    while (this.region.childElementCount > keptAnnouncements) {
      this.region.firstElementChild.remove();
    }
  }
}
