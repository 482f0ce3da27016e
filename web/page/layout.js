// SPDX-License-Identifier: MIT
// Where the picture, the letter keys and the page's buttons go in a window of a given
// size: arithmetic only, no page, so that it runs in the unit tests as it does here.
// Nothing of the page lies over the picture.

// The on-screen keys: each sends what the physical key sends, and is named by
// what it shows. After the letters, the picture's own keys, ESC (quit) and F1
// (about), which on a phone's picture are too small for a finger, then ERASE and
// DROP; each takes at least `cells` of the grid, room for its label.
export var KEYS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map(function (letter) {
  return {label: letter, code: 'Key' + letter, key: letter.toLowerCase(), look: ''};
}).concat([
  {label: 'ESC', code: 'Escape', key: 'Escape', look: 'word', cells: 1},
  {label: 'F1', code: 'F1', key: 'F1', look: 'word', cells: 1},
  {label: 'ERASE', code: 'Backspace', key: 'Backspace', look: 'word erase', cells: 2},
  {label: 'DROP', code: 'Enter', key: 'Enter', look: 'word drop', cells: 2},
]);
export var LETTERS = 26;
// Keys are never smaller than a child's fingertip, and grow with the screen up to a
// size that still reads as a key. At 48 px every label is at least 16 px.
var KEY_MIN = 48, KEY_MAX = 112;
export var GAP = 6, PAD = 6;
// The page's buttons: a row 44 px tall with its padding, or a column at least this
// wide; a row above the keys at least ROW_MIN wide, or its labels do not fit whole.
var BAR_ROW = 56, SIDE_MIN = 136, ROW_MIN = 320;

// The largest 4:3 box in the area, on whole pixels (a box at a half pixel would be
// resampled by the page and blur); centred across, and down unless it goes on top.
export function place(area, onTop) {
  var aw = Math.floor(area.w), ah = Math.floor(area.h);
  var w = aw, h = Math.floor(w * 3 / 4);
  if (h > ah) {
    h = ah;
    w = Math.floor(h * 4 / 3);
  }
  w -= (aw - w) % 2;
  h -= (ah - h) % 2;
  return {x: area.x + (aw - w) / 2, y: onTop ? area.y : area.y + (ah - h) / 2,
          w: Math.max(1, w), h: Math.max(1, h)};
}

// The keys in rows of `columns`: the letters first, then the other keys in order,
// each on its cells, in the cells the last letter row leaves and rows of their own.
// A row's spare cells widen its keys, from the last (ERASE and DROP are used most).
// `spans` holds the cells of each key after the letters.
export function grid(columns) {
  var rows = Math.ceil(LETTERS / columns);
  var free = rows * columns - LETTERS;  // the cells left in the last row
  var spans = [], row = [];
  function share() {
    for (var i = row.length - 1; free > 0; i = i > 0 ? i - 1 : row.length - 1) {
      ++spans[row[i]];
      --free;
    }
    row = [];
  }
  KEYS.slice(LETTERS).forEach(function (k) {
    var cells = Math.min(k.cells, columns);
    if (cells > free) {
      share();
      ++rows;
      free = columns;
    }
    row.push(spans.length);
    spans.push(cells);
    free -= cells;
  });
  share();
  return {columns: columns, rows: rows, spans: spans};
}

// The width (or height) of `n` keys of `size` px with the gaps between them.
export function span(n, size) {
  return n * size + (n - 1) * GAP;
}

