// The page's own settings and keys around the terminal: the screen reader's mode, text that stays
// still, full screen, and F6 to move between the terminal and the page's controls (Tab and
// Shift-Tab are the game's keys inside the terminal).
'use strict';

// The visit's settings, kept in the tab's session storage; where the browser keeps a page from
// storing anything (its site data blocked), the settings last as long as the page.
const visitSettings = (() => {
  const kept = new Map();
  return {
    get(key) {
      try {
        return sessionStorage.getItem(key);
      } catch {
        return kept.get(key) ?? null;
      }
    },
    set(key, value) {
      kept.set(key, value);
      try {
        sessionStorage.setItem(key, value);
      } catch {
        // Kept for this page only.
      }
    },
  };
})();

/* exported pageControls */
function pageControls() {
  const screenReaderKey = 'quirlane.screenReaderMode';
  const steadyKey = 'quirlane.steadyText';
  // The console's blinking text: about half a second shown, half a second hidden.
  const blinkInterval = 500;

  const screenReader = document.getElementById('screen-reader');
  const steady = document.getElementById('steady-text');
  const fullScreen = document.getElementById('full-screen');
  const skipLink = document.getElementById('to-controls');
  const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');

  screenReader.checked = visitSettings.get(screenReaderKey) === 'on';
  // Still text follows the system's wish for less motion, until the player says otherwise.
  const steadyChoice = () => {
    const chosen = visitSettings.get(steadyKey);
    return chosen === null ? reducedMotion.matches : chosen === 'on';
  };
  steady.checked = steadyChoice();

  const motion = () => ({
    blinkIntervalDuration: steady.checked ? 0 : blinkInterval,
    cursorBlink: !steady.checked,
  });

  // The controls the page offers, in the order Tab takes them, as they stand now.
  function shownControls() {
    return Array.from(document.querySelectorAll('button, input, select, textarea, a[href]')).filter(
      (control) =>
        !control.closest('#terminal') &&
        control !== skipLink &&
        !control.disabled &&
        (control.checkVisibility
          ? control.checkVisibility({ visibilityProperty: true })
          : control.offsetParent !== null && getComputedStyle(control).visibility !== 'hidden'),
    );
  }

  return {
    // What the terminal starts with.
    terminalOptions: () => ({ screenReaderMode: screenReader.checked, ...motion() }),

    attach(term) {
      const apply = () => Object.assign(term.options, motion());
      screenReader.addEventListener('change', () => {
        term.options.screenReaderMode = screenReader.checked;
        visitSettings.set(screenReaderKey, screenReader.checked ? 'on' : 'off');
        term.focus();
      });
      steady.addEventListener('change', () => {
        visitSettings.set(steadyKey, steady.checked ? 'on' : 'off');
        apply();
        term.focus();
      });
      reducedMotion.addEventListener('change', () => {
        steady.checked = steadyChoice();
        apply();
      });

      // Full screen where the browser offers it: on a phone held sideways, the browser's bars
      // take room the terminal needs.
      const root = document.documentElement;
      if (document.fullscreenEnabled && root.requestFullscreen) {
        fullScreen.hidden = false;
        document.addEventListener('fullscreenchange', () => {
          fullScreen.textContent = document.fullscreenElement
            ? 'Quitter le plein écran'
            : 'Plein écran';
        });
        fullScreen.addEventListener('click', async () => {
          try {
            if (document.fullscreenElement) {
              await document.exitFullscreen();
            } else {
              await root.requestFullscreen({ navigationUI: 'hide' });
            }
          } catch (error) {
            fullScreen.title = `Le plein écran a été refusé : ${error.message}`;
            console.error(`Full screen refused: ${error.message}`);
          }
          term.focus();
        });
      }

      // The page's first stop for Tab, shown only while it has the focus: a browser that keeps F6
      // for itself sends it to its address bar, and Tab from there comes here before the terminal.
      skipLink.addEventListener('click', (event) => {
        event.preventDefault();
        shownControls()[0]?.focus();
      });

      // F6, as between a window's panes: from the terminal to the page's first control, and from
      // anywhere on the page back to the terminal. The game has no use for it.
      document.addEventListener(
        'keydown',
        (event) => {
          if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) {
            return;
          }
          event.preventDefault();
          event.stopPropagation();
          if (document.activeElement === term.textarea) {
            shownControls()[0]?.focus();
          } else {
            term.focus();
          }
        },
        true,
      );
    },
  };
}
