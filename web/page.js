// SPDX-License-Identifier: MIT
// The page around the game: it loads the machine (cloudspell.js and its .wasm),
// places the 4:3 picture and, on a touch screen, the letter keys beside or below it,
// says what went wrong when the game cannot start, offers a new game after a quit
// and keeps the page's files for playing offline.
(function () {
  'use strict';
  var GAME = document.currentScript.dataset.game;
  var stage = document.getElementById('stage');
  var screen = document.getElementById('screen');
  var keys = document.getElementById('keys');
  var grid = document.getElementById('grid');
  var toolbar = document.getElementById('toolbar');
  var status = document.getElementById('status');
  var again = document.getElementById('again');
  var fullscreen = document.getElementById('fullscreen');

  // The on-screen keys: each sends what the physical key sends.
  var KEYS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map(function (letter) {
    return {label: letter, name: 'Letter ' + letter, code: 'Key' + letter,
            key: letter.toLowerCase(), look: ''};
  }).concat([
    {label: 'ERASE', name: 'Erase', code: 'Backspace', key: 'Backspace', look: 'word erase'},
    {label: 'DROP', name: 'Drop', code: 'Enter', key: 'Enter', look: 'word drop'},
  ]);
  // The 28 keys in rows of 7 below the picture; beside it in rows of 4, or as few
  // more as keep every key of a low screen (a phone held sideways) on it.
  var BELOW = 7, BESIDE = 4;
  var KEY_MIN = 44, GAP = 6, PAD = 6;

  var MESSAGES = {
    file: 'The game cannot start from a file on disk: browsers run it only from a web ' +
          'server. Serve the folder, for example with ' +
          '<code>python3 -m http.server -d build-web</code>, and open ' +
          '<code>http://localhost:8000/</code>; or play the desktop program.',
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
    noaudio: 'This browser has no Web Audio: the game plays without sound.',
  };

  function say(message, loading) {
    status.innerHTML = message;
    status.className = loading ? 'loading' : '';
    status.hidden = false;
  }

  // --- Layout ---------------------------------------------------------------

  var keyboardShown = false;

  // The largest 4:3 box in the area, on whole pixels (a box at a half pixel would be
  // resampled by the page and blur); centred across, and down unless it goes on top.
  function place(area, onTop) {
    var w = area.w, h = Math.floor(w * 3 / 4);
    if (h > area.h) {
      h = area.h;
      w = Math.floor(h * 4 / 3);
    }
    w -= (area.w - w) % 2;
    h -= (area.h - h) % 2;
    return {x: area.x + (area.w - w) / 2, y: onTop ? area.y : area.y + (area.h - h) / 2,
            w: Math.max(1, w), h: Math.max(1, h)};
  }

  // Without keys the picture fills the page. With them the picture gives up only
  // what the smallest keys need, below it when the page is taller than 4:3, beside
  // it (on the right) otherwise.
  function layout() {
    var W = stage.clientWidth, H = stage.clientHeight;
    var picture = {x: 0, y: 0, w: W, h: H}, board = null, columns = BELOW;
    if (keyboardShown) {
      if (W * 3 < H * 4) {
        var rows = Math.ceil(KEYS.length / BELOW);
        var need = 2 * PAD + KEY_MIN + GAP + rows * KEY_MIN + (rows - 1) * GAP;
        var box = place({x: 0, y: 0, w: W, h: Math.max(1, H - need)}, true);
        board = {x: 0, y: box.h, w: W, h: H - box.h};
        picture = box;
      } else {
        var fit = Math.floor((H - 2 * PAD - KEY_MIN) / (KEY_MIN + GAP));
        columns = Math.max(BESIDE, Math.ceil(KEYS.length / Math.max(1, fit)));
        var needW = 2 * PAD + columns * KEY_MIN + (columns - 1) * GAP;
        picture = place({x: 0, y: 0, w: Math.max(1, W - needW), h: H}, false);
        picture.x = 0;
        board = {x: picture.w, y: 0, w: W - picture.w, h: H};
      }
    } else {
      picture = place(picture, false);
    }
    screen.style.left = picture.x + 'px';
    screen.style.top = picture.y + 'px';
    screen.style.width = picture.w + 'px';
    screen.style.height = picture.h + 'px';
    var ratio = window.devicePixelRatio || 1;
    screen.width = Math.max(1, Math.round(picture.w * ratio));
    screen.height = Math.max(1, Math.round(picture.h * ratio));
    keys.hidden = !board;
    if (board) {
      keys.style.left = board.x + 'px';
      keys.style.top = board.y + 'px';
      keys.style.width = board.w + 'px';
      keys.style.height = board.h + 'px';
      grid.style.gridTemplateColumns = 'repeat(' + columns + ', 1fr)';
    }
    (board ? toolbar : document.body).appendChild(wordsButton);
    (board ? toolbar : document.body).appendChild(fullscreen);
    again.style.top = (picture.y + picture.h - 72) + 'px';
    if (window.cloudspell && window.cloudspell.redraw) window.cloudspell.redraw();
  }

  function showKeyboard(shown) {
    if (shown === keyboardShown) return;
    keyboardShown = shown;
    layout();
  }

  KEYS.forEach(function (k) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = k.label;
    button.setAttribute('aria-label', k.name);
    button.className = k.look;
    // The same key word as the physical key: the machine's keyboard handler reads it.
    button.addEventListener('click', function () {
      window.dispatchEvent(new KeyboardEvent('keydown', {code: k.code, key: k.key}));
    });
    grid.appendChild(button);
  });
  // A tapped key does not take the focus: the keyboard's keys stay the game's.
  keys.addEventListener('mousedown', function (e) { e.preventDefault(); });

  // --- Input ----------------------------------------------------------------

  var touchLast = false;
  ['pointerdown', 'pointermove'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      touchLast = e.pointerType === 'touch';
      if (touchLast && type === 'pointerdown') showKeyboard(true);
    }, true);
  });

  // Runs before the machine's own key handler. A physical key puts the letter keys
  // away; Tab moves between the page's buttons, and Enter or Space act on the one
  // that has the focus.
  window.addEventListener('keydown', function (e) {
    if (!e.isTrusted) return;
    // Typing in the word panel is the panel's; Escape closes it.
    if (!panel.hidden && panel.contains(e.target)) {
      if (e.key === 'Escape') closePanel();
      e.stopImmediatePropagation();
      return;
    }
    showKeyboard(false);
    var onButton = document.activeElement && document.activeElement.tagName === 'BUTTON';
    if (e.key === 'Tab' || (onButton && (e.key === 'Enter' || e.key === ' '))) {
      e.stopImmediatePropagation();
    }
  }, true);

  fullscreen.addEventListener('click', function () {
    fullscreen.blur();
    stage.requestFullscreen();
  });
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // --- The word list --------------------------------------------------------

  // A parent's or teacher's own words: typed in the panel and kept in this browser,
  // or carried by a link (index.html?words=cat,dog,ship) for this visit only. The
  // game reads the list itself and names what is wrong with it. A link's text is
  // someone else's: it is only ever shown as text, and only so much of it is read.
  var LINK_LIMIT = 8000;  // 1,024 words of six letters, with their commas
  var STORE = 'cloudspell.words';
  var wordsButton = document.getElementById('words');
  var panel = document.getElementById('words-panel');
  var wordsText = document.getElementById('words-text');
  var wordsMessage = document.getElementById('words-message');
  var wordsInUse = document.getElementById('words-in-use');
  var game = null;  // the running game, once it can take a list
  var list = {from: 'game', text: ''};  // from 'game', 'saved' (this browser) or 'link'
  var storage = null;
  try {
    storage = window.localStorage;
  } catch (e) {
    storage = null;  // storage turned off: the list lasts for this visit
  }

  function save(text) {
    try {
      if (text) storage.setItem(STORE, text); else storage.removeItem(STORE);
    } catch (e) {
      // no storage: nothing is kept for the next visit
    }
  }

  function countWords(text) {
    var seen = {};
    text.split('\n').forEach(function (line) {
      line = line.trim().toUpperCase();
      if (line && line[0] !== '#') seen[line] = true;
    });
    return Object.keys(seen).length;
  }

  function showInUse() {
    var n = countWords(list.text);
    var name = list.from === 'game' ? 'the game\'s words' :
      (list.from === 'link' ? 'the link\'s words' : 'your words') + ' (' + n + ')';
    wordsButton.textContent = 'Words: ' + name;
    wordsButton.classList.toggle('own', list.from !== 'game');
    wordsInUse.textContent = 'Playing ' + name + '.';
  }

  // Hands a list to the running game; returns the list's problems, '' when the
  // game took it. Without a running game the next one takes it as it starts.
  function give(text) {
    if (!game) return '';
    var size = game.lengthBytesUTF8(text) + 1;
    game.stringToUTF8(text, game._cs_words_text(size), size);
    return game.UTF8ToString(game._cs_use_words());
  }

  function openPanel(message) {
    wordsText.value = list.text;
    wordsMessage.textContent = message || '';
    panel.hidden = false;
    wordsText.focus();
  }

  function closePanel() {
    panel.hidden = true;
    wordsButton.focus();
    wordsButton.blur();
  }

  wordsButton.addEventListener('click', function () { openPanel(''); });
  document.getElementById('words-close').addEventListener('click', closePanel);
  document.getElementById('words-play').addEventListener('click', function () {
    var text = wordsText.value;
    var problems = give(text);
    if (problems) {
      wordsMessage.textContent = 'The game keeps ' +
        wordsInUse.textContent.replace(/^Playing /, '').replace(/\.$/, '') + '.\n' + problems;
      return;
    }
    list = {from: 'saved', text: text};
    save(text);
    showInUse();
    wordsMessage.textContent = 'From the next round on, the game asks your words.';
  });
  document.getElementById('words-game').addEventListener('click', function () {
    if (game) game._cs_use_game_words();
    list = {from: 'game', text: ''};
    save('');
    showInUse();
    wordsMessage.textContent = 'From the next round on, the game asks its own words.';
  });

  // The list this visit starts with: a link's, else the one kept in this browser.
  var linkProblem = '';
  (function () {
    var fromLink = new URLSearchParams(location.search).get('words');
    var saved = null;
    try {
      saved = storage && storage.getItem(STORE);
    } catch (e) {
      saved = null;
    }
    if (fromLink !== null) {
      if (fromLink.length > LINK_LIMIT) {
        linkProblem = 'The link\'s list is longer than ' + LINK_LIMIT +
          ' characters: the game plays its own words.';
      } else {
        list = {from: 'link', text: fromLink.split(',').join('\n')};
      }
    } else if (saved) {
      list = {from: 'saved', text: saved};
    }
    showInUse();
  })();

  // A new game takes the list in use before its first round. A list it refuses
  // is shown in the panel, as text, to be mended; the game plays its own words.
  function takeList() {
    if (!list.text) return;  // a new game starts with its own words
    var problems = give(list.text);
    if (!problems) return;
    var whose = list.from === 'link' ? 'The link\'s' : 'Your';
    var text = list.text;
    list = {from: 'game', text: ''};
    showInUse();
    openPanel(whose + ' list has problems, so the game plays its own words.\n' + problems);
    wordsText.value = text;
  }

  // --- The game -------------------------------------------------------------

  var compiled = null;

  function fail(error) {
    if (error && error.page === 'missing') {
      say(MESSAGES.missing.replace('STATUS', error.status));
    } else if (error && error.page) {
      say(MESSAGES[error.page]);
    } else {
      say(MESSAGES.refused);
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
      return response.arrayBuffer();
    }, function () {
      throw pageError('refused');
    }).then(function (bytes) {
      return WebAssembly.compile(bytes).catch(function (e) {
        throw pageError(/refused/i.test(e.message) ? 'refused' : 'broken');
      });
    });
    compiled.catch(function () { compiled = null; });
    return compiled;
  }

  function start() {
    say('Loading Cloud Spell 2&hellip;', true);
    again.hidden = true;
    var module = {
      touchInput: function () { return touchLast; },
      onRuntimeInitialized: function () {
        game = module;
        takeList();
      },
      instantiateWasm: function (imports, receive) {
        compile().then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        }).catch(fail);
        return {};
      },
      onTitle: function () {
        if (window.AudioContext || window.webkitAudioContext) {
          status.hidden = true;
        } else {
          say(MESSAGES.noaudio);
          window.addEventListener('pointerdown', function () { status.hidden = true; },
                                  {once: true});
        }
      },
      // The last screen stays; the way back into the game is one button away.
      onStopped: function () {
        game = null;
        again.hidden = false;
        again.focus();
      },
    };
    window.CloudSpell(module);
  }

  again.addEventListener('click', start);

  function load() {
    if (location.protocol === 'file:') return say(MESSAGES.file);
    if (typeof WebAssembly !== 'object') return say(MESSAGES.nowasm);
    compile().catch(function () {});  // the fetch goes on while the script loads
    var script = document.createElement('script');
    script.src = GAME + '.js';
    script.onload = start;
    script.onerror = function () { say(MESSAGES.script); };
    document.body.appendChild(script);
    if ('serviceWorker' in navigator && document.querySelector('link[rel=manifest]')) {
      navigator.serviceWorker.register('sw.js').catch(function () {});
    }
  }

  showKeyboard(window.matchMedia('(pointer: coarse)').matches);
  layout();
  load();
  if (linkProblem) openPanel(linkProblem);
})();
