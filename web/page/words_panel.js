// SPDX-License-Identifier: MIT
// A parent's or teacher's own words: typed in the panel and kept in this browser,
// or carried by a link (index.html?words=cat,dog,ship) for this visit only. The
// game reads the list itself and names what is wrong with it.
import {Dialog} from './dialog.js';
import {LINK_LIMIT} from './link.js';
import {runningGame} from './running_game.js';
import {fitBar} from './stage.js';
import {stored, keep} from './storage.js';

var STORE = 'cloudspell.words';
var wordsButton = document.getElementById('words');
var wordsText = document.getElementById('words-text');
var wordsMessage = document.getElementById('words-message');
var wordsInUse = document.getElementById('words-in-use');
var wordsDialog = new Dialog(document.getElementById('words-shade'),
                             document.getElementById('words-panel'), wordsText);
var list = {from: 'game', text: ''};  // from 'game', 'saved' (this browser) or 'link'
var saved = '';  // the list kept in this browser

function save(text) {
  saved = text;
  keep(STORE, text);
}

// The words of a list, each counted once whatever its case; comment lines are none.
export function countWords(text) {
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
  var game = runningGame();
  if (!game) return '';
  var size = game.lengthBytesUTF8(text) + 1;
  game.stringToUTF8(text, game._cs_words_text(size), size);
  return game.UTF8ToString(game._cs_use_words(fromLink ? 1 : 0));
}

// Opens the panel, saying `message` when there is one, with the focus on `focus`
// (else the list).
export function openPanel(message, focus) {
  if (message !== undefined) wordsMessage.textContent = message;
  wordsDialog.open(focus);
}

export function closePanel() {
  wordsDialog.close();
}

// Sets up the panel (its button on the page is main.js's) with the list this visit
// starts with: the link's (`link` as readLink gives it), else the one kept in this
// browser. A link without words changes nothing; a link too long to read is shown as
// the saved list's fallback. Returns what is wrong with the link's list, '' when
// nothing is.
export function setUpWordsPanel(link) {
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
    var game = runningGame();
    if (game) game._cs_use_game_words();
    list = {from: 'game', text: ''};
    save('');
    showInUse();
    wordsMessage.textContent = 'From the next round on, the game asks its own words.';
  });

  saved = stored(STORE);
  var problem = '';
  if (saved) list = {from: 'saved', text: saved};
  if (link.wordsTooLong) {
    problem = 'The link\'s list is longer than ' + LINK_LIMIT + ' characters, so the ' +
      'game plays ' + inUse() + '.';
  } else if (link.words) {
    list = {from: 'link', text: link.words};
  }
  wordsText.value = list.text;
  showInUse();
  return problem;
}

// A new game takes the list in use before its first round. A list it refuses is
// shown in the panel, as text, to be mended; a link's falls back to the list kept
// in this browser, any other to the game's own words.
export function takeList() {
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