// Without letter keys: the picture as large as the page allows, the page's buttons
// in a column beside it when the page is wide enough, else in a bar below it, for
// which a 4:3 page (a 640 x 480 frame) gives up a strip of the picture.
export function plainLayout(W, H, withBar) {
  var full = place({x: 0, y: 0, w: W, h: H}, false);
  if (!withBar) return {picture: full};
  var side = W - full.w;
  if (side >= SIDE_MIN) {
    if (side < 2 * SIDE_MIN) full.x = 0;
    var x = full.x + full.w;
    return {picture: full, bar: {x: x, y: 0, w: W - x, h: H}};
  }
  var barH = Math.max(32, Math.min(BAR_ROW, Math.round(H * 0.07)));
  var picture = H - full.h >= barH ? full : place({x: 0, y: 0, w: W, h: H - barH}, true);
  picture.y = 0;
  return {picture: picture, bar: {x: 0, y: picture.h, w: W, h: H - picture.h}};
}

// One way of putting the keys below or beside the picture, with keys of at least
// `least` px; the page's buttons go in what the picture leaves beside (or below)
// it, or as a row above the keys. Null when the keys do not fit.
function keysLayout(W, H, below, g, least, barInside) {
  var row = barInside ? BAR_ROW : 0;
  var picture, board, barBox = null;
  if (below) {
    if ((W - 2 * PAD - (g.columns - 1) * GAP) / g.columns < least) return null;
    picture = place({x: 0, y: 0, w: W, h: H - 2 * PAD - row - span(g.rows, least)}, true);
    if (!barInside) {
      if (W - picture.w < SIDE_MIN) return null;
      picture.x = 0;
      barBox = {x: picture.w, y: 0, w: W - picture.w, h: picture.h};
    }
    board = {x: 0, y: picture.h, w: W, h: H - picture.h};
  } else {
    if ((H - 2 * PAD - row - (g.rows - 1) * GAP) / g.rows < least) return null;
    picture = place({x: 0, y: 0, w: W - 2 * PAD - span(g.columns, least), h: H}, false);
    picture.x = 0;
    if (!barInside) {
      if (H - picture.h < BAR_ROW || picture.w < 2 * SIDE_MIN) return null;
      picture.y = 0;
      barBox = {x: 0, y: picture.h, w: picture.w, h: H - picture.h};
    }
    board = {x: picture.w, y: 0, w: W - picture.w, h: H};
  }
  if (barInside) {
    if (board.w < ROW_MIN) return null;
    barBox = {x: board.x, y: board.y, w: board.w, h: BAR_ROW};
  }
  // The keys take all the board: as wide and tall as it allows, up to KEY_MAX.
  var keyW = Math.min(KEY_MAX, Math.floor((board.w - 2 * PAD - (g.columns - 1) * GAP) / g.columns));
  var keyH = Math.min(KEY_MAX,
                      Math.floor((board.h - 2 * PAD - row - (g.rows - 1) * GAP) / g.rows));
  if (picture.w < 2 || keyW < least || keyH < least) return null;
  return {picture: picture, board: board, bar: barBox, grid: g,
          key: {w: keyW, h: keyH}, top: row};
}

// With letter keys: the largest picture that leaves keys of a size that suits the
// screen (48 px on a phone, up to 64 px on a tablet); of equal pictures, the one
// with the largest keys. Keys that would leave the picture less than half the
// page's 4:3 are left out: the game's own letter strip takes taps too.
export function touchLayout(W, H, withBar) {
  var least = Math.max(KEY_MIN, Math.ceil(Math.min(64, Math.min(W, H) * 0.075)));
  var best = null;
  for (var columns = 2; columns <= 14; ++columns) {
    [true, false].forEach(function (below) {
      [false, true].forEach(function (barInside) {
        if (!withBar && !barInside) return;
        var l = keysLayout(W, H, below, grid(columns), least, barInside && withBar);
        if (!l) return;
        if (!withBar) l.bar = null;
        var size = Math.min(l.key.w, l.key.h);
        if (!best || l.picture.w > best.picture.w ||
            (l.picture.w === best.picture.w && size > Math.min(best.key.w, best.key.h))) {
          best = l;
        }
      });
    });
  }
  if (best && best.picture.w * 2 >= Math.min(W, H * 4 / 3)) return best;
  return plainLayout(W, H, withBar);
}
