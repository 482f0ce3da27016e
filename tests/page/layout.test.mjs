// SPDX-License-Identifier: MIT
// Where the page draws the game's picture, its letter keys and its own buttons for a
// given window, without a browser: the picture the largest 4:3 box on whole pixels
// (centred, its margins even, so that no edge falls on half a pixel and blurs),
// nothing of the page over it, keys a child's finger can take. The sizes and their
// least keys are those the browser tests check the page at (tests/web/layout.test.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GAP, KEYS, LETTERS, PAD, grid, place, plainLayout, touchLayout }
  from '../../web/page/layout.js';

test('the picture is the largest 4:3 box on whole pixels, centred', () => {
  const cases = [
    // area, on top?, the box
    [{ x: 0, y: 0, w: 1280, h: 720 }, false, { x: 160, y: 0, w: 960, h: 720 }],
    [{ x: 0, y: 0, w: 1024, h: 768 }, false, { x: 0, y: 0, w: 1024, h: 768 }],
    [{ x: 0, y: 0, w: 800, h: 800 }, false, { x: 0, y: 100, w: 800, h: 600 }],
    [{ x: 0, y: 0, w: 800, h: 800 }, true, { x: 0, y: 0, w: 800, h: 600 }],
    [{ x: 10, y: 20, w: 400, h: 300 }, false, { x: 10, y: 20, w: 400, h: 300 }],
    // A margin of 201 px would centre the box at half a pixel: it gives up one.
    [{ x: 0, y: 0, w: 1001, h: 600 }, false, { x: 101, y: 0, w: 799, h: 600 }],
    [{ x: 0, y: 0, w: 640, h: 481 }, false, { x: 0, y: 1, w: 640, h: 479 }],
    // Half pixels in the area are left out.
    [{ x: 0, y: 0, w: 320.5, h: 240.7 }, false, { x: 0, y: 0, w: 320, h: 240 }],
    // Never less than a pixel, however small the area.
    [{ x: 0, y: 0, w: 0, h: 0 }, false, { x: 0, y: 0, w: 1, h: 1 }],
  ];
  for (const [area, onTop, box] of cases) {
    assert.deepEqual(place(area, onTop), box, `${JSON.stringify(area)}${onTop ? ' on top' : ''}`);
  }
});

test('in any area the picture is 4:3 to the pixel, whole, inside and as large as fits', () => {
  for (let w = 40; w <= 2000; w += 37) {
    for (let h = 30; h <= 1500; h += 29) {
      const box = place({ x: 0, y: 0, w, h }, false);
      const what = `${w} x ${h}: ${JSON.stringify(box)}`;
      for (const v of [box.x, box.y, box.w, box.h]) assert.ok(Number.isInteger(v), what);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= w && box.y + box.h <= h, what);
      assert.ok(Math.abs(box.w * 3 - box.h * 4) <= 8, what);
      assert.ok(box.w >= w - 2 || box.h >= h - 2, what);
    }
  }
});

// The letters fill their rows; ESC and F1 take a cell, ERASE and DROP two, and the
// spare cells of a row widen its keys from the last, so that every row is full.
test('the keys\' grid: letters first, then ESC, F1, ERASE and DROP, every row full', () => {
  const cases = [
    // columns, rows, cells of ESC, F1, ERASE, DROP
    [8, 4, [1, 1, 2, 2]],
    [7, 5, [1, 1, 3, 4]],
    [6, 6, [1, 1, 2, 6]],
    [13, 3, [2, 3, 4, 4]],
    [2, 16, [1, 1, 2, 2]],
  ];
  for (const [columns, rows, spans] of cases) {
    assert.deepEqual(grid(columns), { columns, rows, spans }, `${columns} columns`);
  }
  for (let columns = 2; columns <= 14; ++columns) {
    const g = grid(columns);
    const cells = LETTERS + g.spans.reduce((a, b) => a + b, 0);
    assert.equal(cells, g.rows * g.columns, `${columns} columns: every row full`);
    assert.equal(g.spans.length, KEYS.length - LETTERS);
  }
});

