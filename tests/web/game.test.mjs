// The game as a person plays it in the browser: the page of build-web/ served as
// any static host would, keys and clicks through Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  serve, launch, open, screenshot, gamePixel, pending, playedFrequency,
} from './harness.mjs';

const PAGE = fileURLToPath(new URL('../../build-web/', import.meta.url));
// Until the game logic is merged, the program shuts down right after the title;
// until the art is, every picture is black.
const NEEDS_GAME = pending('void main_loop()') ? 'needs the game logic' : false;
const NEEDS_ART = pending('ImageTable') ? 'needs the art' : false;

// The desktop build's picture tool, handed over by CTest: cloudspell_screenshot.
const DESKTOP_PICTURE = process.env.CLOUDSPELL_SCREENSHOT;

// A binary PPM (P6) of 320 x 200.
function readPpm(data) {
  const header = data.subarray(0, 20).toString('latin1').match(/^P6\s+320\s+200\s+255\s/);
  assert.ok(header, 'a 320 x 200 PPM');
  return { pixels: data.subarray(header[0].length) };
}

let server, browser;

before(async () => {
  server = await serve(PAGE);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Colours of a rectangle of game pixels, as a set of 'r,g,b'.
function colours(shot, x, y, w, h) {
  const set = new Set();
  for (let j = y; j < y + h; ++j) {
    for (let i = x; i < x + w; ++i) set.add(gamePixel(shot, i, j).join(','));
  }
  return set;
}

const LOAD_BOX = [265, 103, 34, 29];
const MISSIONS_BOX = [178, 177, 18, 13];
const slot = (k) => [9 + 39 * k, 86, 38, 33];
const stripLetter = (i) => [23 + 8 * i, 126, 8, 5];

async function titleUp(page) {
  await page.waitForFunction(() => window.cloudspell.keyWaitAt !== null);
  return page.evaluate(() => window.cloudspell.keyWaitAt);
}

// After the title: the play screen, or the way out while the game is not merged.
async function leftTitle(page) {
  if (NEEDS_GAME) {
    await page.waitForFunction(() => window.cloudspell.stopped);
    return;
  }
  await page.waitForTimeout(1500);
}

test('the title waits; a lone Shift starts the sound but not the game', async () => {
  const { page, errors } = await open(browser.context, server.url);
  const ms = await titleUp(page);
  console.log(`load to title ${ms.toFixed(0)} ms`);
  if (DESKTOP_PICTURE) {
    // The same picture as the desktop program's, but for the pointer at the centre.
    const ppm = join(mkdtempSync(join(tmpdir(), 'cloudspell-title-')), 'title.ppm');
    execFileSync(DESKTOP_PICTURE, ['title', ppm]);
    const { pixels: expected } = readPpm(readFileSync(ppm));
    rmSync(dirname(ppm), { recursive: true });
    const shot = await screenshot(page);
    let differ = 0;
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const underPointer = x >= 160 && x < 176 && y >= 99 && y < 115;
        const i = (y * 320 + x) * 3;
        if (!underPointer && !expected.subarray(i, i + 3).equals(shot.pixels.subarray(i, i + 3))) {
          ++differ;
        }
      }
    }
    assert.equal(differ, 0, `${differ} pixels differ from the desktop title`);
  }
  assert.equal(await page.evaluate(() => window.cloudspell.audio), null);
  await page.keyboard.press('Shift');
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.cloudspell.audio.context.state), 'running');
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false);
  await page.keyboard.press('Space');
  await leftTitle(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a click on the title starts the sound and the game', async () => {
  const { page, errors } = await open(browser.context, server.url);
  await titleUp(page);
  await page.locator('#screen').click();
  await leftTitle(page);
  assert.ok(await page.evaluate(() => window.cloudspell.audio !== null));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a game played: letter, drop, refused key, quit', { skip: NEEDS_GAME || NEEDS_ART }, async (t) => {
  const { page, errors } = await open(browser.context, server.url);
  await titleUp(page);
  await page.keyboard.press('Space');
  await leftTitle(page);

  await t.test('the play screen: empty LOAD box, word slots, MISSIONS 20', async () => {
    const shot = await screenshot(page);
    const load = colours(shot, ...LOAD_BOX);
    assert.equal(load.size, 1, 'the LOAD box is empty');
    const [boxColour] = load;
    assert.ok(colours(shot, ...slot(0)).size > 1, 'slot boxes are drawn');
    const missions = colours(shot, ...MISSIONS_BOX);
    assert.ok(missions.has(boxColour) && missions.size > 1, 'the MISSIONS number is drawn');
  });

  await t.test('a typed letter appears in the LOAD box', async () => {
    await page.keyboard.press('e');
    await page.waitForTimeout(300);
    const shot = await screenshot(page);
    assert.ok(colours(shot, ...LOAD_BOX).size > 1);
    assert.ok(colours(shot, ...stripLetter(4)).size > 1, 'E still in the strip');
  });

  await t.test('a drop takes the letter out of the strip', async () => {
    await page.keyboard.press('Enter');
    await page.waitForTimeout(2500);  // the drop, its parachutes and tunes
    const shot = await screenshot(page);
    const load = colours(shot, ...LOAD_BOX);
    assert.equal(load.size, 1, 'the LOAD box is empty again');
    assert.deepEqual(colours(shot, ...stripLetter(4)), load, 'E is covered in the strip');
  });

  await t.test('a refused key clicks at 795.5 Hz', async () => {
    await page.waitForTimeout(1000);  // the analyser's window holds silence only
    await page.keyboard.press('1');
    let hz = 0;
    for (let i = 0; i < 20 && Math.abs(hz - 795.5) >= 0.5; ++i) {
      await page.waitForTimeout(100);
      hz = await playedFrequency(page);
    }
    assert.ok(Math.abs(hz - 795.5) < 0.5, `${hz} Hz`);
  });

  await t.test('Esc then Y ends the game', async () => {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(800);
    assert.equal(await page.evaluate(() => window.cloudspell.stopped), false);
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.cloudspell.stopped);
    assert.equal(await page.evaluate(() => window.cloudspell.exitStatus), 0);
  });

  assert.deepEqual(errors, []);
  await page.close();
});
