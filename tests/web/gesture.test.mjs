// SPDX-License-Identifier: MIT
// A double click or a double tap is one gesture: its second press does not reach the
// screen that its first one brought; and the page's own DROP and ERASE keys rest
// while the quit panel asks Y or N.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { served, launch, open, titleUp, playScreenUp, screenshot, leaves, QUIT_PANEL } from
  './harness.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 3 };
// The play screen's ESC key, in game pixels.
const ESC = [20, 155];

const site = served();

// A game pixel's place on the page.
async function pageAt(page, [x, y]) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200];
}

// Y would answer the quit panel: the game goes on only if no panel stands.
async function noQuitPanel(page) {
  await page.waitForTimeout(1500);
  await page.keyboard.press('y');
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false,
    'the second press opened the quit panel');
}

for (const gap of [60, 150, 300]) {
  test(`a double click on the title, ${gap} ms apart, opens no quit panel`, async () => {
    const { page, errors } = await open(site.context, site.url);
    await titleUp(page);
    const [x, y] = await pageAt(page, ESC);
    await page.mouse.move(x, y);
    await page.mouse.down({ clickCount: 1 });
    await page.mouse.up({ clickCount: 1 });
    await page.waitForTimeout(gap);
    await page.mouse.down({ clickCount: 2 });
    await page.mouse.up({ clickCount: 2 });
    await noQuitPanel(page);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('a double tap on the title opens no quit panel; a single tap later does', async (t) => {
  const phone = await launch(PHONE);
  for (const gap of [60, 150, 300]) {
    await t.test(`${gap} ms apart`, async () => {
      const { page, errors } = await open(phone.context, site.url);
      await titleUp(page);
      const [x, y] = await pageAt(page, ESC);
      await page.touchscreen.tap(x, y);
      await page.waitForTimeout(gap);
      await page.touchscreen.tap(x, y);
      await playScreenUp(page);
      await page.waitForTimeout(1500);
      // The panel's place as the double tap left it: play, had it opened no panel.
      // A single tap then opens the panel there; had the second tap opened it
      // already, nothing would change.
      const play = await screenshot(page);
      await page.touchscreen.tap(x, y);
      await leaves(page, play, QUIT_PANEL);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  await phone.close();
});

test('on the quit panel the page\'s DROP, ERASE, ESC and F1 rest; Y and N answer', async () => {
  const phone = await launch(PHONE);
  const { page, errors } = await open(phone.context, site.url);
  await titleUp(page);
  await page.touchscreen.tap(...(await pageAt(page, [160, 100])));
  await playScreenUp(page);
  await page.waitForTimeout(1000);
  const drop = page.getByRole('button', { name: 'DROP', exact: true });
  const erase = page.getByRole('button', { name: 'ERASE', exact: true });
  const esc = page.getByRole('button', { name: 'ESC', exact: true });
  const f1 = page.getByRole('button', { name: 'F1', exact: true });
  assert.equal(await drop.isEnabled(), true);
  await page.touchscreen.tap(...(await pageAt(page, ESC)));
  await page.waitForTimeout(1000);
  for (const [name, key] of [['DROP', drop], ['ERASE', erase], ['ESC', esc], ['F1', f1]]) {
    assert.equal(await key.isDisabled(), true, `${name} rests on the panel`);
  }
  const box = await drop.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false, 'DROP quit the game');
  await page.getByRole('button', { name: 'N', exact: true }).tap();
  await page.waitForTimeout(1000);
  assert.equal(await drop.isEnabled(), true, 'DROP is back in play');
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false);
  await page.touchscreen.tap(...(await pageAt(page, ESC)));
  await page.waitForTimeout(1000);
  await page.getByRole('button', { name: 'Y', exact: true }).tap();
  await page.waitForFunction(() => window.cloudspell.stopped);
  assert.deepEqual(errors, []);
  await phone.close();
});
