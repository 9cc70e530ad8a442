// The page around the game: the console's screen drawn by the page, the game's module running
// in it, its one text field for the keys, and the controls to play again and to play one's own
// list. Each part is a module of its own; this one puts them together.
import { Announcer } from './announcer.js';
import { ConsoleView } from './console_view.js';
import { attachControls } from './controls.js';
import { keepFitted } from './fit.js';
import { GameModule, facts, moduleFiles } from './module_bridge.js';
import { attachTouchKeys } from './touch_keys.js';
import { attachTyping } from './typing.js';

// The page's script runs: the note for a site whose files do not match its page stays away.
document.documentElement.classList.add('started');

const screen = document.getElementById('screen');
const field = document.getElementById('game-input');
const gameOver = document.getElementById('game-over');
const listStatus = document.getElementById('list-status');
const listReport = document.getElementById('list-report');
const shippedList = document.getElementById('shipped-list');
const tapHint = document.getElementById('tap-hint');

const view = new ConsoleView(screen, facts.consolePalette);
const game = new GameModule(view, screen);
const announcer = new Announcer(view, document.getElementById('announcements'));
keepFitted(screen, document.getElementById('screen-area'));

// --- Runs of the game, one after another.

let running = null; // the promise of the run under way
let ownListName = null; // the name of the player's list to play, if any
let latestStart = 0; // the number of the last run asked for

// A run that ends with the game's report while the player's own list `listName` is played: said
// in French beside the screen, until a run plays, and to a screen reader once, the report in it.
// Unless another run has been asked for meanwhile (a list dropped as the explanation came): the
// report is then of a list no longer played, and nothing is said. Whether it was said.
async function explainReport(report, listName, start) {
  const { explain, inFrench } = await import('./list_report.js');
  if (start !== latestStart) {
    return false;
  }
  const { means, todo } = explain(report, facts);
  document.getElementById('list-most-words').textContent = inFrench(facts.mostWords);
  document.getElementById('list-report-means').textContent = means;
  document.getElementById('list-report-todo').textContent = todo;
  document.getElementById('list-report-text').textContent = report.text;
  listReport.hidden = false;
  listStatus.textContent = `Liste\u00a0: ${listName} — n'a pas pu être jouée`;
  announcer.announce([
    "Votre liste n'a pas pu être jouée.",
    means,
    todo,
    `Le jeu a écrit «\u00a0${report.text}\u00a0».`,
  ]);
  return true;
}

// The game cannot go on: the page says so, and offers to reload.
let failed = false;
function showFailure(title) {
  failed = true;
  document.getElementById('failure-title').textContent = title;
  document.getElementById('failure').classList.add('shown');
}

// A module that cannot be loaded may have been damaged where the browser keeps it (its offline
// copy, its cache): it is fetched again from the server, once, so that a reload takes it afresh.
async function fetchModuleAgain() {
  try {
    const { fetchAgain } = await import('./offline.js');
    await fetchAgain(moduleFiles);
  } catch (error) {
    console.warn(`Quirlane cannot fetch its module again: ${error?.message ?? error}`);
  }
}

// Run `start`, of the list the page plays as it starts.
async function runGame(start) {
  const listName = ownListName;
  gameOver.hidden = true;
  listReport.hidden = true;
  announcer.reset();
  let report;
  try {
    report = await game.run();
  } catch (error) {
    // The module could not be loaded, or stopped on a fault of its own: nothing it holds can be
    // trusted any more.
    const loaded = await game.loaded.then(
      () => true,
      () => false,
    );
    console.error(
      `Quirlane ${loaded ? 'stopped' : 'could not be loaded'}: ${error?.message ?? error}`,
    );
    showFailure(loaded ? "Le jeu s'est arrêté sur une erreur." : "Le jeu n'a pas pu être chargé.");
    if (!loaded) {
      await fetchModuleAgain();
    }
    return;
  }
  if (report === undefined) {
    return;
  }
  if (report !== null && listName !== null) {
    if (!(await explainReport(report, listName, start))) {
      return;
    }
  } else {
    announcer.turnEnded();
  }
  gameOver.hidden = false;
}

// Starts a run, once the one under way (if any) has been abandoned and has ended. Of starts asked
// for while it ends (two lists dropped at once, say), only the last one runs: the module can
// hold one run only.
async function startRun() {
  // After a failure nothing that the module holds can be trusted: only a reload plays again.
  if (failed) {
    return;
  }
  const start = ++latestStart;
  if (running) {
    game.abandon();
    await running;
  }
  if (start !== latestStart) {
    return;
  }
  const run = runGame(start);
  running = run;
  try {
    await run;
  } finally {
    if (running === run) {
      running = null;
    }
  }
}

const playing = () => running !== null && !game.abandoned;
// Starts a run from a control: the game then has the keyboard.
function playFromControl() {
  field.focus();
  startRun();
}

screen.addEventListener('quirlane:line', (event) => announcer.lineAsked(event.detail));
screen.addEventListener('quirlane:menu', () => announcer.choicesOffered());

attachTyping(field, { game, playing, idleEnter: startRun });
attachTouchKeys({
  keys: document.getElementById('touch-keys'),
  menuKeys: document.getElementById('menu-keys'),
  events: screen,
  game,
});
attachControls({ screen, field });
// The player's own list, and the offline copy, are for later: their modules come once the first
// run is under way.
import('./own_list.js')
  .then(({ attachOwnList }) =>
    attachOwnList({
      picker: document.getElementById('own-list'),
      pickButton: document.getElementById('pick-list'),
      shippedButton: shippedList,
      dropArea: document.body,
      game,
      changed(name) {
        ownListName = name;
        listStatus.textContent = name === null ? 'Liste fournie' : `Liste\u00a0: ${name}`;
        shippedList.hidden = name === null;
        playFromControl();
      },
    }),
  )
  .catch((error) => console.error(`Quirlane cannot play an own list: ${error.message}`));
document.getElementById('play-again').addEventListener('click', () => {
  if (!running) {
    playFromControl();
  }
});
// On a touch screen the page says once that a tap opens the keyboard: the first tap has shown it.
field.addEventListener('pointerdown', () => tapHint.classList.add('seen'), { once: true });

field.focus();
startRun();
import('./offline.js')
  .then(({ keepForOffline }) => keepForOffline())
  .catch((error) => console.warn(`Quirlane cannot be kept for playing offline: ${error.message}`));
