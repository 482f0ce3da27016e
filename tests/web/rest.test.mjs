// SPDX-License-Identifier: MIT
// The page rests when the game does. A screen that waits for a key (the title, the
// about text, the quit panel, a won round's panel) costs the page no timer and no
// drawing until input comes; input wakes it at once. In play each tick hands the
// canvas the rows that changed, the sky band's, and wakes the page once; a move of
// the pointer hands over the pointer's rows only. The audio output rests while
// nothing sounds. Counted in the page itself: every
// timer and animation-frame callback run, and every picture given to a canvas.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, open, titleUp, playScreenUp, heard, screenshot, leaves, QUIT_PANEL,
} from './harness.mjs';

const TICK_MS = (65536 / 1193182) * 1000;
const SKY_BAND_ROWS = 77;  // rows 0 to 76 move in play
const QUIET_MS = 4000;     // a screen settles: the last sound's audio output rests
const WATCH_MS = 2000;

// Runs in the page before its scripts.
function instrument() {
  const counts = { callbacks: 0, pictures: [] };
  window.restCounts = counts;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = function (fn, ...rest) {
      const counted = function (...args) {
        counts.callbacks++;
        return typeof fn === 'function' ? fn.apply(this, args) : undefined;
      };
      return original.call(window, counted, ...rest);
    };
  }
  const proto = CanvasRenderingContext2D.prototype;
  const put = proto.putImageData;
  // The canvas rows a picture lands on: all of it, or its dirty rectangle's.
  proto.putImageData = function (image, dx, dy, sx, sy, sw, sh) {
    const dirty = arguments.length >= 7;
    counts.pictures.push({ how: 'putImageData', first: dy + (dirty ? sy : 0),
                           count: dirty ? sh : image.height, wake: counts.callbacks });
    return put.apply(this, arguments);
  };
  const draw = proto.drawImage;
  proto.drawImage = function (...args) {
    counts.pictures.push({ how: 'drawImage', wake: counts.callbacks });
    return draw.apply(this, args);
  };
}

// What the page did over the next ms: callbacks run and pictures handed over.
// ms is the page's own time from the first reading to the last.
async function watch(page, ms) {
  const start = await page.evaluate(() => ({
    callbacks: window.restCounts.callbacks, pictures: window.restCounts.pictures.length,
    at: performance.now(),
  }));
  await page.waitForTimeout(ms);
  return page.evaluate((s) => ({
    callbacks: window.restCounts.callbacks - s.callbacks,
    pictures: window.restCounts.pictures.slice(s.pictures),
    ms: performance.now() - s.at,
  }), start);
}

// Runs in the page before its scripts: the context goes on saying 'running' for a
// while after it was suspended, as a busy machine's browser does while a suspension
// is under way. window.suspendedAt is when the page put the output to rest.
function slowSuspension() {
  const stateOf = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'state').get;
  const suspend = AudioContext.prototype.suspend;
  AudioContext.prototype.suspend = function () {
    this.lagging = true;
    window.suspendedAt = performance.now();
    setTimeout(() => { this.lagging = false; }, 1500);
    return suspend.call(this);
  };
  Object.defineProperty(AudioContext.prototype, 'state', {
    get() { return this.lagging ? 'running' : stateOf.call(this); },
  });
}

const site = served({
  ready: async () => {
    await site.context.addInitScript(instrument);
  },
});

