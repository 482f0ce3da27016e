// SPDX-License-Identifier: MIT
// The page around the game: it loads the machine (cloudspell.js and its .wasm),
// places the 4:3 picture, the page's own buttons and, on a touch screen, the letter
// keys side by side (nothing of the page lies over the picture), says what went
// wrong when the game cannot start, offers a new game after a quit and keeps the
// page's files for playing offline. The build bundles this file and the modules it
// imports into the page.js that index.html loads, and the panels (panels.js) into
// a file of their own, fetched beside the game's.
import {setUpFullScreen, leaveFullScreen} from './full_screen.js';
import {setUpKeys, restWordKeys, touchWasLast} from './keys.js';
import {readLink} from './link.js';
import {setRunningGame} from './running_game.js';
import {setUpSayFirst, followGame, sayFirstChosen} from './say_first.js';
import {setUpSpeech, speechIsOn, sayText, stopSaying, switchSpeech} from './speech.js';
import {chooseKeyboard, currentPhase, fitBar, layout, place, setPhase, tell} from './stage.js';

var GAME = document.querySelector('script[data-game]').dataset.game;
// The panels, fetched in the set-up's second turn and not waited for; each use waits
// for them, in the order made. Should they fail to arrive (the connection lost just
// after the page came), the page tries again, a few seconds apart, each time at an
// address of its own (the browser keeps a module that failed as failed), and the note
// says so: the Words and Results buttons and the rounds' records need them, and the
// rounds played meanwhile are kept once they come.
var PANEL_TRIES = 4, PANEL_RETRY_MS = 3000;
function importPanels(tried) {
  return (tried ? import('./panels.js?try=' + tried) : import('./panels.js')).catch(function (e) {
    if (++tried === PANEL_TRIES) throw e;
    tell({panelsProblem: 'Words and Results are not loaded yet: trying again'});
    return new Promise(function (wait) { setTimeout(wait, PANEL_RETRY_MS); })
      .then(function () { return importPanels(tried); });
  });
}
var panels;
function loadPanels() {
  panels = importPanels(0);
  panels.then(function () {
    tell({panelsProblem: ''});
  }, function () {
    tell({panelsProblem: 'Words and Results could not be loaded, and rounds are not kept: ' +
                         'reload the page'});
  });
}
function withPanels(use) {
  panels.then(use, function () {});
}
var status = document.getElementById('status');
var again = document.getElementById('again');
var live = document.getElementById('live');

var MESSAGES = {
  missing: 'The game\'s file <code>' + GAME + '.wasm</code> is missing on the server ' +
           '(HTTP STATUS). Copy every file of the game\'s folder to the server.',
  script: 'The game\'s file <code>' + GAME + '.js</code> could not be loaded. Copy every ' +
          'file of the game\'s folder to the server, then reload.',
  broken: 'The game\'s file <code>' + GAME + '.wasm</code> is damaged or incomplete. ' +
          'Reload the page; if this stays, copy the file to the server again.',
  refused: 'The browser refused to load the game\'s file <code>' + GAME + '.wasm</code>: ' +
           'there is no connection, or the page\'s security settings do not allow ' +
           'WebAssembly.',
  nowasm: 'This browser cannot run WebAssembly, which the game needs. Please use a ' +
          'current Chrome, Edge, Firefox or Safari.',
};

function say(message, loading) {
  status.innerHTML = message;
  status.className = loading ? 'loading' : '';
  status.hidden = false;
}

function failed(message) {
  setPhase('failed');
  say(message);
  layout();
}

var compiled = null;

function fail(error) {
  if (error && error.page === 'missing') {
    failed(MESSAGES.missing.replace('STATUS', error.status));
  } else if (error && error.page) {
    failed(MESSAGES[error.page]);
  } else {
    failed(MESSAGES.refused);
  }
}

function pageError(kind, status) {
  var e = new Error(kind);
  e.page = kind;
  e.status = status;
  return e;
}

// The machine's code, fetched and compiled once: a new game reuses it.
function compile() {
  if (compiled) return compiled;
  compiled = fetch(GAME + '.wasm').then(function (response) {
    if (!response.ok) throw pageError('missing', response.status);
    // Served as application/wasm, it compiles while it downloads, off the page's
    // thread; from a server that does not know the type, once it is all here.
    var streams = WebAssembly.compileStreaming &&
      /^application\/wasm\b/.test(response.headers.get('Content-Type'));
    var compiling = streams ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    return compiling.catch(function (e) {
      throw pageError(/refused/i.test(e.message) ? 'refused' : 'broken');
    });
  }, function () {
    throw pageError('refused');
  });
  compiled.catch(function () { compiled = null; });
  return compiled;
}

