// The page's own settings and keys around the game: text that stays still, full screen, and F6
// to move between the game and the page's controls (Tab and Shift-Tab are the game's keys).
import { keepSetting, setting } from './visit_settings.js';

const steadyKey = 'quirlane.steadyText';

// `screen` is the console view's element, `field` the game's text field.
export function attachControls({ screen, field }) {
  const steady = document.getElementById('steady-text');
  const fullScreen = document.getElementById('full-screen');
  const skipLink = document.getElementById('to-controls');
  const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');

  // Still text follows the system's wish for less motion, until the player says otherwise.
  const steadyChoice = () => {
    const chosen = setting(steadyKey);
    return chosen === null ? reducedMotion.matches : chosen === 'on';
  };
  const apply = () => screen.classList.toggle('steady', steady.checked);
  steady.checked = steadyChoice();
  apply();
  // The box keeps the focus, as any checkbox does: Space ticks it again, Tab goes on.
  steady.addEventListener('change', () => {
    keepSetting(steadyKey, steady.checked ? 'on' : 'off');
    apply();
  });
  reducedMotion.addEventListener('change', () => {
    steady.checked = steadyChoice();
    apply();
  });

  // Full screen where the browser offers it: on a phone held sideways, the browser's bars take
  // room the screen needs. The game has the focus afterwards, as full screen is for playing.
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
        fullScreen.title = `Le plein écran a été refusé\u00a0: ${error.message}`;
        console.error(`Full screen refused: ${error.message}`);
      }
      field.focus();
    });
  }

  // The controls the page offers, in the order Tab takes them, as they stand now.
  function shownControls() {
    return Array.from(document.querySelectorAll('button, input, select, textarea, a[href]')).filter(
      (control) =>
        control !== field &&
        control !== skipLink &&
        !control.disabled &&
        !control.closest('#touch-keys') &&
        control.checkVisibility({ visibilityProperty: true }),
    );
  }

  // The page's first stop for Tab, shown only while it has the focus: a browser that keeps F6
  // for itself sends it to its address bar, and Tab from there comes here before the game.
  skipLink.addEventListener('click', (event) => {
    event.preventDefault();
    shownControls()[0]?.focus();
  });

  // F6, as between a window's panes: from the game to the page's first control, and from
  // anywhere on the page back to the game. The game has no use for it.
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      if (document.activeElement === field) {
        shownControls()[0]?.focus();
      } else {
        field.focus();
      }
    },
    true,
  );
}
