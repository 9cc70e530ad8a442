// The terminal on touch screens: a tap focuses it, which opens the phone's keyboard; a swipe, a
// pinch or a wheel on it never types; the text of a phone's keyboard reaches the game as keys; and
// on-screen keys give what a phone's keyboard lacks, the menus' letters among them.
'use strict';

// `keys` holds the on-screen keys (buttons with a data-key), `menuKeys` the place for the keys of
// the menu the screen shows, and `playing()` says whether a run takes keys. Returns the function
// that brings the menu's keys up to date with the screen.
/* exported attachTouch */
function attachTouch(term, { keys, menuKeys, playing }) {
  const container = term.element.parentElement;

  // --- Gestures. xterm.js takes every touch on its screen for itself: it cancels the touch's start,
  // so no click and no focus follow, and with no scrollback it turns a swipe, like a wheel, into
  // arrow keys. Here no touch reaches it: a tap focuses the terminal from the touch's end (a user
  // gesture, so that every phone opens its keyboard), and anything else is left to the browser,
  // the page's pinch-zoom included.

  const tapSlop = 10; // CSS pixels a finger may drift and still tap
  let tap = null; // the lone touch under way, while it may still be a tap

  const touchOf = (event) =>
    Array.from(event.changedTouches).find((touch) => touch.identifier === tap?.id);
  container.addEventListener(
    'touchstart',
    (event) => {
      event.stopPropagation();
      const touch = event.touches[0];
      tap =
        event.touches.length === 1
          ? { id: touch.identifier, x: touch.clientX, y: touch.clientY }
          : null;
    },
    { capture: true, passive: true },
  );
  container.addEventListener(
    'touchmove',
    (event) => {
      event.stopPropagation();
      const touch = touchOf(event);
      if (
        event.touches.length > 1 ||
        (touch && Math.hypot(touch.clientX - tap.x, touch.clientY - tap.y) > tapSlop)
      ) {
        tap = null;
      }
    },
    { capture: true, passive: true },
  );
  container.addEventListener(
    'touchend',
    (event) => {
      event.stopPropagation();
      const touch = touchOf(event);
      if (
        touch &&
        event.touches.length === 0 &&
        Math.hypot(touch.clientX - tap.x, touch.clientY - tap.y) <= tapSlop
      ) {
        // The mouse events a tap brings would only give the focus a second time.
        event.preventDefault();
        term.focus();
      }
      tap = null;
    },
    { capture: true, passive: false },
  );
  container.addEventListener(
    'touchcancel',
    (event) => {
      event.stopPropagation();
      tap = null;
    },
    { capture: true, passive: true },
  );
  term.attachCustomWheelEventHandler(() => false);

  // --- A phone's keyboard. Android's keyboards send most of their text as compositions, a word at
  // a time, with keydowns that say only 229 ("being composed"), which xterm.js would send when the
  // word is done, or twice; iOS sends words and deletions as input events alone. Where the main
  // pointer is a finger, the page takes these events from xterm.js and types each change as it
  // comes: a composition is typed as it grows, and taken back with Backspace as it shrinks. Keys
  // that say what they are (Enter, Backspace, letters of a hardware keyboard) stay xterm.js's.

  const fingers = matchMedia('(pointer: coarse)');
  const backspace = '\x7f';
  let keyDown = false; // a key that xterm.js types itself is down
  let composed = []; // the characters the composition under way has typed so far

  const ours = (event) => fingers.matches && event.target === term.textarea;
  const type = (data) => {
    if (data.length > 0) {
      term.input(data);
    }
  };
  // Types the difference from the characters `from` to the text `to`; returns `to`'s characters.
  function retype(from, to) {
    const target = Array.from(to);
    let same = 0;
    while (same < from.length && same < target.length && from[same] === target[same]) {
      same++;
    }
    type(backspace.repeat(from.length - same) + target.slice(same).join(''));
    return target;
  }

  container.addEventListener(
    'keydown',
    (event) => {
      if (!ours(event)) {
        return;
      }
      if (event.isComposing || event.keyCode === 229) {
        event.stopPropagation();
      } else if (!['Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'AltGraph'].includes(event.key)) {
        keyDown = true;
      }
    },
    true,
  );
  container.addEventListener(
    'keyup',
    () => {
      keyDown = false;
    },
    true,
  );
  // A key let go elsewhere (the focus left while it was down) sends its keyup elsewhere too.
  term.textarea.addEventListener('blur', () => {
    keyDown = false;
  });
  container.addEventListener(
    'compositionstart',
    (event) => {
      if (ours(event)) {
        event.stopPropagation();
        composed = [];
      }
    },
    true,
  );
  container.addEventListener(
    'compositionupdate',
    (event) => {
      if (ours(event)) {
        event.stopPropagation();
      }
    },
    true,
  );
  container.addEventListener(
    'compositionend',
    (event) => {
      if (ours(event)) {
        event.stopPropagation();
        retype(composed, event.data ?? '');
        composed = [];
        term.textarea.value = '';
      }
    },
    true,
  );
  container.addEventListener(
    'input',
    (event) => {
      if (!ours(event)) {
        return;
      }
      event.stopPropagation();
      const composing = event.isComposing || event.inputType === 'insertCompositionText';
      if (composing && event.inputType.startsWith('insert')) {
        composed = retype(composed, event.data ?? '');
      } else if (composing && event.inputType === 'deleteContentBackward') {
        composed = retype(composed, composed.slice(0, -1).join(''));
      } else if (!keyDown) {
        // A key that xterm.js typed itself brings the same input event in screen reader mode.
        if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') {
          type(event.data ?? '');
        } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
          type('\r');
        } else if (event.inputType === 'deleteContentBackward') {
          type(backspace);
        }
      }
      if (!composing) {
        // An empty field keeps keyboards from offering the text typed before.
        term.textarea.value = '';
      }
    },
    true,
  );

  // --- On-screen keys: each sends what its key on a keyboard sends, and leaves the focus where it
  // is, so that a phone's keyboard stays open, or closed.

  const bytes = { enter: '\r', backspace, escape: '\x1b' };
  function onScreenKey(button, data) {
    for (const pressed of ['pointerdown', 'mousedown']) {
      button.addEventListener(pressed, (event) => event.preventDefault());
    }
    button.addEventListener('click', () => {
      // A word the phone's keyboard still composes has been typed already: it ends here, so that
      // the keyboard's next letters, its suggestions and its word-wide deletions start afresh
      // rather than reach back across the key.
      composed = [];
      term.textarea.value = '';
      term.input(data);
    });
  }
  for (const button of keys.querySelectorAll('button[data-key]')) {
    onScreenKey(button, bytes[button.dataset.key]);
  }

  // The menus' choices, each taken by its first letter; the menu stands on row 23.
  const menuRow = 22;
  const choices = ['Quitter', 'Nouveau jeu', 'Informations', 'Annuler'];
  let menuShown = '';
  function updateMenuKeys() {
    const row = term.buffer.active.getLine(menuRow)?.translateToString(true).trim() ?? '';
    const items = row.split(', ');
    const menu =
      playing() && items.length > 1 && items.every((item) => choices.includes(item)) ? row : '';
    if (menu === menuShown) {
      return;
    }
    menuShown = menu;
    menuKeys.replaceChildren(
      ...(menu === '' ? [] : items).map((item) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = item;
        onScreenKey(button, item[0].toLowerCase());
        return button;
      }),
    );
  }
  term.onWriteParsed(updateMenuKeys);
  return updateMenuKeys;
}
