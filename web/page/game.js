// The page around the game: an 80x25 xterm.js terminal in the console's colours, the game's
// module running in it, and the controls to play again and to play one's own list. Fitting the
// terminal (fit.js), touch (touch.js), the explanation of a list's report (list_report.js) and the
// page's own controls (controls.js) are loaded before it, and xterm.js after it: the largest file
// of the page comes last, and the game's module loads and plays its first screen meanwhile.
'use strict';

/* global createQuirlane, quirlaneFacts, terminalFit, attachTouch, listReports, pageControls, Terminal */

(() => {
  const rows = 25;
  const columns = 80;
  // What the module says of itself (quirlaneFacts, at the head of quirlane.js): where the game
  // looks for the player's own list (the shipped one is inside the module), and its colours.
  const { consolePalette, terminalColourOf, playerFolder, wordListFileName } = quirlaneFacts;
  const ownListPath = `${playerFolder}/${wordListFileName}`;

  // The console's palette, in the terminal's colour order (red before blue): the renderer sends
  // exact colours, and these make anything else on this terminal look like the console too.
  const colour = (number) => `#${consolePalette[number].toString(16).padStart(6, '0')}`;
  const terminalNames = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
  const theme = {
    background: colour(0),
    foreground: colour(7),
    cursor: colour(7),
    cursorAccent: colour(0),
  };
  for (const [terminalColour, name] of terminalNames.entries()) {
    const consoleColour = terminalColourOf[terminalColour];
    theme[name] = colour(consoleColour);
    theme[`bright${name[0].toUpperCase()}${name.slice(1)}`] = colour(consoleColour + 8);
  }

  // The terminal once xterm.js has run (openTerminal): the game's module loads, and its first run
  // draws, while xterm.js is still on its way, and what it writes waits here until then.
  let term = null;
  let openedTerminal;
  const terminalOpened = new Promise((resolve) => {
    openedTerminal = resolve;
  });
  const pendingOutput = [];
  function writeToTerminal(data) {
    if (term) {
      term.write(data);
    } else {
      pendingOutput.push(data);
    }
  }

  // --- What the game's module calls: its output, the typing it waits for, and whether to end.

  const encoder = new TextEncoder();
  const bridge = {
    typing: [], // {bytes: Uint8Array, time: the page's clock when typed}
    abandoned: false,
    wake: null,
    write(bytes) {
      writeToTerminal(bytes);
    },
    waitForTyping(limit) {
      if (bridge.typing.length > 0 || bridge.abandoned) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        let timer = null;
        const done = () => {
          clearTimeout(timer);
          bridge.wake = null;
          resolve();
        };
        if (limit >= 0) {
          timer = setTimeout(done, limit);
        }
        bridge.wake = done;
      });
    },
  };
  function wakeGame() {
    if (bridge.wake) {
      bridge.wake();
    }
  }

  // The game's module once loaded, or null when it could not be: the terminal then says so, as
  // the page has nothing else to show.
  const module = createQuirlane({
    quirlanePage: bridge,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch((error) => {
    console.error(`Quirlane could not be loaded: ${error?.message ?? error}`);
    writeToTerminal(
      "\x1b[91mLe jeu n'a pas pu être chargé. Rechargez la page pour réessayer.\x1b[0m\r\n",
    );
    return null;
  });

  // --- The terminal.

  let updateMenuKeys = () => {};

  function openTerminal() {
    const controls = pageControls();
    const screenArea = document.getElementById('screen-area');
    const fontFamily = '"DejaVu Sans Mono", "Cascadia Mono", Consolas, "Courier New", monospace';

    Terminal.strings.promptLabel = 'Saisie du jeu';
    Terminal.strings.tooMuchOutput =
      'Trop de texte à annoncer : parcourez les lignes une à une pour le lire.';
    term = new Terminal({
      rows,
      cols: columns,
      theme,
      fontFamily,
      fontSize: terminalFit.openingFontSize(screenArea, fontFamily),
      scrollback: 0,
      cursorStyle: 'underline',
      ...controls.terminalOptions(),
    });
    // The terminal, for whoever inspects the page: its tests and figures read the screen from it.
    window.term = term;
    term.open(document.getElementById('terminal'));
    // Where the terminal's keys are typed, a screen reader also hears which key leaves it.
    term.textarea.setAttribute('aria-describedby', 'page-keys');
    controls.attach(term);
    const fit = terminalFit.attach(term, screenArea);
    updateMenuKeys = attachTouch(term, {
      keys: document.getElementById('touch-keys'),
      menuKeys: document.getElementById('menu-keys'),
      playing: () => running !== null && !bridge.abandoned,
    });
    term.onData((data) => {
      if (running && !bridge.abandoned) {
        bridge.typing.push({ bytes: encoder.encode(data), time: performance.now() });
        wakeGame();
      } else if (!running && data === '\r') {
        startRun();
      }
    });
    fit();
    for (const data of pendingOutput.splice(0)) {
      term.write(data);
    }
    if (running) {
      term.focus();
    }
    openedTerminal();
  }

  // --- Runs of the game, one after another.

  const gameOver = document.getElementById('game-over');
  let running = null; // the promise of the run under way

  async function runGame() {
    const game = await module;
    if (!game) {
      return;
    }
    gameOver.hidden = true;
    listReport.hidden = true;
    bridge.abandoned = false;
    bridge.typing.length = 0;
    // A fresh terminal, as a new terminal window would be: its cursor at the top left.
    writeToTerminal('\x1bc');
    term?.focus();
    let status;
    try {
      status = await game.ccall('quirlaneRun', 'number', [], [], { async: true });
    } catch (error) {
      // The module stopped on a fault of its own: nothing it holds can be trusted any more.
      status = null;
      console.error(`Quirlane stopped: ${error?.message ?? error}`);
      writeToTerminal(
        "\r\n\x1b[0;91mLe jeu s'est arrêté sur une erreur. Rechargez la page pour réessayer.\x1b[0m\r\n",
      );
    }
    if (status !== null && status !== 0) {
      console.error(`Quirlane ended with status ${status}`);
    }
    if (!bridge.abandoned) {
      await explainOwnListReport();
      gameOver.hidden = false;
    }
  }

  // Starts a run, once the one under way (if any) has been abandoned and has ended. Of starts asked
  // for while it ends (two lists dropped at once, say), only the last one runs: the module can
  // hold one run only.
  let latestStart = 0;
  async function startRun() {
    const start = ++latestStart;
    if (running) {
      bridge.abandoned = true;
      wakeGame();
      await running;
    }
    if (start !== latestStart) {
      return;
    }
    const run = runGame();
    running = run;
    try {
      await run;
    } finally {
      if (running === run) {
        running = null;
        updateMenuKeys();
      }
    }
  }

  document.getElementById('play-again').addEventListener('click', () => {
    if (!running) {
      startRun();
    }
  });

  // --- The player's own word list: picked or dropped, it is played from a new run on.

  const listStatus = document.getElementById('list-status');
  const shippedList = document.getElementById('shipped-list');
  const listReport = document.getElementById('list-report');
  let ownListName = null; // the name of the player's list being played, if any

  // A run of the player's list that ends with the game's error report: said in French beside the
  // terminal, until a run plays.
  async function explainOwnListReport() {
    if (ownListName === null) {
      return;
    }
    // The game's last words are on the screen once the terminal has taken all that came before.
    await terminalOpened;
    await new Promise((resolve) => term.write('', resolve));
    const report = listReports.read(term);
    if (report === null) {
      return;
    }
    const { means, todo } = listReports.explain(report);
    document.getElementById('list-report-means').textContent = means;
    document.getElementById('list-report-todo').textContent = todo;
    listReport.hidden = false;
    listStatus.textContent = `Liste : ${ownListName} — n'a pas pu être jouée`;
  }

  // The player's list is gone from the module's folder, whether it was a file or stood for one
  // that could not be read.
  function removeOwnList(game) {
    const { exists, object } = game.FS.analyzePath(ownListPath);
    if (exists) {
      if (game.FS.isDir(object.mode)) {
        game.FS.rmdir(ownListPath);
      } else {
        game.FS.unlink(ownListPath);
      }
    }
  }

  async function playOwnList(file) {
    const game = await module;
    if (!game) {
      return;
    }
    let bytes = null;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      // A folder, or a file the browser cannot read (gone, or not allowed): in its place stands
      // a folder, which the game cannot read either, so that it says so as in a terminal, with
      // the report that the page then explains.
    }
    game.FS.mkdirTree(playerFolder);
    removeOwnList(game);
    if (bytes) {
      game.FS.writeFile(ownListPath, bytes);
    } else {
      game.FS.mkdir(ownListPath);
    }
    ownListName = file.name;
    listStatus.textContent = `Liste : ${file.name}`;
    shippedList.hidden = false;
    startRun();
  }

  const picker = document.getElementById('own-list');
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) {
      playOwnList(picker.files[0]);
    }
    picker.value = '';
  });

  shippedList.addEventListener('click', async () => {
    const game = await module;
    if (!game) {
      return;
    }
    removeOwnList(game);
    ownListName = null;
    listStatus.textContent = 'Liste fournie';
    shippedList.hidden = true;
    startRun();
  });

  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const file = event.dataTransfer.files[0];
    if (file) {
      playOwnList(file);
    }
  });

  startRun();
  // xterm.js has run by the time the page's scripts are all in.
  if (typeof Terminal === 'undefined') {
    document.addEventListener('DOMContentLoaded', openTerminal, { once: true });
  } else {
    openTerminal();
  }
})();
