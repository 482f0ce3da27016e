// SPDX-License-Identifier: MIT
// The game as a person plays it in the browser: the page of build-web/ served as
// any static host would, keys and clicks through Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, open, screenshot, heard, NO_DESKTOP, desktopPicture, differences, underPointer,
  colours, LOAD_BOX, stripLetter, titleUp, playScreenUp,
} from './harness.mjs';

const site = served();

test('the title is the desktop picture', { skip: NO_DESKTOP }, async () => {
  const { page, errors } = await open(site.context, site.url);
  const ms = await titleUp(page);
  console.log(`load to title ${ms.toFixed(0)} ms`);
  const shot = await screenshot(page);
  assert.equal(differences(shot, desktopPicture('title'), [0, 200], underPointer), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the title waits; a lone Shift starts the sound but not the game', async () => {
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  const title = await screenshot(page);
  assert.equal(await page.evaluate(() => window.cloudspell.audio), null);
  await page.keyboard.press('Shift');
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.cloudspell.audio.context.state), 'running');
  assert.ok((await screenshot(page)).pixels.equals(title.pixels), 'still the title');
  await page.keyboard.press('Space');
  await playScreenUp(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a click on the title starts the sound and the game', async () => {
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  await page.locator('#screen').click();
  // Running at once (it rests again after a few quiet seconds).
  await page.waitForFunction(() => window.cloudspell.audio?.context.state === 'running');
  await playScreenUp(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a game played: letter, drop, refused key, quit', async (t) => {
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);

  await t.test('the play screen: LOAD box, strip, keys, fuel, MISSIONS 20', { skip: NO_DESKTOP },
    async () => {
      // Below the sky band all is as on the desktop but the slots, which follow the
      // word of the round, and the LOAD box, which holds a letter in that picture.
      const slotsOrPointer = (x, y) =>
        (y >= 86 && y < 119 && x < 243) || (x >= 265 && x < 299 && y >= 103 && y < 132) ||
        underPointer(x, y);
      const shot = await screenshot(page);
      assert.equal(differences(shot, desktopPicture('play'), [78, 200], slotsOrPointer), 0);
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
    await page.waitForTimeout(2500); // the drop, its parachutes and tunes
    const shot = await screenshot(page);
    const load = colours(shot, ...LOAD_BOX);
    assert.equal(load.size, 1, 'the LOAD box is empty again');
    assert.deepEqual(colours(shot, ...stripLetter(4)), load, 'E is covered in the strip');
  });

  // Within 1 Hz: read over the click's 87 periods and the gate's fades, the reading
  // varies by up to about 0.4 Hz from run to run.
  await t.test('a refused key clicks at 795.5 Hz', async () => {
    await page.waitForTimeout(1000); // the analyser's window holds silence only
    await page.keyboard.press('1');
    const hz = await heard(page, 795.5, 1);
    assert.ok(Math.abs(hz - 795.5) < 1, `${hz} Hz`);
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

// The page hands the game its events only while the game sleeps: an event made while
// the game was busy arrives late. A Y made on the play screen, handed over only once
// the quit panel stands, was not made on the panel and is no answer.
test('a key made before the quit panel stood is not its answer, however late it arrives',
  async () => {
    const { page, errors } = await open(site.context, site.url);
    await titleUp(page);
    await page.keyboard.press('Space');
    await playScreenUp(page);
    await page.evaluate(() => {
      window.madeEarly = new KeyboardEvent('keydown', { code: 'KeyY', key: 'y' });
    });
    await page.keyboard.press('Escape');
    await page.waitForTimeout(800);  // the key's hold, and the panel stands
    await page.evaluate(() => window.dispatchEvent(window.madeEarly));
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.cloudspell.stopped), false, 'the early Y quit');
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.cloudspell.stopped);
    assert.deepEqual(errors, []);
    await page.close();
  });

