// SPDX-License-Identifier: MIT
// The page checked by axe-core (as locked in package-lock.json) in each of its
// states, on a desktop and on a touch screen: any violation fails.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { served, launch, open, titleUp, playScreenUp } from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const site = served({ browser: false });

// Every rule axe runs by default, best practices included, and the one that wants a
// control's name to hold the text it shows ("A", not "Letter A"); a violation is named
// with the elements it found.
async function violations(page) {
  await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(async () => (await window.axe.run(document, {
    rules: { 'label-content-name-mismatch': { enabled: true } },
  })).violations);
  return found.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

async function quit(page) {
  await page.keyboard.press('Escape');
  await page.waitForTimeout(800);
}

// Each state from the one before: the title, play, the word panel, the quit panel,
// the page after a quit.
const STATES = [
  { name: 'the title', reach: async () => {} },
  { name: 'play', reach: async (page) => {
    await page.keyboard.press('Space');
    await playScreenUp(page);
  } },
  { name: 'the word panel', reach: async (page) => {
    await page.getByRole('button', { name: /^Words: / }).click();
    await page.locator('#words-panel').waitFor({ state: 'visible' });
  } },
  { name: 'the quit panel', reach: async (page) => {
    await page.keyboard.press('Escape');  // closes the word panel
    await page.locator('#words-panel').waitFor({ state: 'hidden' });
    await page.locator('#screen').click();
    await quit(page);
  } },
  { name: 'after a quit', reach: async (page) => {
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.cloudspell.stopped);
  } },
];

for (const screen of [
  { name: 'desktop', options: {} },
  { name: 'touch screen', options: { viewport: { width: 844, height: 390 }, hasTouch: true,
    isMobile: true } },
]) {
  test(`axe finds nothing on the ${screen.name}, in every state`, async (t) => {
    const browser = await launch(screen.options);
    const { page, errors } = await open(browser.context, site.url);
    await titleUp(page);
    for (const state of STATES) {
      await t.test(state.name, async () => {
        await state.reach(page);
        assert.deepEqual(await violations(page), []);
      });
    }
    assert.deepEqual(errors, []);
    await browser.close();
  });
}

test('axe finds nothing when the game cannot start', async () => {
  const browser = await launch();
  const page = await browser.context.newPage();
  await page.route(/cloudspell\.wasm$/, (route) => route.fulfill({ status: 404 }));
  await page.goto(site.url);
  await page.waitForFunction(() => !document.getElementById('status').className);
  assert.deepEqual(await violations(page), []);
  await browser.close();
});
