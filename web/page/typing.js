// The game's one text field, for every keyboard: a hardware keyboard, a phone's, an input
// method. Keys that type no text (Enter, Backspace, the arrows, the function keys, Ctrl and Alt
// with a letter) are taken from their key events; text comes from the field's input and
// composition events, so that a dead key, AltGr, an input method or a phone's keyboard types
// what it shows, and a paste types its text. The field is emptied after each text it takes.
import { modifier } from './module_bridge.js';

// The keys the browser keeps for the page: F6 moves between the game and the page's controls
// (controls.js), and Ctrl with C, V or X copies, pastes and cuts.
const pageCtrlKeys = new Set(['c', 'v', 'x']);

function heldModifiers(event) {
  return (
    (event.shiftKey ? modifier.shift : 0) |
    (event.altKey ? modifier.alt : 0) |
    (event.ctrlKey ? modifier.ctrl : 0)
  );
}

// `game` takes the inputs (module_bridge.js); `idleEnter()` is called for Enter while no run
// takes keys, `playing()` says whether one does.
export function attachTyping(field, { game, playing, idleEnter }) {
  // The text the composition under way has typed so far, as characters.
  let composed = [];
  // A composition has just been committed: a phone's keyboard adds a space after a word it
  // completes, which would make a guess of seven characters that the game ignores.
  let justCommitted = false;

  const type = (text) => {
    if (playing()) {
      game.type(text);
    }
  };
  // Types the difference from the characters `from` to the text `to`; returns `to`'s characters.
  function retype(from, to) {
    const target = Array.from(to);
    let same = 0;
    while (same < from.length && same < target.length && from[same] === target[same]) {
      same++;
    }
    if (playing()) {
      for (let erased = same; erased < from.length; erased++) {
        game.pressKey('Backspace');
      }
    }
    type(target.slice(same).join(''));
    return target;
  }

  field.addEventListener('keydown', (event) => {
    if (event.isComposing || event.keyCode === 229 || event.key === 'F6') {
      return;
    }
    const held = heldModifiers(event);
    const altGraph = event.getModifierState?.('AltGraph') || (event.ctrlKey && event.altKey);
    if (event.key === 'Enter' && !playing()) {
      event.preventDefault();
      idleEnter();
      return;
    }
    if (!playing()) {
      return;
    }
    if (event.key.length > 1) {
      if (game.pressKey(event.key, held)) {
        event.preventDefault();
        justCommitted = false;
      }
      return;
    }
    const ctrlOrAlt = (event.ctrlKey || event.altKey) && !altGraph && !event.metaKey;
    if (ctrlOrAlt && !(event.ctrlKey && pageCtrlKeys.has(event.key.toLowerCase()))) {
      if (game.pressCharacter(event.key, held)) {
        event.preventDefault();
      }
    }
    // Any other key types text, which the input event brings.
  });

  field.addEventListener('compositionstart', () => {
    composed = [];
  });
  field.addEventListener('compositionend', (event) => {
    retype(composed, event.data ?? '');
    composed = [];
    field.value = '';
    justCommitted = true;
  });

  // A paste types its lines, each line end an Enter (the field itself would join the lines with
  // spaces): the text goes to the game whole, however long, which takes it a piece at a time.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (text === '') {
      return;
    }
    event.preventDefault();
    justCommitted = false;
    type(text);
  });

  field.addEventListener('input', (event) => {
    const composing = event.isComposing || event.inputType === 'insertCompositionText';
    if (composing) {
      composed = retype(composed, event.data ?? '');
      return;
    }
    if (event.inputType === 'deleteContentBackward') {
      if (playing()) {
        game.pressKey('Backspace');
      }
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      if (playing()) {
        game.pressKey('Enter');
      }
    } else if (event.inputType.startsWith('insert')) {
      const text = field.value;
      if (!(justCommitted && /^ +$/.test(text))) {
        type(text);
      }
    }
    justCommitted = false;
    // An empty field keeps keyboards from offering the text typed before.
    field.value = '';
  });
}
