// SPDX-License-Identifier: MIT
// The Results panel: each round's record is kept in this browser (records.js); the
// panel shows the game's summary of them, downloads them as CSV and clears them.
import {Dialog} from './dialog.js';
import {Keeper, show, download} from './records.js';
import {inGame} from './running_game.js';
import {closePanel} from './words_panel.js';

var keeper = new Keeper();
var summing = null;  // the latest game, which sums the records even after a quit
var resultsSummary = document.getElementById('results-summary');
var resultsAsk = document.getElementById('results-ask');
var resultsDownload = document.getElementById('results-download');
var resultsClear = document.getElementById('results-clear');
var resultsClose = document.getElementById('results-close');
var resultsDialog = new Dialog(document.getElementById('results-shade'),
                               document.getElementById('results-panel'), resultsClose);
var keptRows = [];

// Keeps a round's record (a CSV row, as the game gives it).
export function keepRecord(row) {
  keeper.keep(row);
}

// The game that sums the records from now on.
export function sumWith(module) {
  summing = module;
}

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
    document.getElementById('results-problem').textContent = keeper.problem;
    if (!summing) {
      resultsSummary.textContent = 'The results show once the game has started.';
      return;
    }
    show(resultsSummary, summary(rows));
    // A table wider than the panel scrolls, by keyboard too; measured all at once,
    // so that the page is laid out once however many tables there are.
    Array.prototype.filter.call(resultsSummary.querySelectorAll('.table'), function (t) {
      return t.scrollWidth > t.clientWidth;
    }).forEach(function (t) { t.tabIndex = 0; });
  });
}

// Opens the panel (its button on the page is main.js's).
export function openResults() {
  resultsDialog.open();
  showResults();
}

export function setUpResultsPanel() {
  // From the words panel too, where the bar has no room for the button.
  document.getElementById('words-results').addEventListener('click', function () {
    closePanel();
    openResults();
  });
  resultsClose.addEventListener('click', function () { resultsDialog.close(); });
  resultsDownload.addEventListener('click', function () {
    download(recordHeader(), keptRows);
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
}
