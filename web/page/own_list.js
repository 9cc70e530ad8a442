// The player's own word list, picked with the page's button or dropped on the page: it is put
// where the game looks for the player's list, and played from a new run on. Of lists dropped in
// quick succession, the last one dropped is played.
import { facts } from './module_bridge.js';

const ownListPath = `${facts.playerFolder}/${facts.wordListFileName}`;

// The player's list is gone from the module's folder, whether it was a file or stood for one
// that could not be read.
function removeOwnList(files) {
  const { exists, object } = files.analyzePath(ownListPath);
  if (exists) {
    if (files.isDir(object.mode)) {
      files.rmdir(ownListPath);
    } else {
      files.unlink(ownListPath);
    }
  }
}

// `game` is the module (module_bridge.js); `changed(name)` is called with the name of the list
// now played (null for the shipped list), once it is in place.
export function attachOwnList({ picker, pickButton, shippedButton, dropArea, game, changed }) {
  let latest = 0;

  async function playOwnList(file) {
    const choice = ++latest;
    let bytes = null;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      // A folder, or a file the browser cannot read (gone, or not allowed): in its place stands
      // a folder, which the game cannot read either, so that it says so as in a terminal, with
      // the report that the page then explains.
    }
    const files = await game.files();
    if (choice !== latest) {
      return;
    }
    files.mkdirTree(facts.playerFolder);
    removeOwnList(files);
    if (bytes) {
      files.writeFile(ownListPath, bytes);
    } else {
      files.mkdir(ownListPath);
    }
    changed(file.name);
  }

  pickButton.addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) {
      playOwnList(picker.files[0]);
    }
    picker.value = '';
  });

  shippedButton.addEventListener('click', async () => {
    const choice = ++latest;
    const files = await game.files();
    if (choice !== latest) {
      return;
    }
    removeOwnList(files);
    changed(null);
  });

  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropArea.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => dropArea.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dropArea.classList.remove('dragging');
    const file = event.dataTransfer.files[0];
    if (file) {
      playOwnList(file);
    }
  });
}
