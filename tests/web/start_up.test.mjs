// SPDX-License-Identifier: MIT
// The game's start-up on a slow CPU: the game rests between its steps, so that the
// page's thread is free between them, and what a child sees does not change: the
// title is the desktop's picture and a key brings the play screen. Chromium's CPU
// is slowed forty times (as a phone's, and more), so that the steps are long enough
// for the game to rest after them. How many rests that makes depends on the
// machine's speed (a fast one does the title's steps between two rests): at least
// one, where a game that never rests makes none.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, NO_DESKTOP, desktopPicture, differences, underPointer, screenshot, titleUp,
  playScreenUp,
} from './harness.mjs';

const SLOWER = 40;

// Runs in the page before its scripts: window.restsBeforeTitle is how many times the
// game had rested when it first waited for a key (its title up).
function countRestsToTitle() {
  let state;
  Object.defineProperty(window, 'cloudspell', {
    configurable: true,
    get() { return state; },
    set(value) {
      state = value;
      let at = value.keyWaitAt;
      Object.defineProperty(value, 'keyWaitAt', {
        enumerable: true,
        get() { return at; },
        set(time) {
          if (at === null && time !== null) window.restsBeforeTitle = value.rests;
          at = time;
        },
      });
    },
  });
}

const site = served();

test('on a slow CPU the game rests between its start-up steps, and shows the same title',
  async () => {
    const page = await site.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    await page.addInitScript(countRestsToTitle);
    const cdp = await site.context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWER });
    await page.goto(site.url);
    await titleUp(page);
    // Before its title the game waits for nothing: each rest there is one it took
    // between steps (once the screen is open, once the title is drawn, and so on).
    const rests = await page.evaluate(() => window.restsBeforeTitle);
    assert.ok(rests >= 1, `${rests} rests before the title`);
    if (!NO_DESKTOP) {
      const shot = await screenshot(page);
      assert.equal(differences(shot, desktopPicture('title'), [0, 200], underPointer), 0,
        'the title is the desktop picture');
    }
    await page.keyboard.press('Space');
    await playScreenUp(page);
    assert.deepEqual(errors, []);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.close();
  });
