// SPDX-License-Identifier: MIT
// Hearing the word first: chosen in the words panel and kept in this browser, or
// carried by a link for this visit (?say=first); the game takes it now and for
// every game after. Say-first needs speech: with speech off the game says nothing.
//
// The Say the word button is the game's F3: the word said again in play and on the
// win and loss screens. Like the play screen's own F3 key it shows only while words
// are said first (without, F3 in play says nothing: the word is the puzzle), so that
// the page is as it was with the choice off. It rests on the title, where F3 would
// be any key and start the game, and on the quit panel, which takes only Y or N.
import {runningGame} from './running_game.js';
import {fitBar} from './stage.js';
import {stored, keep} from './storage.js';

var SAY_FIRST_STORE = 'cloudspell.sayFirst';
var sayFirstBox = document.getElementById('say-first');
var sayButton = document.getElementById('say');
var beforePlay = true;  // the game has not left its title yet
var answering = false;  // the quit panel asks

export function sayFirstChosen() {
  return sayFirstBox.checked;
}

function showSay() {
  sayButton.disabled = !runningGame() || beforePlay || answering;
  if (sayButton.wanted === sayFirstBox.checked) return;
  sayButton.wanted = sayFirstBox.checked;
  fitBar();
}

// Where the game is: `beforePlay`, its title not left yet; `answering`, the quit
// panel asks (either left out stays as it was). Called with neither when a game
// starts taking choices or stops, which rests or frees the button too.
export function followGame(changes) {
  if (changes.beforePlay !== undefined) beforePlay = changes.beforePlay;
  if (changes.answering !== undefined) answering = changes.answering;
  showSay();
}

// `link` as readLink gives it: its ?say=first.
export function setUpSayFirst(link) {
  sayFirstBox.checked = link.sayFirst || stored(SAY_FIRST_STORE) === 'on';
  sayFirstBox.addEventListener('change', function () {
    keep(SAY_FIRST_STORE, sayFirstBox.checked ? 'on' : '');
    var game = runningGame();
    if (game) game._cs_use_say_first(sayFirstBox.checked ? 1 : 0);
    showSay();
  });
  sayButton.addEventListener('click', function () {
    window.dispatchEvent(new KeyboardEvent('keydown', {code: 'F3', key: 'F3'}));
  });
  showSay();
}