test('a waiting screen rests until input, a round in play wakes once a tick', async (t) => {
  // The link's one word: the round can be won without looking.
  const { page, errors } = await open(site.context, `${site.url}/?words=cat`);
  await titleUp(page);
  const box = await page.locator('#screen').boundingBox();
  const atPixel = (x, y) => [box.x + ((x + 0.5) * box.width) / 320,
                             box.y + ((y + 0.5) * box.height) / 200];

  const waits = async (name) => {
    await page.waitForTimeout(QUIET_MS);
    const seen = await watch(page, WATCH_MS);
    assert.equal(seen.callbacks, 0, `${name}: the page woke with no input`);
    assert.deepEqual(seen.pictures, [], `${name}: nothing changed, nothing drawn`);
  };

  await t.test('the title: no wake-up, no drawing; a move of the mouse draws the pointer rows',
    async () => {
      await waits('title');
      // The pointer starts at the centre, pixel (160, 100); it moves to (80, 50).
      const before = await page.evaluate(() => window.restCounts.pictures.length);
      await page.mouse.move(...atPixel(80, 50));
      await page.waitForTimeout(300);
      const pictures = await page.evaluate((n) => window.restCounts.pictures.slice(n), before);
      assert.ok(pictures.length > 0, 'the pointer is drawn where it went');
      for (const p of pictures) {
        assert.equal(p.how, 'putImageData');
        const nearOld = p.first >= 100 - 16 && p.first + p.count <= 100 + 16;
        const nearNew = p.first >= 50 - 16 && p.first + p.count <= 50 + 16;
        assert.ok(nearOld || nearNew, `rows ${p.first} to ${p.first + p.count - 1}`);
      }
    });

  await t.test('a key ends the rest at once: the play screen comes', async () => {
    await page.keyboard.press('Space');
    await playScreenUp(page);
  });

  await t.test('idle play: the sky band, at most once a tick, and one wake-up a tick',
    async () => {
      await page.waitForTimeout(QUIET_MS);
      const seen = await watch(page, WATCH_MS);
      const ticks = seen.ms / TICK_MS + 1;  // the boundaries that can fall in the time
      // A frame hands over each run of changed rows; the frames are the wake-ups that drew.
      const frames = new Set(seen.pictures.map((p) => p.wake)).size;
      assert.ok(frames > 0, 'the sky moves');
      assert.ok(frames <= ticks, `${frames} frames drawn in ${ticks} ticks`);
      assert.ok(seen.callbacks <= ticks, `${seen.callbacks} wake-ups in ${ticks} ticks`);
      for (const p of seen.pictures) {
        assert.equal(p.how, 'putImageData', 'the browser scales, the page draws nothing twice');
        assert.ok(p.first >= 0 && p.first + p.count <= SKY_BAND_ROWS,
          `rows ${p.first} to ${p.first + p.count - 1} of the sky band`);
      }
    });

  // The click is divisor 1500, 795.5 Hz, for two ticks: measured over its 87 periods
  // and their fades, within 0.5%.
  await t.test('the audio output rests in silence; a refused key still clicks at 795.5 Hz',
    async () => {
      const state = () => page.evaluate(() => window.cloudspell.audio.context.state);
      assert.equal(await state(), 'suspended');
      await page.keyboard.press('1');
      const hz = await heard(page, 795.5, 4);
      assert.ok(Math.abs(hz - 795.5) < 4, `${hz} Hz`);
      assert.equal(await state(), 'running');
    });

  // Each screen as a key brings it up from play, and the key that leaves it.
  const screens = [
    ['the about text', 'F1', 'Space'],
    ['the quit panel', 'Escape', 'n'],
  ];
  for (const [name, comeKey, leaveKey] of screens) {
    await t.test(`${name}: no wake-up, no drawing`, async () => {
      await page.keyboard.press(comeKey);
      await waits(name);
      const standing = await screenshot(page);
      await page.keyboard.press(leaveKey);
      // Gone, and so the game has forgotten what came during the key's hold.
      await leaves(page, standing, QUIT_PANEL);
      await playScreenUp(page);
    });
  }

  await t.test('a won round\'s panel: no wake-up, no drawing', async () => {
    for (const letter of 'cat') {
      await page.keyboard.press(letter);
      await page.waitForTimeout(300);
      await page.keyboard.press('Enter');
      await page.waitForTimeout(3000);  // the drop, its parachute and tune
    }
    await page.waitForTimeout(6000);  // the aircraft flies off, the panel and its tune
    await waits('won round');
    await page.keyboard.press('Space');
    await playScreenUp(page);  // the next round
  });

  assert.deepEqual(errors, []);
  await page.close();
});

test('a key that comes while the audio output goes to rest still clicks', async () => {
  const page = await site.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.addInitScript(slowSuspension);
  await page.goto(site.url);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await page.waitForFunction(() => window.suspendedAt !== undefined, null, { timeout: 10000 });
  await page.keyboard.press('1');
  const hz = await heard(page, 795.5, 4);
  assert.ok(Math.abs(hz - 795.5) < 4, `${hz} Hz: the click played`);
  assert.deepEqual(errors, []);
  await page.close();
});
