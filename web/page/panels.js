// SPDX-License-Identifier: MIT
// What the page needs only once the game runs: the words panel, the player's name,
// the Results panel and the records behind it. main.js imports this module without
// waiting for it, so that the first picture does not wait for its download; each
// use of it waits for it instead. The panels' look comes with them.
import look from './panels.css';

var style = document.createElement('style');
style.textContent = look;
document.head.appendChild(style);

export {setUpPlayerName, takePlayer} from './player_name.js';
export {setUpResultsPanel, openResults, keepRecord, sumWith} from './results_panel.js';
export {setUpWordsPanel, openPanel, takeList} from './words_panel.js';
