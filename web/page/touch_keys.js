// On-screen keys for what a phone's keyboard lacks: Enter, Backspace and Esc, and the choices of
// the menu the game offers, as the game tells them. Each leaves the focus where it is, so that a
// phone's keyboard stays open, or closed.

// `keys` holds the buttons with a data-key (the key's name as a KeyboardEvent gives it, "Enter"),
// `menuKeys` the place for the menu's choices; `events` is where the game tells its menus, and
// `game` takes the keys (module_bridge.js).
export function attachTouchKeys({ keys, menuKeys, events, game }) {
  function onScreenKey(button, press) {
    for (const pressed of ['pointerdown', 'mousedown']) {
      button.addEventListener(pressed, (event) => event.preventDefault());
    }
    button.addEventListener('click', press);
  }
  for (const button of keys.querySelectorAll('button[data-key]')) {
    const key = button.dataset.key;
    if (!game.knowsKey(key)) {
      console.error(`On-screen key ${key}: the game has no such key`);
      continue;
    }
    onScreenKey(button, () => game.pressKey(key));
  }

  const showChoices = (choices) => {
    menuKeys.replaceChildren(
      ...choices.map((label) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        onScreenKey(button, () => game.type(label[0].toLowerCase()));
        return button;
      }),
    );
  };
  events.addEventListener('quirlane:menu', (event) => showChoices(event.detail.choices));
  events.addEventListener('quirlane:line', () => showChoices([]));
  events.addEventListener('quirlane:end', () => showChoices([]));
}
