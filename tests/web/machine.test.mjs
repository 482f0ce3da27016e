// SPDX-License-Identifier: MIT
// The browser's machine on its own (probe.html from the build tree): display,
// keys, mouse, ticks, tone and the way out, as a person's browser delivers them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import {
  served, open, report, screenshot, gamePixel, playedFrequency,
} from './harness.mjs';

const TREE = fileURLToPath(new URL('../../build-web-tree/', import.meta.url));
const TICK_MS = (65536 / 1193182) * 1000;

let probe;
const site = served({
  root: TREE,
  ready: async () => {
    probe = await open(site.context, `${site.url}/probe.html`);
    await report(probe.page, probe.lines, 'ready');
  },
});

// The tests below run in order against one probe: each step moves it on.

test('the picture fills a 4:3 box, crisp, in the VGA colours', async () => {
  const box = await probe.page.locator('#screen').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `box ${box.width} x ${box.height}`);
  const shot = await screenshot(probe.page);
  assert.deepEqual(gamePixel(shot, 80, 50), [0, 0, 170]);
  assert.deepEqual(gamePixel(shot, 80, 150), [170, 0, 0]);
  assert.deepEqual(gamePixel(shot, 160, 150), [255, 255, 255]);
  // Without smoothing no pixel of the screenshot is a blend of two colours.
  assert.deepEqual(shot.colours, ['0,0,170', '170,0,0', '255,255,255']);
});

test('sound waits for the first key, which is also queued', async () => {
  assert.equal(await probe.page.evaluate(() => window.cloudspell.audio), null);
  await probe.page.keyboard.press('a');
  assert.deepEqual(await report(probe.page, probe.lines, 'key'), { word: 0x1e61 });
  const state = await probe.page.evaluate(() => window.cloudspell.audio.context.state);
  assert.equal(state, 'running');
});

test('keys arrive as the keyboard BIOS words, in order', async () => {
  const presses = [
    ['Shift+KeyA', 0x1e41],
    ['Enter', 0x1c0d],
    ['Backspace', 0x0e08],
    ['F1', 0x3b00],
    ['Space', 0x3920],
    ['Digit1', 0x0231],
  ];
  for (const [key] of presses) await probe.page.keyboard.press(key);
  for (const [key, word] of presses) {
    assert.deepEqual(await report(probe.page, probe.lines, 'key'), { word }, key);
  }
});

test('F11 switches to full screen and back, and is no key for the game', async () => {
  await probe.page.keyboard.press('F11');
  await probe.page.waitForFunction(() => document.fullscreenElement !== null);
  await probe.page.keyboard.press('F11');
  await probe.page.waitForFunction(() => document.fullscreenElement === null);
  await probe.page.keyboard.press('Digit2');
  assert.deepEqual(await report(probe.page, probe.lines, 'key'), { word: 0x0332 });
});

test('the mouse reports in driver units: two a pixel across, one down', async () => {
  const box = await probe.page.locator('#screen').boundingBox();
  // Pixel (80, 50) of the picture, then a press and a release there.
  await probe.page.mouse.move(box.x + box.width / 4 + 1, box.y + box.height / 4 + 1);
  assert.deepEqual(await report(probe.page, probe.lines, 'mouse'), {
    mask: 1, buttons: 0, x: 160, y: 50,
  });
  await probe.page.mouse.down();
  assert.deepEqual(await report(probe.page, probe.lines, 'mouse'), {
    mask: 2, buttons: 1, x: 160, y: 50,
  });
  await probe.page.mouse.up();
  assert.deepEqual(await report(probe.page, probe.lines, 'mouse'), {
    mask: 4, buttons: 0, x: 160, y: 50,
  });
  // The pointer is drawn by the game: white and black over the picture.
  const shot = await screenshot(probe.page);
  assert.deepEqual(gamePixel(shot, 80, 51), [0, 0, 0]);
  assert.deepEqual(gamePixel(shot, 81, 51), [255, 255, 255]);
  assert.deepEqual(gamePixel(shot, 83, 54), [255, 255, 255]);
});

test('ticks fall at 18.2065 Hz on absolute deadlines', async () => {
  await probe.page.keyboard.press('Escape');
  assert.deepEqual(await report(probe.page, probe.lines, 'key'), { word: 0x011b });
  const { times } = await report(probe.page, probe.lines, 'ticks');
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  const mean = (times[200] - times[0]) / 200;
  // How far the 200th tick is from where 200 exact periods after the first put it.
  const drift = times[200] - times[0] - 200 * TICK_MS;
  console.log(`tick interval mean ${mean.toFixed(3)} ms (exact ${TICK_MS.toFixed(3)}), ` +
    `drift over 200 ticks ${drift.toFixed(2)} ms, ` +
    `intervals ${Math.min(...intervals).toFixed(2)} to ${Math.max(...intervals).toFixed(2)} ms`);
  // Each wake is a little late, but lateness never adds up: sleeps of a fixed length
  // would be several ticks behind after 200 (a millisecond or more late each time).
  assert.equal(times.length, 201);
  assert.ok(Math.abs(drift) < 5 * TICK_MS, `drift ${drift} ms`);
});

test('a tone of divisor 1500 plays at 795.5 Hz', async () => {
  await report(probe.page, probe.lines, 'tone');
  await probe.page.waitForTimeout(600);
  const hz = await playedFrequency(probe.page);
  assert.ok(Math.abs(hz - 795.5) < 0.5, `${hz} Hz`);
  await report(probe.page, probe.lines, 'silence');
});

test('the way out leaves the text screen and stops', async () => {
  await probe.page.keyboard.press('q');
  await probe.page.waitForFunction(() => window.cloudspell.stopped);
  assert.equal(await probe.page.evaluate(() => window.cloudspell.exitStatus), 3);
  const shot = await screenshot(probe.page);
  assert.ok(probe.lines.some((l) => l.trim() === 'Goodbye.'), probe.lines.join('\n'));
  // The text screen, grey on black, with "Goodbye." on its first row.
  assert.deepEqual(shot.colours, ['0,0,0', '170,170,170']);
  assert.ok(shot.pixels.subarray(0, 8 * 320 * 3).includes(170), 'ink in the first row');
  assert.deepEqual(probe.errors, []);
});
