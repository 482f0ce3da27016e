// SPDX-License-Identifier: MIT
// The player's name the records carry: typed in the words panel and kept in this
// browser, or carried by a link for this visit (?player=NAME). The game checks it
// and names what is wrong; the page shows that beside the field.
import {runningGame, inGame} from './running_game.js';
import {openPanel} from './words_panel.js';
import {stored, keep} from './storage.js';

var PLAYER_STORE = 'cloudspell.player';
var playerField = document.getElementById('player');
var playerMessage = document.getElementById('player-message');
var player = '';
var playerFromLink = false;

function named(name) {
  return name ? 'Rounds are recorded for \u201c' + name + '\u201d.' :
    'Rounds are recorded with no name.';
}

// Hands a name to the game; returns what is wrong with it, '' when the game took it.
function givePlayer(name) {
  var game = runningGame();
  var text = inGame(game, name);
  try {
    return game.UTF8ToString(game._cs_use_player(text));
  } finally {
    game._free(text);
  }
}

function usePlayer() {
  var name = playerField.value.trim();
  var problem = runningGame() ? givePlayer(name) : '';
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

// `link` as readLink gives it: the name is the link's, else the one kept in this
// browser.
export function setUpPlayerName(link) {
  playerFromLink = link.player !== null;
  player = playerFromLink ? link.player : stored(PLAYER_STORE);
  playerField.value = player;
  // The button or Enter in the field (the page's key handler leaves the field's own
  // Enter to it: it sends the form).
  document.getElementById('player-form').addEventListener('submit', function (e) {
    e.preventDefault();
    usePlayer();
  });
}

// A new game takes the name in use; one it refuses (a link's, say) is shown beside
// the field to be mended, and the rounds carry no name meanwhile.
export function takePlayer() {
  var problem = player ? givePlayer(player) : '';
  if (!problem) return;
  playerMessage.textContent = (playerFromLink ? 'The link\'s name' : 'The name') +
    ' is not taken: ' + problem + '. ' + named('');
  player = '';
  openPanel(undefined, playerField);
}
