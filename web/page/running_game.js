// SPDX-License-Identifier: MIT
// The running game, once it can take the page's choices (null before it has started
// and after a quit), and how text reaches its memory.

var game = null;

export function runningGame() {
  return game;
}

export function setRunningGame(module) {
  game = module;
}

// Text in the game's memory, as UTF-8 with its terminating zero; freed with _free.
export function inGame(module, text) {
  var size = module.lengthBytesUTF8(text) + 1;
  var address = module._malloc(size);
  module.stringToUTF8(text, address, size);
  return address;
}
