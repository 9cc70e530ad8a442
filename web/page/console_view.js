// The console's 80x25 screen as text in the page: one element a row, each run of cells of one
// look one element, in the console's palette. Blinking text and the cursor blink by the style
// sheet's animations alone, so that a screen standing still costs the page nothing.
import { facts } from './module_bridge.js';

// The console's size, as the module was built with it.
export const rows = facts.rowCount;
export const columns = facts.columnCount;

// How the module packs a cell: its character's code point, then its foreground, its background
// and whether it blinks.
const lookShift = 21;
const characterMask = (1 << lookShift) - 1;
const foregroundOf = (look) => look & 0xf;
const backgroundOf = (look) => (look >> 4) & 0x7;
const blinksIn = (look) => (look & 0x80) !== 0;
// Light grey on black, the look of a blank screen.
const blankLook = 7;

// Characters every monospace font draws one cell wide: ASCII and Latin-1. Any other glyph of the
// code page (the box drawing, the Greek letters, the symbols) may come from another font, so it
// gets a cell of its own, exactly one column wide.
const ownCell = (codePoint) => codePoint > 0xff;

export class ConsoleView {
  // `element` is where the screen goes; `palette` the console's 16 colours as 0xRRGGBB.
  constructor(element, palette) {
    this.element = element;
    for (const [number, colour] of palette.entries()) {
      element.style.setProperty(`--c${number}`, `#${colour.toString(16).padStart(6, '0')}`);
    }
    element.style.setProperty('--columns', columns);
    this.rowElements = Array.from({ length: rows }, () => {
      const row = document.createElement('div');
      row.className = 'row';
      return row;
    });
    this.cursorElement = document.createElement('div');
    this.cursorElement.className = 'cursor';
    this.cursorElement.setAttribute('aria-hidden', 'true');
    element.replaceChildren(...this.rowElements, this.cursorElement);
    this.texts = new Array(rows).fill('');
    this.reset();
  }

  // A blank screen, the cursor hidden at the top left: what a run starts on.
  reset() {
    const blank = new Uint32Array(columns).fill((blankLook << lookShift) | 0x20);
    for (let row = 1; row <= rows; row++) {
      this.showRow(row, blank);
    }
    this.showCursor(1, 1, false);
  }

  // Row `row` (from 1) shows `cells`, the module's packed cells.
  showRow(row, cells) {
    const runs = [];
    let text = '';
    let start = 0;
    for (let column = 0; column <= cells.length; column++) {
      const look = column < cells.length ? cells[column] >>> lookShift : -1;
      if (column > start && look !== cells[start] >>> lookShift) {
        runs.push(this.run(cells.subarray(start, column), cells[start] >>> lookShift));
        start = column;
      }
      if (column < cells.length) {
        text += String.fromCodePoint(cells[column] & characterMask);
      }
    }
    this.texts[row - 1] = text;
    this.rowElements[row - 1].replaceChildren(...runs);
  }

  run(cells, look) {
    const element = document.createElement('span');
    let plain = '';
    const flush = () => {
      if (plain !== '') {
        element.append(plain);
        plain = '';
      }
    };
    for (const cell of cells) {
      const codePoint = cell & characterMask;
      if (ownCell(codePoint)) {
        flush();
        const glyph = document.createElement('span');
        glyph.className = 'glyph';
        glyph.textContent = String.fromCodePoint(codePoint);
        element.append(glyph);
      } else {
        plain += String.fromCodePoint(codePoint);
      }
    }
    flush();
    element.className = `f${foregroundOf(look)}`;
    if (!blinksIn(look)) {
      element.classList.add(`b${backgroundOf(look)}`);
      return element;
    }
    // The background stays while the text blinks: it is drawn by an element around it.
    element.classList.add('blink');
    const around = document.createElement('span');
    around.className = `b${backgroundOf(look)}`;
    around.append(element);
    return around;
  }

  showCursor(row, column, visible) {
    this.cursorElement.style.setProperty('--row', row);
    this.cursorElement.style.setProperty('--column', column);
    this.cursorElement.hidden = !visible;
  }

  // Row `row`'s text (from 1), all its columns.
  rowText(row) {
    return this.texts[row - 1];
  }
}
