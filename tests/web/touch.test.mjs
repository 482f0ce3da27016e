// SPDX-License-Identifier: MIT
// The game on touch screens: an emulated phone played with taps only, and where the
// picture and the letter keys go on phones and tablets held either way.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, launch, screenshot, NO_DESKTOP, desktopPicture, differences, underPointer, colours,
  LOAD_BOX, titleUp, playScreenUp,
} from './harness.mjs';

// At midnight the game takes the first words of its list in order: "acorn", then "air".
const MIDNIGHT = new Date(2026, 11, 16, 0, 0, 0, 0);
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 3 };

// What marks each end panel: its heading, the same wherever the round's word differs.
const WELL_DONE = { x: 105, y: 85, w: 110, h: 18 };
const TRY_AGAIN = { x: 62, y: 121, w: 88, h: 7 };

const site = served({ browser: false });

// Differences inside one rectangle of game pixels.
function differencesIn(shot, expected, r) {
  const outside = (x, y) => x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h;
  return differences(shot, expected, [r.y, r.y + r.h], outside);
}

async function panelUp(page, expected, heading) {
  for (let i = 0; i < 300; ++i) {
    if (differencesIn(await screenshot(page), expected, heading) === 0) return;
    await page.waitForTimeout(100);
  }
  assert.fail('no end panel');
}

async function tapKey(page, name) {
  await page.getByRole('button', { name, exact: true }).tap();
  await page.waitForTimeout(150);
}

// Taps the canvas at a game pixel.
async function tapAt(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 320,
    box.y + ((y + 0.5) * box.height) / 200);
}

test('a round won and a round lost on a phone, with taps only; "Tap to play" where a key is asked', { skip: NO_DESKTOP }, async (t) => {
  const browser = await launch(PHONE);
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.clock.setFixedTime(MIDNIGHT);
  await page.goto(site.url);
  await titleUp(page);

  // Beside the picture, where the game asks for a key, the page says that a tap will do.
  const tapToPlay = page.getByText('Tap to play');

  await t.test('a tap leaves the title; the pointer is not drawn where it was', async () => {
    await tapToPlay.waitFor({ state: 'visible' });
    await tapAt(page, 300, 190);
    await playScreenUp(page);
    assert.ok(await tapToPlay.isHidden(), 'no "Tap to play" in play');
    const slotsOrLoad = (x, y) => (y >= 86 && y < 119 && x < 243) ||
      (x >= 265 && x < 299 && y >= 103 && y < 132) || underPointer(x, y);
    const shot = await screenshot(page);
    assert.equal(differences(shot, desktopPicture('play'), [78, 200], slotsOrLoad), 0);
  });

  await t.test('letter keys and DROP win the round; a tap leaves WIN1', async () => {
    for (const letter of 'ACORN') {
      await tapKey(page, letter);
      await tapKey(page, 'DROP');
    }
    await panelUp(page, desktopPicture('win1'), WELL_DONE);
    // Once the panel's tune is over: a tap during it is not an answer.
    await tapToPlay.waitFor({ state: 'visible', timeout: 15000 });
    await tapAt(page, 160, 100);
    await playScreenUp(page);
    assert.ok(await tapToPlay.isHidden(), 'no "Tap to play" in play');
  });

  await t.test('ERASE empties the LOAD box', async () => {
    await tapKey(page, 'Q');
    await page.waitForTimeout(300);
    assert.ok(colours(await screenshot(page), ...LOAD_BOX).size > 1, 'Q loaded');
    await tapKey(page, 'ERASE');
    await page.waitForTimeout(300);
    assert.equal(colours(await screenshot(page), ...LOAD_BOX).size, 1, 'the box is empty');
  });

  await t.test('ten wrong letters lose the round; a tap leaves LOSE', async () => {
    for (const letter of 'BCDEFGHJKL') {
      await tapKey(page, letter);
      await tapKey(page, 'DROP');
    }
    await panelUp(page, desktopPicture('lose'), TRY_AGAIN);
    await tapToPlay.waitFor({ state: 'visible', timeout: 15000 });
    await tapAt(page, 160, 100);
    await playScreenUp(page);
    assert.ok(await tapToPlay.isHidden(), 'no "Tap to play" in play');
  });

  assert.deepEqual(errors, []);
  await browser.close();
});

// Rectangles overlap when neither lies wholly to one side of the other.
const overlap = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, w, h) => a.x >= 0 && a.y >= 0 && a.x + a.width <= w && a.y + a.height <= h;

const SCREENS = [
  { name: 'phone, portrait', width: 390, height: 844, fullWidth: true },
  // Six 48 px keys across take 330 px: the picture beside them is 514 x 384.
  { name: 'phone, landscape', width: 844, height: 390, pictureHeight: 384 },
  // A tablet's bar has room for Results too; a phone's leaves it to the words panel.
  { name: 'tablet, landscape', width: 1024, height: 768, results: true },
  { name: 'tablet, portrait', width: 820, height: 1180, fullWidth: true, results: true },
];

test('the letter keys beside or below the picture, never over it', async (t) => {
  for (const s of SCREENS) {
    await t.test(s.name, async () => {
      const browser = await launch({ viewport: { width: s.width, height: s.height },
        hasTouch: true, isMobile: true });
      const page = await browser.context.newPage();
      await page.goto(site.url);
      await titleUp(page);
      const picture = await page.locator('#screen').boundingBox();
      assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, JSON.stringify(picture));
      assert.ok(inside(picture, s.width, s.height), 'the picture is on the screen');
      // The picture gives up no more room than the keys need.
      if (s.fullWidth) assert.equal(picture.width, s.width);
      if (s.pictureHeight) assert.equal(picture.height, s.pictureHeight);
      const buttons = page.locator('#keys button:visible, #bar button:visible');
      const count = s.results ? 34 : 33;
      assert.equal(await buttons.count(), count,
        'A to Z, ESC, F1, ERASE, DROP, the word list, Speech and Full screen' +
        (s.results ? ', and Results' : ''));
      assert.equal(await page.locator('#results').isVisible(), !!s.results);
      for (let i = 0; i < count; ++i) {
        const box = await buttons.nth(i).boundingBox();
        const name = await buttons.nth(i).getAttribute('aria-label') ??
          await buttons.nth(i).textContent();
        assert.ok(box.width >= 44 && box.height >= 44, `${name}: ${box.width} x ${box.height}`);
        assert.ok(inside(box, s.width, s.height), `${name} on the screen`);
        assert.ok(!overlap(box, picture), `${name} off the picture`);
      }
      await browser.close();
    });
  }
});

test('a physical key puts the letter keys away; a touch brings them back', async () => {
  const browser = await launch({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await titleUp(page);
  await page.touchscreen.tap(512, 300);
  await page.locator('#keys').waitFor({ state: 'visible' });
  await page.keyboard.press('Space');
  await page.locator('#keys').waitFor({ state: 'hidden' });
  // The picture takes the keys' room back, but for the strip of the page's buttons.
  const picture = await page.locator('#screen').boundingBox();
  const bar = await page.locator('#bar').boundingBox();
  assert.deepEqual([picture.y + picture.height, bar.y + bar.height], [bar.y, 768]);
  assert.ok(bar.height <= 56 && picture.width > 900, `${picture.width} x ${picture.height}`);
  await page.touchscreen.tap(512, 300);
  await page.locator('#keys').waitFor({ state: 'visible' });
  await browser.close();
});
