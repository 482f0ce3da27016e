// SPDX-License-Identifier: MIT
// The rounds' records in this browser, and the Results panel that shows them.
//
// The game hands the page one CSV row for each round won or lost (Module.onRecord);
// the rows are kept in this browser's IndexedDB (database "cloudspell", store
// "rounds", one row a record, the newest 100,000 kept): localStorage holds a few
// megabytes, and 100,000 rows are several. Nothing is sent anywhere. Where the
// browser keeps nothing (no IndexedDB, private browsing, storage full or refused),
// the rows of this visit are kept in memory, the panel says so, and the game plays
// on: nothing here throws into the game.
//
// The summary is the game's own (cs_results_json over the rows, the header first),
// so the page and the desktop's --results count alike; the page lays it out, every
// name and word as text.
var DATABASE = 'cloudspell';
var STORE = 'rounds';
var LIMIT = 100000;

// The browser's storage: keep(row), rows() and clear() answer promises that never
// reject; `problem` says why nothing lasts beyond this visit ('' while it does).
export function Keeper() {
  var self = this;
  this.problem = '';
  this.visit = [];  // rows kept in memory once storage failed
  this.db = new Promise(function (resolve) {
    var request;
    try {
      request = window.indexedDB.open(DATABASE, 1);
    } catch (e) {
      self.fail('this browser keeps no data for pages here');
      resolve(null);
      return;
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore(STORE, {autoIncrement: true});
    };
    request.onsuccess = function () { resolve(request.result); };
    request.onerror = function (e) {
      e.preventDefault();
      self.fail('this browser refused to keep data for this page');
      resolve(null);
    };
  });
}

Keeper.prototype.fail = function (why) {
  if (!this.problem) {
    this.problem = 'Results are not kept in this browser: ' + why + '. The rounds ' +
      'of this visit are shown, and are gone when the page closes.';
  }
};

// One transaction on the store: `work(store)` makes the requests and returns the
// answer, given once the transaction has committed (null when it failed, `why`).
Keeper.prototype.transaction = function (mode, work, why) {
  var self = this;
  return this.db.then(function (db) {
    if (!db) return null;
    return new Promise(function (resolve) {
      var answer = null;
      try {
        var t = db.transaction(STORE, mode);
        answer = work(t.objectStore(STORE));
        t.oncomplete = function () { resolve(answer); };
        t.onabort = t.onerror = function (e) {
          if (e) e.preventDefault();
          self.fail(t.error && t.error.name === 'QuotaExceededError' ?
            'its storage is full' : why);
          resolve(null);
        };
      } catch (e) {
        self.fail(e && e.name === 'QuotaExceededError' ? 'its storage is full' : why);
        resolve(null);
      }
    });
  });
};

// A round's row, after the others; the oldest go beyond the newest LIMIT.
Keeper.prototype.keep = function (row) {
  var self = this;
  return this.transaction('readwrite', function (store) {
    store.add(row);
    var count = store.count();
    count.onsuccess = function () {
      var excess = count.result - LIMIT;
      if (excess <= 0) return;
      store.openKeyCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor || excess-- <= 0) return;
        store.delete(cursor.primaryKey);
        cursor.continue();
      };
    };
    return true;
  }, 'it could not write the record').then(function (kept) {
    if (!kept) self.visit.push(row);
  });
};

// Every row kept, oldest first: those stored, then this visit's in memory.
Keeper.prototype.rows = function () {
  var self = this;
  return this.transaction('readonly', function (store) {
    return store.getAll();
  }, 'it could not read the records').then(function (request) {
    return (request ? request.result : []).concat(self.visit);
  });
};

Keeper.prototype.clear = function () {
  this.visit = [];
  return this.transaction('readwrite', function (store) {
    store.clear();
    return true;
  }, 'it could not delete the records');
};

// --- The panel ------------------------------------------------------------

function element(tag, text, className) {
  var e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

// A table with a caption-like heading; `columns` are [title, key, numeric].
function table(heading, columns, items) {
  var box = element('div', undefined, 'table');
  var t = element('table');
  var head = element('tr');
  columns.forEach(function (c) {
    var th = element('th', c[0], c[2] ? 'number' : '');
    th.scope = 'col';
    head.appendChild(th);
  });
  var thead = element('thead');
  thead.appendChild(head);
  t.appendChild(thead);
  var body = element('tbody');
  items.forEach(function (item) {
    var tr = element('tr');
    columns.forEach(function (c) {
      tr.appendChild(element('td', String(c[1](item)), c[2] ? 'number' : ''));
    });
    body.appendChild(tr);
  });
  t.appendChild(body);
  t.setAttribute('aria-label', heading);
  box.appendChild(t);
  return box;
}

var WORD_COLUMNS = [
  ['Word', function (w) { return w.word; }],
  ['Played', function (w) { return w.played; }, true],
  ['Won', function (w) { return w.won; }, true],
  ['Average misses', function (w) { return w.average_misses.toFixed(1); }, true],
  ['Wrong letters', function (w) { return w.wrong_letters.join(' '); }],
];
var ROUND_COLUMNS = [
  ['When', function (r) { return r.time.replace('T', ' ').slice(0, 16); }],
  ['Word', function (r) { return r.word; }],
  ['Result', function (r) { return r.result; }],
  ['Misses', function (r) { return r.misses; }, true],
  ['Letters', function (r) { return r.letters; }],
  ['Seconds', function (r) { return r.seconds.toFixed(1); }, true],
  ['List', function (r) { return r.list; }],
];

// The summary as the game gives it (see cs_results_json), laid out in `into`.
export function show(into, summary) {
  into.textContent = '';
  if (!summary.rounds) {
    into.appendChild(element('p', 'No results yet: each round won or lost is ' +
      'kept here, in this browser.'));
  } else {
    into.appendChild(element('p', summary.rounds + (summary.rounds === 1 ? ' round' :
      ' rounds') + ' kept in this browser, hardest words first.'));
  }
  if (summary.damaged) {
    into.appendChild(element('p', summary.damaged + (summary.damaged === 1 ?
      ' damaged record was' : ' damaged records were') + ' left out.'));
  }
  summary.players.forEach(function (p) {
    var name = p.player || '(no name)';
    into.appendChild(element('h3', name));
    into.appendChild(table('Words of ' + name, WORD_COLUMNS, p.words));
    into.appendChild(element('h4', 'Last rounds'));
    into.appendChild(table('Last rounds of ' + name, ROUND_COLUMNS, p.last));
  });
}

// The rows as a CSV file (RFC 4180: CRLF after each row, UTF-8), offered for
// download; the file is made here and never leaves the device but by the saving.
export function download(header, rows) {
  var text = [header].concat(rows).join('\r\n') + '\r\n';
  var url = URL.createObjectURL(new Blob([text], {type: 'text/csv;charset=utf-8'}));
  var a = element('a');
  a.href = url;
  a.download = 'cloudspell-rounds.csv';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
}
