// SPDX-License-Identifier: MIT
// What the page keeps in this browser (the word list, the Speech button, say-first,
// the player's name). Where storage is turned off, nothing is kept and each choice
// lasts for the visit: nothing here throws.

var storage = null;
try {
  storage = window.localStorage;
} catch (e) {
  storage = null;
}

// The value kept under `name`, '' when none is.
export function stored(name) {
  try {
    return (storage && storage.getItem(name)) || '';
  } catch (e) {
    return '';  // no storage: nothing was kept
  }
}

// Keeps `value` under `name`; an empty value removes it.
export function keep(name, value) {
  try {
    if (value) storage.setItem(name, value); else storage.removeItem(name);
  } catch (e) {
    // no storage: the choice lasts for this visit
  }
}
