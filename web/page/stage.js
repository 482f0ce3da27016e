// SPDX-License-Identifier: MIT
// Puts the picture, the letter keys and the page's buttons where layout.js says, sizes
// the keys' labels and the bar's buttons, and shows the note beside the picture.
import {LETTERS, PAD, span, plainLayout, touchLayout} from './layout.js';

var stage = document.getElementById('stage');
var screen = document.getElementById('screen');
var keys = document.getElementById('keys');
var bar = document.getElementById('bar');
var note = document.getElementById('note');

// What the page is showing: 'loading', 'running', 'stopped' (after a quit) or
// 'failed' (the game could not start: only the message is left).
var phase = 'loading';
var keyboardShown = false;
// What the note says: the game waits for any key (on a touch screen, a tap), the
// browser has no sound, the link's language has no voice here.
var notes = {tapToPlay: false, noSound: false, voiceProblem: '', panelsProblem: ''};

export function currentPhase() {
  return phase;
}

export function setPhase(value) {
  phase = value;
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
var barHeight = 0;  // as placed: known without measuring the page
var roomy = ['results', 'say'].map(function (id) { return document.getElementById(id); });

function barFits() {
  var buttons = Array.prototype.filter.call(bar.querySelectorAll('button'), function (b) {
    return !b.hidden;
  });
  var inner = barHeight - 12;
  buttons.forEach(function (b) { b.style.minHeight = Math.min(44, inner) + 'px'; });
  function fitsAt(size) {
    bar.style.fontSize = size + 'px';
    return bar.scrollWidth <= bar.clientWidth && bar.scrollHeight <= bar.clientHeight &&
      buttons.every(function (b) {
        return b.scrollWidth <= b.clientWidth && b.scrollHeight <= b.clientHeight;
      });
  }
  var shapes = barShape === 'column' ? ['column', ''] : [barShape];
  for (var i = 0; i < shapes.length; ++i) {
    bar.className = shapes[i];
    // Each size tried lays the bar out again, slow on a phone: the sizes from 10 to
    // 16 px are halved, as smaller text never fits worse (3 tries instead of 7).
    var low = 10, high = 16, best = 0;
    while (low <= high) {
      var size = (low + high) >> 1;
      if (fitsAt(size)) {
        best = size;
        low = size + 1;
      } else {
        high = size - 1;
      }
    }
    if (best) {
      bar.style.fontSize = best + 'px';
      return true;
    }
  }
  return false;
}

export function fitBar() {
  if (bar.hidden) return;
  roomy.forEach(function (b) { b.hidden = !b.wanted; });
  for (var i = 0; !barFits() && i < roomy.length; ++i) {
    if (roomy[i].hidden) continue;
    roomy[i].hidden = true;
  }
}

// Puts everything in its place without measuring the page: the browser lays it out
// once, when it next draws, and fitBar, which measures, may follow in a task of its
// own (the page's set-up does that: on a phone's slow CPU the two together are long).
export function place() {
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
    barHeight = l.bar.h;
    showNote();
  }
  if (window.cloudspell && window.cloudspell.redraw) window.cloudspell.redraw();
}

export function layout() {
  place();
  fitBar();
}

// Shows or hides the letter keys, laid out anew when that changes the page.
export function showKeyboard(shown) {
  if (shown === keyboardShown) return;
  keyboardShown = shown;
  layout();
}

// Whether the letter keys show, for the set-up, which then places the page itself.
export function chooseKeyboard(shown) {
  keyboardShown = shown;
}

// What the page says beside the picture: that a tap will do where the game asks
// for a key ("CLICK THE MOUSE OR PRESS A KEY", "PRESS ANY KEY"), and that there is
// no sound.
function showNote() {
  var was = note.textContent;
  var lines = [];
  if (notes.tapToPlay && keyboardShown && phase === 'running') lines.push('Tap to play');
  if (notes.noSound) lines.push('No sound in this browser');
  if (notes.voiceProblem) lines.push(notes.voiceProblem);
  if (notes.panelsProblem) lines.push(notes.panelsProblem);
  note.textContent = lines.join(' \u00b7 ');
  note.hidden = !lines.length;
  return note.textContent !== was;
}

// Changes what the note says (any of tapToPlay, noSound, voiceProblem, panelsProblem)
// and fits the bar to it when its text changed (fitting measures the page, which is
// slow on a phone, and the game tells the page of each screen it waits on), in a task
// of its own: the game's run that told it is long enough.
var fitting = null;
export function tell(changes) {
  Object.keys(changes).forEach(function (name) { notes[name] = changes[name]; });
  if (!showNote() || fitting !== null) return;
  fitting = setTimeout(function () {
    fitting = null;
    fitBar();
  }, 0);
}
