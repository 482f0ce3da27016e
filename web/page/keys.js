// SPDX-License-Identifier: MIT
// The page's input before the game's: the on-screen letter keys, which show on a
// touch screen once it is touched, and the keyboard as it reaches the page's own
// buttons and panels.
import {KEYS} from './layout.js';
import {shownDialog} from './dialog.js';
import {currentPhase, showKeyboard} from './stage.js';

var keys = document.getElementById('keys');
var bar = document.getElementById('bar');
var wordKeys = [];  // ESC, F1, ERASE and DROP
var touchLast = false;

// Whether the latest pointer was a finger (the machine asks, for its pointer).
export function touchWasLast() {
  return touchLast;
}

// The quit panel takes only Y or N: DROP (Enter) would answer yes, and ESC, F1
// and ERASE do nothing there, so the page's word keys rest while it asks.
export function restWordKeys(resting) {
  wordKeys.forEach(function (button) { button.disabled = resting; });
}

export function setUpKeys() {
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
    if (k.look.indexOf('word') === 0) wordKeys.push(button);
  });
  // A tapped key does not take the focus: the keyboard's keys stay the game's.
  keys.addEventListener('mousedown', function (e) { e.preventDefault(); });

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
    if (currentPhase() !== 'running') return;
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
}