function start() {
  say('Loading Cloud Spell 2&hellip;', true);
  // The first game keeps the set-up's layout (a loading page is laid out as a
  // running one); a new game after a quit is laid out anew, with its letter keys.
  var laidOut = currentPhase() === 'loading';
  setPhase('running');
  followGame({beforePlay: true, answering: false});
  again.hidden = true;
  if (!laidOut) layout();
  var module = {
    touchInput: touchWasLast,
    onSay: sayText,
    // The round's events, for a screen reader.
    // The same line twice is news twice (a refused key, say): a screen reader
    // reads the region again only when its text changes.
    onAnnounce: function (text) {
      live.textContent = live.textContent === text ? text + '\u00a0' : text;
    },
    onStopSaying: stopSaying,
    onSpeechSwitched: switchSpeech,
    onRecord: function (row) { withPanels(function (p) { p.keepRecord(row); }); },
    onRuntimeInitialized: function () {
      setRunningGame(module);
      module._cs_use_speech(speechIsOn() ? 1 : 0);
      module._cs_use_say_first(sayFirstChosen() ? 1 : 0);
      withPanels(function (p) {
        p.sumWith(module);
        p.takeList();
        p.takePlayer();
      });
      followGame({});
    },
    instantiateWasm: function (imports, receive) {
      compile().then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          // The game's run begins in a task of its own (see start).
          setTimeout(function () { receive(instance, module); }, 0);
        });
      }).catch(fail);
      return {};
    },
    onTitle: function () {
      status.hidden = true;
      tell({noSound: !(window.AudioContext || window.webkitAudioContext)});
    },
    onWaitingForAnyKey: function (waiting) {
      // The game's first wait for any key is its title's.
      followGame(waiting ? {} : {beforePlay: false});
      tell({tapToPlay: waiting});
    },
    onWaitingForAnswer: function (waiting) {
      restWordKeys(waiting);
      followGame({answering: waiting});
    },
    // The last screen stays; the way back into the game is one button away, and
    // the letter keys go with the game, as full screen does.
    onStopped: function () {
      setRunningGame(null);
      followGame({});
      setPhase('stopped');
      tell({tapToPlay: false});
      again.hidden = false;
      leaveFullScreen();
      layout();
      again.focus();
    },
  };
  // The machine's runtime sets itself up in a task after the page's, and the game runs
  // in the next: on a phone's slow CPU each is tens of milliseconds, and together they
  // would hold the page too long.
  setTimeout(function () { window.CloudSpell(module); }, 0);
}

function load() {
  if (typeof WebAssembly !== 'object') return failed(MESSAGES.nowasm);
  compile().catch(function () {});  // the fetch goes on while the script loads
  var script = document.createElement('script');
  script.src = GAME + '.js';
  script.onload = function () { startWhenSetUp(true); };
  script.onerror = function () { failed(MESSAGES.script); };
  document.body.appendChild(script);
  // The files for playing offline are kept once the page has loaded, in a task of
  // their own.
  if ('serviceWorker' in navigator && document.querySelector('link[rel=manifest]')) {
    setTimeout(function () { navigator.serviceWorker.register('sw.js').catch(function () {}); }, 0);
  }
}

// The page sets itself up in turns, each a task of its own: on a phone's slow CPU
// the whole would hold the page for a quarter of a second. The game's files load
// from the first turn on, the panels from the second, and the game starts once both
// the game's files and the page are ready.
// A turn that returns AFTER_DRAWING has the next wait for the browser to draw the page
// (and so lay it out) first, or for a tenth of a second where it does not draw (a
// page in the background).
var AFTER_DRAWING = 'after drawing';
function inTurns(turns) {
  var wait = turns.shift()();
  if (!turns.length) return;
  var done = false;
  var next = function () {
    if (done) return;
    done = true;
    inTurns(turns);
  };
  if (wait !== AFTER_DRAWING) return setTimeout(next, 0);
  requestAnimationFrame(function () { setTimeout(next, 0); });
  setTimeout(next, 100);
}

var loaded = false;
var setUp = false;
function startWhenSetUp(scriptLoaded) {
  if (scriptLoaded) loaded = true; else setUp = true;
  if (loaded && setUp) start();
}

var link = readLink(location.search);
inTurns([
  load,
  loadPanels,
  function () {
    setUpKeys();
    setUpFullScreen();
  },
  function () {
    setUpSpeech(link);
    setUpSayFirst(link);
    // The panels' buttons work from the first: a press waits for the panels.
    document.getElementById('words').addEventListener('click', function () {
      withPanels(function (p) { p.openPanel(); });
    });
    var resultsButton = document.getElementById('results');
    resultsButton.wanted = true;
    resultsButton.addEventListener('click', function () {
      withPanels(function (p) { p.openResults(); });
    });
    withPanels(function (p) {
      var linkProblem = p.setUpWordsPanel(link);
      p.setUpPlayerName(link);
      p.setUpResultsPanel();
      if (linkProblem) p.openPanel(linkProblem);
    });
    again.addEventListener('click', start);
  },
  // Laid out once: the page placed, with the letter keys on a touch screen, and laid
  // out as the browser draws it; the bar is fitted to what is left after that, for
  // measuring it before would lay the page out in this turn as well.
  function () {
    chooseKeyboard(window.matchMedia('(pointer: coarse)').matches);
    place();
    return AFTER_DRAWING;
  },
  function () {
    fitBar();
    startWhenSetUp(false);
  },
]);
