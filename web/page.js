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
    window.CloudSpell({
      touchInput: function () { return touchLast; },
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
        again.hidden = false;
        again.focus();
      },
    });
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
})();
