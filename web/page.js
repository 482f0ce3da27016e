// SPDX-License-Identifier: MIT
// The page around the game: it loads the machine (cloudspell.js and its .wasm),
// places the 4:3 picture, the page's own buttons and, on a touch screen, the letter
// keys side by side (nothing of the page lies over the picture), says what went
// wrong when the game cannot start, offers a new game after a quit and keeps the
// page's files for playing offline.
(function () {
  'use strict';
  var GAME = document.currentScript.dataset.game;
  var stage = document.getElementById('stage');
  var screen = document.getElementById('screen');
  var keys = document.getElementById('keys');
  var bar = document.getElementById('bar');
  var note = document.getElementById('note');
  var status = document.getElementById('status');
  var again = document.getElementById('again');
  var fullscreen = document.getElementById('fullscreen');
  var wordsButton = document.getElementById('words');

  // The on-screen keys: each sends what the physical key sends, and is named by
  // what it shows. After the letters, the picture's own keys, ESC (quit) and F1
  // (about), which on a phone's picture are too small for a finger, then ERASE and
  // DROP; each takes at least `cells` of the grid, room for its label.
  var KEYS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map(function (letter) {
    return {label: letter, code: 'Key' + letter, key: letter.toLowerCase(), look: ''};
  }).concat([
    {label: 'ESC', code: 'Escape', key: 'Escape', look: 'word', cells: 1},
    {label: 'F1', code: 'F1', key: 'F1', look: 'word', cells: 1},
    {label: 'ERASE', code: 'Backspace', key: 'Backspace', look: 'word erase', cells: 2},
    {label: 'DROP', code: 'Enter', key: 'Enter', look: 'word drop', cells: 2},
  ]);
  var LETTERS = 26;
  // Keys are never smaller than a child's fingertip, and grow with the screen up to a
  // size that still reads as a key. At 48 px every label is at least 16 px.
  var KEY_MIN = 48, KEY_MAX = 112, GAP = 6, PAD = 6;
  // The page's buttons: a row 44 px tall with its padding, or a column at least this
  // wide; a row above the keys at least ROW_MIN wide, or its labels do not fit whole.
  var BAR_ROW = 56, SIDE_MIN = 136, ROW_MIN = 320;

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
  };

  // What the page is showing: 'loading', 'running', 'stopped' (after a quit) or
  // 'failed' (the game could not start: only the message is left).
  var phase = 'loading';
  var keyboardShown = false;
  var tapToPlay = false;  // the game waits for any key: on a touch screen, a tap
  var noSound = false;
  var voiceProblem = '';  // the link's language has no voice here

  function say(message, loading) {
    status.innerHTML = message;
    status.className = loading ? 'loading' : '';
    status.hidden = false;
  }

  function failed(message) {
    phase = 'failed';
    say(message);
    layout();
  }

  // --- Layout ---------------------------------------------------------------

  // The largest 4:3 box in the area, on whole pixels (a box at a half pixel would be
  // resampled by the page and blur); centred across, and down unless it goes on top.
  function place(area, onTop) {
    var aw = Math.floor(area.w), ah = Math.floor(area.h);
    var w = aw, h = Math.floor(w * 3 / 4);
    if (h > ah) {
      h = ah;
      w = Math.floor(h * 4 / 3);
    }
    w -= (aw - w) % 2;
    h -= (ah - h) % 2;
    return {x: area.x + (aw - w) / 2, y: onTop ? area.y : area.y + (ah - h) / 2,
            w: Math.max(1, w), h: Math.max(1, h)};
  }

  // The keys in rows of `columns`: the letters first, then the other keys in order,
  // each on its cells, in the cells the last letter row leaves and rows of their own.
  // A row's spare cells widen its keys, from the last (ERASE and DROP are used most).
  // `spans` holds the cells of each key after the letters.
  function grid(columns) {
    var rows = Math.ceil(LETTERS / columns);
    var free = rows * columns - LETTERS;  // the cells left in the last row
    var spans = [], row = [];
    function share() {
      for (var i = row.length - 1; free > 0; i = i > 0 ? i - 1 : row.length - 1) {
        ++spans[row[i]];
        --free;
      }
      row = [];
    }
    KEYS.slice(LETTERS).forEach(function (k) {
      var cells = Math.min(k.cells, columns);
      if (cells > free) {
        share();
        ++rows;
        free = columns;
      }
      row.push(spans.length);
      spans.push(cells);
      free -= cells;
    });
    share();
    return {columns: columns, rows: rows, spans: spans};
  }

  function span(n, size) {
    return n * size + (n - 1) * GAP;
  }

  // Without letter keys: the picture as large as the page allows, the page's buttons
  // in a column beside it when the page is wide enough, else in a bar below it, for
  // which a 4:3 page (a 640 x 480 frame) gives up a strip of the picture.
  function plainLayout(W, H, withBar) {
    var full = place({x: 0, y: 0, w: W, h: H}, false);
    if (!withBar) return {picture: full};
    var side = W - full.w;
    if (side >= SIDE_MIN) {
      if (side < 2 * SIDE_MIN) full.x = 0;
      var x = full.x + full.w;
      return {picture: full, bar: {x: x, y: 0, w: W - x, h: H}};
    }
    var barH = Math.max(32, Math.min(BAR_ROW, Math.round(H * 0.07)));
    var picture = H - full.h >= barH ? full : place({x: 0, y: 0, w: W, h: H - barH}, true);
    picture.y = 0;
    return {picture: picture, bar: {x: 0, y: picture.h, w: W, h: H - picture.h}};
  }

  // One way of putting the keys below or beside the picture, with keys of at least
  // `least` px; the page's buttons go in what the picture leaves beside (or below)
  // it, or as a row above the keys. Null when the keys do not fit.
  function keysLayout(W, H, below, g, least, barInside) {
    var row = barInside ? BAR_ROW : 0;
    var picture, board, barBox = null;
    if (below) {
      if ((W - 2 * PAD - (g.columns - 1) * GAP) / g.columns < least) return null;
      picture = place({x: 0, y: 0, w: W, h: H - 2 * PAD - row - span(g.rows, least)}, true);
      if (!barInside) {
        if (W - picture.w < SIDE_MIN) return null;
        picture.x = 0;
        barBox = {x: picture.w, y: 0, w: W - picture.w, h: picture.h};
      }
      board = {x: 0, y: picture.h, w: W, h: H - picture.h};
    } else {
      if ((H - 2 * PAD - row - (g.rows - 1) * GAP) / g.rows < least) return null;
      picture = place({x: 0, y: 0, w: W - 2 * PAD - span(g.columns, least), h: H}, false);
      picture.x = 0;
      if (!barInside) {
        if (H - picture.h < BAR_ROW || picture.w < 2 * SIDE_MIN) return null;
        picture.y = 0;
        barBox = {x: 0, y: picture.h, w: picture.w, h: H - picture.h};
      }
      board = {x: picture.w, y: 0, w: W - picture.w, h: H};
    }
    if (barInside) {
      if (board.w < ROW_MIN) return null;
      barBox = {x: board.x, y: board.y, w: board.w, h: BAR_ROW};
    }
    // The keys take all the board: as wide and tall as it allows, up to KEY_MAX.
    var keyW = Math.min(KEY_MAX, Math.floor((board.w - 2 * PAD - (g.columns - 1) * GAP) / g.columns));
    var keyH = Math.min(KEY_MAX,
                        Math.floor((board.h - 2 * PAD - row - (g.rows - 1) * GAP) / g.rows));
    if (picture.w < 2 || keyW < least || keyH < least) return null;
    return {picture: picture, board: board, bar: barBox, grid: g,
            key: {w: keyW, h: keyH}, top: row};
  }

  // With letter keys: the largest picture that leaves keys of a size that suits the
  // screen (48 px on a phone, up to 64 px on a tablet); of equal pictures, the one
  // with the largest keys. Keys that would leave the picture less than half the
  // page's 4:3 are left out: the game's own letter strip takes taps too.
  function touchLayout(W, H, withBar) {
    var least = Math.max(KEY_MIN, Math.ceil(Math.min(64, Math.min(W, H) * 0.075)));
    var best = null;
    for (var columns = 2; columns <= 14; ++columns) {
      [true, false].forEach(function (below) {
        [false, true].forEach(function (barInside) {
          if (!withBar && !barInside) return;
          var l = keysLayout(W, H, below, grid(columns), least, barInside && withBar);
          if (!l) return;
          if (!withBar) l.bar = null;
          var size = Math.min(l.key.w, l.key.h);
          if (!best || l.picture.w > best.picture.w ||
              (l.picture.w === best.picture.w && size > Math.min(best.key.w, best.key.h))) {
            best = l;
          }
        });
      });
    }
    if (best && best.picture.w * 2 >= Math.min(W, H * 4 / 3)) return best;
    return plainLayout(W, H, withBar);
  }

  function put(element, box) {
    element.style.left = box.x + 'px';
    element.style.top = box.y + 'px';
    element.style.width = box.w + 'px';
    element.style.height = box.h + 'px';
  }

  // Key labels as large as the key allows; a word's label fits its width (a capital
  // of the keys' bold face is at most 0.76 em wide).
  function sizeKeys(l) {
    var g = l.grid, w = l.key.w, h = l.key.h;
    keys.style.paddingTop = (PAD + l.top) + 'px';
    keys.style.gridTemplateColumns = 'repeat(' + g.columns + ', ' + w + 'px)';
    keys.style.gridTemplateRows = 'repeat(' + g.rows + ', ' + h + 'px)';
    var letter = Math.floor(Math.min(h * 0.6, w * 0.7, 48));
    Array.prototype.forEach.call(keys.children, function (button, i) {
      if (i < LETTERS) {
        button.style.fontSize = letter + 'px';
        return;
      }
      var cells = g.spans[i - LETTERS];
      button.style.gridColumn = 'span ' + cells;
      button.style.fontSize = Math.floor(Math.min(
        h * 0.45, (span(cells, w) - 10) / (0.76 * button.textContent.length), 28)) + 'px';
    });
  }

  // The page's buttons in their bar: the largest text, up to 16 px, with which every
  // label fits its button whole and every button the bar; a column too short for its
  // buttons lets them wrap into rows. Where they do not fit even so, the bar gives
  // up the buttons it holds only where there is room, in this order: Results (the
  // words panel has it too) and Say the word (the play screen has its own F3 key).
  // Each of them shows when its `wanted` is true and there is room.
  var barShape = 'row';
  var roomy = ['results', 'say'].map(function (id) { return document.getElementById(id); });

  function barFits() {
    var buttons = Array.prototype.filter.call(bar.querySelectorAll('button'), function (b) {
      return !b.hidden;
    });
    var inner = bar.clientHeight - 12;
    buttons.forEach(function (b) { b.style.minHeight = Math.min(44, inner) + 'px'; });
    var shapes = barShape === 'column' ? ['column', ''] : [barShape];
    for (var i = 0; i < shapes.length; ++i) {
      bar.className = shapes[i];
      for (var size = 16; size > 9; --size) {
        bar.style.fontSize = size + 'px';
        var fits = bar.scrollWidth <= bar.clientWidth && bar.scrollHeight <= bar.clientHeight &&
          buttons.every(function (b) {
            return b.scrollWidth <= b.clientWidth && b.scrollHeight <= b.clientHeight;
          });
        if (fits) return true;
      }
    }
    return false;
  }

  function fitBar() {
    if (bar.hidden) return;
    roomy.forEach(function (b) { b.hidden = !b.wanted; });
    for (var i = 0; !barFits() && i < roomy.length; ++i) {
      if (roomy[i].hidden) continue;
      roomy[i].hidden = true;
    }
  }

  function layout() {
    var W = stage.clientWidth, H = stage.clientHeight;
    var playing = phase === 'running' || phase === 'loading';
    // In full screen only the game shows; the page's buttons are back after it.
    var withBar = phase !== 'failed' && !document.fullscreenElement;
    var l = keyboardShown && playing ? touchLayout(W, H, withBar) : plainLayout(W, H, withBar);
    screen.hidden = phase === 'failed';
    put(screen, l.picture);
    keys.hidden = !l.board;
    if (l.board) {
      put(keys, l.board);
      sizeKeys(l);
    }
    bar.hidden = !l.bar;
    if (l.bar) {
      put(bar, l.bar);
      barShape = l.bar.h > l.bar.w ? 'column' : 'row';
      showNote();
      fitBar();
    }
    if (window.cloudspell && window.cloudspell.redraw) window.cloudspell.redraw();
  }

  function showKeyboard(shown) {
    if (shown === keyboardShown) return;
    keyboardShown = shown;
    layout();
  }

  // What the page says beside the picture: that a tap will do where the game asks
  // for a key ("CLICK THE MOUSE OR PRESS A KEY", "PRESS ANY KEY"), and that there is
  // no sound.
  function showNote() {
    var lines = [];
    if (tapToPlay && keyboardShown && phase === 'running') lines.push('Tap to play');
    if (noSound) lines.push('No sound in this browser');
    if (voiceProblem) lines.push(voiceProblem);
    note.textContent = lines.join(' \u00b7 ');
    note.hidden = !lines.length;
  }

  KEYS.forEach(function (k) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = k.label;
    button.className = k.look;
    // A keyboard has its own keys: Tab passes these by.
    button.tabIndex = -1;
    // The same key word as the physical key: the machine's keyboard handler reads it.
    button.addEventListener('click', function () {
      window.dispatchEvent(new KeyboardEvent('keydown', {code: k.code, key: k.key}));
    });
    keys.appendChild(button);
    k.button = button;
  });
  // A tapped key does not take the focus: the keyboard's keys stay the game's.
  keys.addEventListener('mousedown', function (e) { e.preventDefault(); });

  // --- Input ----------------------------------------------------------------

  var touchLast = false;
  ['pointerdown', 'pointermove'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      touchLast = e.pointerType === 'touch';
      if (type === 'pointerdown' && touchLast) showKeyboard(true);
    }, true);
  });

  // Runs before the machine's own key handler. While the game runs, the keyboard is
  // the game's, but for the page's buttons as a keyboard user reaches them: Tab moves
  // between them, and Enter or Space presses the one that came with the focus ring
  // (the browser shows it where the keyboard brought the focus; it would show it on
  // any button once a key is pressed there, so it is read as the focus comes). Any
  // other key, or any key on a button a click or tap left the focus on, takes the
  // focus back to the game and is played.
  var ringed = null;
  bar.addEventListener('focusin', function (e) {
    ringed = e.target.matches(':focus-visible') ? e.target : null;
  });
  window.addEventListener('keydown', function (e) {
    if (!e.isTrusted) return;
    var open = shownDialog();
    if (open) {
      open.key(e);
      e.stopImmediatePropagation();
      return;
    }
    showKeyboard(false);
    if (phase !== 'running') return;
    var focused = document.activeElement;
    var onButton = focused && focused !== document.body && bar.contains(focused);
    var presses = e.key === 'Enter' || e.key === ' ';
    if (e.key === 'Tab' || (onButton && presses && focused === ringed)) {
      e.stopImmediatePropagation();
      return;
    }
    if (onButton) {
      focused.blur();
      if (presses) e.preventDefault();
    }
  }, true);

  // Full screen only where the browser allows it: a frame needs allow="fullscreen".
  fullscreen.hidden = !document.fullscreenEnabled;
  fullscreen.addEventListener('click', function () {
    fullscreen.blur();
    stage.requestFullscreen().catch(function () {});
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
  var shade = document.getElementById('words-shade');
  var panel = document.getElementById('words-panel');
  var wordsText = document.getElementById('words-text');
  var wordsMessage = document.getElementById('words-message');
  var wordsInUse = document.getElementById('words-in-use');
  var game = null;  // the running game, once it can take a list
  var list = {from: 'game', text: ''};  // from 'game', 'saved' (this browser) or 'link'
  var saved = '';  // the list kept in this browser
  var storage = null;
  try {
    storage = window.localStorage;
    saved = (storage && storage.getItem(STORE)) || '';
  } catch (e) {
    storage = null;  // storage turned off: the list lasts for this visit
  }

  function save(text) {
    saved = text;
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

  function inUse() {
    if (list.from === 'game') return 'the game\'s words';
    var whose = list.from === 'link' ? 'the link\'s words' : 'your words';
    return whose + ' (' + countWords(list.text) + ')';
  }

  function showInUse() {
    wordsButton.textContent = 'Words: ' + inUse();
    wordsInUse.textContent = 'Playing ' + inUse() + '.';
    fitBar();
  }

  // Hands a list to the running game; returns the list's problems, '' when the
  // game took it. Without a running game the next one takes it as it starts. A
  // link's problems are named by the word's place in the link, which has no lines.
  function give(text, fromLink) {
    if (!game) return '';
    var size = game.lengthBytesUTF8(text) + 1;
    game.stringToUTF8(text, game._cs_words_text(size), size);
    return game.UTF8ToString(game._cs_use_words(fromLink ? 1 : 0));
  }

  // The page's panels are modal: the rest of the page is out of reach until one
  // closes (the game gets no keys meanwhile), Tab goes round its controls, Escape
  // closes it, and the focus goes back where it was. What was typed stays in it.
  var dialogs = [];
  function Dialog(shadeElement, panelElement, first) {
    this.shade = shadeElement;
    this.panel = panelElement;
    this.first = first;
    this.opener = null;
    // A click beside the panel changes nothing: it neither closes it nor takes the focus.
    shadeElement.addEventListener('mousedown', function (e) {
      if (e.target === shadeElement) e.preventDefault();
    });
    dialogs.push(this);
  }
  Dialog.prototype.open = function (focus) {
    if (!this.shade.hidden) return;
    this.opener = document.activeElement;
    stage.inert = bar.inert = true;
    this.shade.hidden = false;
    (focus || this.first).focus();
  };
  Dialog.prototype.close = function () {
    this.shade.hidden = true;
    stage.inert = bar.inert = false;
    var opener = this.opener;
    if (opener && opener !== document.body && !opener.hidden && !opener.disabled) opener.focus();
    this.opener = null;
  };
  // The controls Tab goes round: those shown and not resting.
  Dialog.prototype.stops = function () {
    return Array.prototype.filter.call(
      this.panel.querySelectorAll('textarea, input, button, [tabindex="0"]'), function (c) {
        return !c.disabled && c.getClientRects().length > 0;
      });
  };
  Dialog.prototype.key = function (e) {
    if (e.key === 'Escape') {
      e.preventDefault();
      this.close();
      return;
    }
    if (e.key !== 'Tab') return;
    var stops = this.stops();
    var at = stops.indexOf(document.activeElement);
    var next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) :
      (at < 0 || at === stops.length - 1 ? 0 : at + 1);
    e.preventDefault();
    stops[next].focus();
  };
  function shownDialog() {
    for (var i = 0; i < dialogs.length; i++) {
      if (!dialogs[i].shade.hidden) return dialogs[i];
    }
    return null;
  }

  var wordsDialog = new Dialog(shade, panel, wordsText);
  function openPanel(message, focus) {
    if (message !== undefined) wordsMessage.textContent = message;
    wordsDialog.open(focus);
  }
  function closePanel() {
    wordsDialog.close();
  }

  wordsButton.addEventListener('click', function () { openPanel(); });
  document.getElementById('words-close').addEventListener('click', closePanel);
  document.getElementById('words-play').addEventListener('click', function () {
    var text = wordsText.value;
    var problems = give(text);
    if (problems) {
      wordsMessage.textContent = 'The game keeps ' + inUse() + '.\n' + problems;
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

  // The list this visit starts with: a link's, else the one kept in this browser. A
  // link without words changes nothing; a link too long to read is shown as the
  // saved list's fallback.
  var fromLink = new URLSearchParams(location.search).get('words');
  if (fromLink && !fromLink.replace(/[,\s]/g, '')) fromLink = '';  // commas and blanks only
  var linkProblem = '';
  if (saved) list = {from: 'saved', text: saved};
  if (fromLink && fromLink.length > LINK_LIMIT) {
    linkProblem = 'The link\'s list is longer than ' + LINK_LIMIT + ' characters, so the ' +
      'game plays ' + inUse() + '.';
  } else if (fromLink) {
    list = {from: 'link', text: fromLink.split(',').join('\n')};
  }
  wordsText.value = list.text;
  showInUse();

  // A new game takes the list in use before its first round. A list it refuses is
  // shown in the panel, as text, to be mended; a link's falls back to the list kept
  // in this browser, any other to the game's own words.
  function takeList() {
    if (!list.text) return;  // a new game starts with its own words
    var problems = give(list.text, list.from === 'link');
    if (!problems) return;
    var refused = list;
    list = refused.from === 'link' && saved && !give(saved) ? {from: 'saved', text: saved} :
      {from: 'game', text: ''};
    showInUse();
    wordsText.value = refused.text;
    openPanel((refused.from === 'link' ? 'The link\'s' : 'Your') +
              ' list has problems, so the game plays ' + inUse() + '.\n' + problems);
  }

  // --- Speech ---------------------------------------------------------------

  // The game says the round's word and the name of each letter loaded; the page
  // speaks with the device's own voices (a screen reader hears the game's own
  // announcements of the same, in the live region, speech on or off). No speech in the browser, or no voice, is silence and no
  // error. The Speech button is kept in this browser; a link's ?speech=off turns
  // speech off for the visit, its ?voice=LANG says a list's words in that language.
  // The button and the game's F2 are one switch: the game is told of the button,
  // and the button of F2.
  var SPEECH_STORE = 'cloudspell.speech';
  var speechButton = document.getElementById('speech');
  var live = document.getElementById('live');
  var params = new URLSearchParams(location.search);
  var voices = window.speechSynthesis || null;
  var speechOn = params.get('speech') !== 'off';
  try {
    if (storage && storage.getItem(SPEECH_STORE) === 'off') speechOn = false;
  } catch (e) {
    // no storage: speech is on
  }
  // A language (nl) or a language and region (en-GB, or nl_NL as some systems write it).
  function languageTag(text) {
    return text.toLowerCase().replace(/_/g, '-');
  }
  var wantedLanguage = languageTag(params.get('voice') || 'en').slice(0, 12);

  // The device's voice for LANG: the first whose tag is exactly LANG (en-GB for
  // en-GB), else the first of LANG's language (en-US for en, or for en-AU).
  function voiceFor(language) {
    var all = [];
    try {
      all = voices ? voices.getVoices() : [];
    } catch (e) {
      all = [];
    }
    var base = language.split('-')[0];
    var sameLanguage = null;
    for (var i = 0; i < all.length; i++) {
      var tag = languageTag(all[i].lang);
      if (tag === language) return all[i];
      if (!sameLanguage && tag.split('-')[0] === base) sameLanguage = all[i];
    }
    return sameLanguage;
  }

  // Once the device has named its voices: a language it has none for is said on
  // the panel, and the words are said in English.
  function checkLanguage() {
    if (wantedLanguage === 'en' || !voices || !voices.getVoices().length) return;
    if (voiceFor(wantedLanguage)) return;
    voiceProblem = 'No voice for the language \u201c' + wantedLanguage + '\u201d here: ' +
      'words are said in English';
    wantedLanguage = 'en';
    showNote();
    fitBar();
  }
  if (voices) {
    checkLanguage();
    if (voices.addEventListener) voices.addEventListener('voiceschanged', checkLanguage);
  }

  function showSpeech() {
    speechButton.textContent = speechOn ? 'Speech on' : 'Speech off';
    speechButton.setAttribute('aria-pressed', speechOn ? 'true' : 'false');
  }
  showSpeech();
  function switchSpeech(on) {
    speechOn = on;
    if (!speechOn) stopSaying();
    showSpeech();
    try {
      if (speechOn) storage.removeItem(SPEECH_STORE); else storage.setItem(SPEECH_STORE, 'off');
    } catch (e) {
      // no storage: the choice lasts for this visit
    }
  }
  speechButton.addEventListener('click', function () {
    switchSpeech(!speechOn);
    if (game) game._cs_use_speech(speechOn ? 1 : 0);
  });

  function sayText(text) {
    if (!speechOn || !voices || typeof SpeechSynthesisUtterance === 'undefined') return;
    try {
      stopSaying();
      // A letter alone may be read as a word (English "A" as "uh"); written as an
      // initial, "A.", it is read as its name.
      var utterance = new SpeechSynthesisUtterance(/^[A-Za-z]$/.test(text) ? text + '.' : text);
      var voice = voiceFor(wantedLanguage);
      utterance.lang = voice ? voice.lang : wantedLanguage;
      if (voice) utterance.voice = voice;
      voices.speak(utterance);
    } catch (e) {
      // a browser that cannot speak stays silent
    }
  }

  // Only what is being said or waits is cancelled: a cancel with nothing to cancel
  // has been seen to silence the page's own audio output (headless Chromium).
  function stopSaying() {
    try {
      if (voices && (voices.speaking || voices.pending)) voices.cancel();
    } catch (e) {
      // nothing was being said
    }
  }

  // --- Say first, the player's name ---------------------------------------

  // Both are chosen in the words panel and kept in this browser, or carried by a
  // link for this visit (?say=first, ?player=NAME); the game takes them now and for
  // every game after. Say-first needs speech: with speech off the game says nothing.
  var SAY_FIRST_STORE = 'cloudspell.sayFirst';
  var PLAYER_STORE = 'cloudspell.player';
  var sayFirstBox = document.getElementById('say-first');
  var playerField = document.getElementById('player');
  var playerMessage = document.getElementById('player-message');
  function stored(name) {
    try {
      return (storage && storage.getItem(name)) || '';
    } catch (e) {
      return '';  // no storage: nothing was kept
    }
  }
  function keep(name, value) {
    try {
      if (value) storage.setItem(name, value); else storage.removeItem(name);
    } catch (e) {
      // no storage: the choice lasts for this visit
    }
  }
  sayFirstBox.checked = params.get('say') === 'first' || stored(SAY_FIRST_STORE) === 'on';
  sayFirstBox.addEventListener('change', function () {
    keep(SAY_FIRST_STORE, sayFirstBox.checked ? 'on' : '');
    if (game) game._cs_use_say_first(sayFirstBox.checked ? 1 : 0);
    showSay();
  });

  // The name the records carry: the link's, else the one kept in this browser.
  var player = params.has('player') ? params.get('player') : stored(PLAYER_STORE);
  var playerFromLink = params.has('player');
  playerField.value = player;

  function named(name) {
    return name ? 'Rounds are recorded for \u201c' + name + '\u201d.' :
      'Rounds are recorded with no name.';
  }

  // Text in the game's memory, as UTF-8 with its terminating zero; freed with _free.
  function inGame(module, text) {
    var size = module.lengthBytesUTF8(text) + 1;
    var address = module._malloc(size);
    module.stringToUTF8(text, address, size);
    return address;
  }

  // Hands a name to the game; returns what is wrong with it, '' when the game took it.
  function givePlayer(name) {
    var text = inGame(game, name);
    try {
      return game.UTF8ToString(game._cs_use_player(text));
    } finally {
      game._free(text);
    }
  }

  function usePlayer() {
    var name = playerField.value.trim();
    var problem = game ? givePlayer(name) : '';
    if (problem) {
      playerMessage.textContent = 'The name is not taken: ' + problem + '. ' +
        named(player).replace('are', 'are still');
      return;
    }
    player = name;
    playerFromLink = false;
    keep(PLAYER_STORE, name);
    playerMessage.textContent = named(name);
  }
  // The button or Enter in the field (the page's key handler leaves the field's own
  // Enter to it: it sends the form).
  document.getElementById('player-form').addEventListener('submit', function (e) {
    e.preventDefault();
    usePlayer();
  });

  // A new game takes the name in use; one it refuses (a link's, say) is shown beside
  // the field to be mended, and the rounds carry no name meanwhile.
  function takePlayer() {
    var problem = player ? givePlayer(player) : '';
    if (!problem) return;
    playerMessage.textContent = (playerFromLink ? 'The link\'s name' : 'The name') +
      ' is not taken: ' + problem + '. ' + named('');
    player = '';
    openPanel(undefined, playerField);
  }

  // --- Say the word ----------------------------------------------------------

  // The button is the game's F3: the word said again in play and on the win and
  // loss screens. Like the play screen's own F3 key it shows only while words are
  // said first (without, F3 in play says nothing: the word is the puzzle), so that
  // the page is as it was with the choice off. It rests on the title, where F3 would
  // be any key and start the game, and on the quit panel, which takes only Y or N.
  var sayButton = document.getElementById('say');
  var beforePlay = true;  // the game has not left its title yet
  var answering = false;  // the quit panel asks
  function showSay() {
    sayButton.disabled = !game || beforePlay || answering;
    if (sayButton.wanted === sayFirstBox.checked) return;
    sayButton.wanted = sayFirstBox.checked;
    fitBar();
  }
  sayButton.addEventListener('click', function () {
    window.dispatchEvent(new KeyboardEvent('keydown', {code: 'F3', key: 'F3'}));
  });
  showSay();

  // --- Results ---------------------------------------------------------------

  // Each round's record is kept in this browser (records.js); the Results panel
  // shows the game's summary of them, downloads them as CSV and clears them.
  var keeper = new window.CloudSpellRecords.Keeper();
  var summing = null;  // the latest game, which sums the records even after a quit
  var resultsButton = document.getElementById('results');
  var resultsShade = document.getElementById('results-shade');
  var resultsProblem = document.getElementById('results-problem');
  var resultsSummary = document.getElementById('results-summary');
  var resultsAsk = document.getElementById('results-ask');
  var resultsDownload = document.getElementById('results-download');
  var resultsClear = document.getElementById('results-clear');
  var resultsClose = document.getElementById('results-close');
  var resultsDialog = new Dialog(resultsShade, document.getElementById('results-panel'),
                                 resultsClose);
  var keptRows = [];
  resultsButton.wanted = true;

  function summary(rows) {
    var csv = [recordHeader()].concat(rows).join('\n');
    var text = inGame(summing, csv);
    try {
      return JSON.parse(summing.UTF8ToString(summing._cs_results_json(text)));
    } finally {
      summing._free(text);
    }
  }
  function recordHeader() {
    return summing.UTF8ToString(summing._cs_record_header());
  }

  // Reads the records again and shows them; the panel's buttons follow.
  function showResults() {
    return keeper.rows().then(function (rows) {
      keptRows = rows;
      resultsAsk.hidden = true;
      resultsDownload.disabled = resultsClear.disabled = !rows.length;
      resultsProblem.textContent = keeper.problem;
      if (!summing) {
        resultsSummary.textContent = 'The results show once the game has started.';
        return;
      }
      window.CloudSpellRecords.show(resultsSummary, summary(rows));
      // A table wider than the panel scrolls, by keyboard too; measured all at once,
      // so that the page is laid out once however many tables there are.
      Array.prototype.filter.call(resultsSummary.querySelectorAll('.table'), function (t) {
        return t.scrollWidth > t.clientWidth;
      }).forEach(function (t) { t.tabIndex = 0; });
    });
  }

  function openResults() {
    resultsDialog.open();
    showResults();
  }
  resultsButton.addEventListener('click', openResults);
  // From the words panel too, where the bar has no room for the button.
  document.getElementById('words-results').addEventListener('click', function () {
    closePanel();
    openResults();
  });
  resultsClose.addEventListener('click', function () { resultsDialog.close(); });
  resultsDownload.addEventListener('click', function () {
    window.CloudSpellRecords.download(recordHeader(), keptRows);
  });
  // Clearing asks first, in the panel: nothing is deleted without a second press.
  resultsClear.addEventListener('click', function () {
    document.getElementById('results-question').textContent = 'Delete all ' +
      keptRows.length + (keptRows.length === 1 ? ' round' : ' rounds') +
      ' kept in this browser? This cannot be undone.';
    resultsAsk.hidden = false;
    document.getElementById('results-keep').focus();
  });
  document.getElementById('results-keep').addEventListener('click', function () {
    resultsAsk.hidden = true;
    resultsClear.focus();
  });
  document.getElementById('results-delete').addEventListener('click', function () {
    keeper.clear().then(showResults).then(function () { resultsClose.focus(); });
  });

  // --- The game -------------------------------------------------------------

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
    phase = 'running';
    beforePlay = true;
    answering = false;
    again.hidden = true;
    layout();
    var module = {
      touchInput: function () { return touchLast; },
      onSay: sayText,
      // The round's events, for a screen reader.
      // The same line twice is news twice (a refused key, say): a screen reader
      // reads the region again only when its text changes.
      onAnnounce: function (text) {
        live.textContent = live.textContent === text ? text + '\u00a0' : text;
      },
      onStopSaying: stopSaying,
      onSpeechSwitched: switchSpeech,
      onRecord: function (row) { keeper.keep(row); },
      onRuntimeInitialized: function () {
        game = summing = module;
        game._cs_use_speech(speechOn ? 1 : 0);
        game._cs_use_say_first(sayFirstBox.checked ? 1 : 0);
        takeList();
        takePlayer();
        showSay();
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
        status.hidden = true;
        noSound = !(window.AudioContext || window.webkitAudioContext);
        showNote();
        fitBar();
      },
      onWaitingForAnyKey: function (waiting) {
        // The game's first wait for any key is its title's.
        if (!waiting) beforePlay = false;
        showSay();
        tapToPlay = waiting;
        showNote();
        fitBar();
      },
      // The quit panel takes only Y or N: DROP (Enter) would answer yes, and ESC, F1
      // and ERASE do nothing there, so the page's word keys rest while it asks.
      onWaitingForAnswer: function (waiting) {
        KEYS.forEach(function (k) {
          if (k.look.indexOf('word') === 0) k.button.disabled = waiting;
        });
        answering = waiting;
        showSay();
      },
      // The last screen stays; the way back into the game is one button away, and
      // the letter keys go with the game. Full screen ends with it: it holds only the
      // picture, and the button is beside it.
      onStopped: function () {
        game = null;
        showSay();
        phase = 'stopped';
        tapToPlay = false;
        again.hidden = false;
        if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
        layout();
        again.focus();
      },
    };
    window.CloudSpell(module);
  }

  again.addEventListener('click', start);

  function load() {
    if (location.protocol === 'file:') return failed(MESSAGES.file);
    if (typeof WebAssembly !== 'object') return failed(MESSAGES.nowasm);
    compile().catch(function () {});  // the fetch goes on while the script loads
    var script = document.createElement('script');
    script.src = GAME + '.js';
    script.onload = start;
    script.onerror = function () { failed(MESSAGES.script); };
    document.body.appendChild(script);
    if ('serviceWorker' in navigator && document.querySelector('link[rel=manifest]')) {
      navigator.serviceWorker.register('sw.js').catch(function () {});
    }
  }

  keyboardShown = window.matchMedia('(pointer: coarse)').matches;
  layout();
  load();
  if (linkProblem) openPanel(linkProblem);
})();