test('without letter keys the page\'s buttons go beside the picture, or below it', () => {
  const cases = [
    // window, picture, bar
    [1920, 1080, { x: 240, y: 0, w: 1440, h: 1080 }, { x: 1680, y: 0, w: 240, h: 1080 }],
    // A side too narrow for a centred picture and a bar: the picture goes left.
    [1280, 800, { x: 0, y: 0, w: 1066, h: 800 }, { x: 1066, y: 0, w: 214, h: 800 }],
    // A 4:3 frame gives up a strip of the picture for a bar below it.
    [640, 480, { x: 23, y: 0, w: 594, h: 446 }, { x: 0, y: 446, w: 640, h: 34 }],
    // An upright window has room below.
    [600, 900, { x: 0, y: 0, w: 600, h: 450 }, { x: 0, y: 450, w: 600, h: 450 }],
  ];
  for (const [W, H, picture, bar] of cases) {
    assert.deepEqual(plainLayout(W, H, true), { picture, bar }, `${W} x ${H}`);
  }
  // In full screen (no bar) the picture takes the whole window's 4:3.
  assert.deepEqual(plainLayout(640, 480, false), { picture: { x: 0, y: 0, w: 640, h: 480 } });
  assert.deepEqual(plainLayout(1920, 1080, false),
    { picture: { x: 240, y: 0, w: 1440, h: 1080 } });
});

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
const inside = (a, W, H) => a.x >= 0 && a.y >= 0 && a.x + a.w <= W && a.y + a.h <= H;

// Windows, touch or not, with the least key a player of that screen gets and the
// least share of the window's 4:3 the picture keeps (0.8 unless said); `noKeys` where
// 48 px keys would leave the picture less than half: the game's letter strip takes taps.
const SIZES = [
  { width: 320, height: 240 },
  { width: 640, height: 480 },
  { width: 1024, height: 768 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
  { width: 3840, height: 2160 },
  { width: 600, height: 900 },
  { width: 390, height: 844, touch: true, key: 64 },
  { width: 667, height: 375, touch: true, key: 48, picture: 0.5 },
  { width: 844, height: 390, touch: true, key: 48 },
  { width: 568, height: 320, touch: true, noKeys: true },
  { width: 1366, height: 768, touch: true, key: 56 },
  { width: 640, height: 480, touch: true, key: 48, picture: 0.5 },
  { width: 800, height: 600, touch: true, key: 48, picture: 0.5 },
  { width: 584, height: 438, touch: true, key: 48, picture: 0.5 },
  { width: 548, height: 411, touch: true, noKeys: true },
  { width: 1024, height: 768, touch: true, key: 56 },
  { width: 1280, height: 800, touch: true, key: 56 },
  { width: 820, height: 1180, touch: true, key: 95 },
  { width: 768, height: 1024, touch: true, key: 80 },
];

test('picture, keys and buttons side by side, keys a finger takes, in every window', () => {
  for (const s of SIZES) {
    for (const withBar of [true, false]) {
      const W = s.width, H = s.height;
      const what = `${W} x ${H}${s.touch ? ' touch' : ''}${withBar ? '' : ' full screen'}`;
      const l = s.touch ? touchLayout(W, H, withBar) : plainLayout(W, H, withBar);
      // The keys lie in their board below its `top` (a row of the page's buttons
      // above them, or none).
      const keys = l.board && { ...l.board, y: l.board.y + l.top, h: l.board.h - l.top };
      const boxes = [l.picture, keys, l.bar].filter(Boolean);
      for (const [i, a] of boxes.entries()) {
        assert.ok(inside(a, W, H), `${what}: ${JSON.stringify(a)} in the window`);
        for (const b of boxes.slice(i + 1)) {
          assert.ok(!overlap(a, b), `${what}: ${JSON.stringify(a)} clear of ${JSON.stringify(b)}`);
        }
      }
      assert.ok(Math.abs(l.picture.w * 3 - l.picture.h * 4) <= 8, `${what}: 4:3`);
      assert.equal(!!l.bar, withBar, `${what}: the page's buttons outside full screen`);
      // The sizes' shares and keys are those of the page with its buttons.
      if (withBar) {
        assert.ok(l.picture.w >= (s.picture ?? 0.8) * Math.min(W, (H * 4) / 3),
          `${what}: a picture ${l.picture.w} px wide`);
        assert.equal(!!l.board, !!s.touch && !s.noKeys, `${what}: letter keys on a touch screen`);
      }
      if (!l.board) continue;
      const least = withBar ? s.key : 48;
      assert.ok(l.key.w >= least && l.key.h >= least,
        `${what}: keys ${l.key.w} x ${l.key.h}, at least ${least}`);
      // The grid of keys, with its padding and the row of buttons above it, fits the board.
      const across = 2 * PAD + l.grid.columns * l.key.w + (l.grid.columns - 1) * GAP;
      const down = 2 * PAD + l.top + l.grid.rows * l.key.h + (l.grid.rows - 1) * GAP;
      assert.ok(across <= l.board.w && down <= l.board.h, `${what}: the keys in their board`);
    }
  }
});
