// SPDX-License-Identifier: MIT
// A parent's or teacher's own words in the browser: from a shared link, from the
// "Your words" panel (kept for the next visit), a list with mistakes, and a link
// whose words carry markup and script.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  serve, launch, open, screenshot, PAGE, NO_DESKTOP, desktopPicture, differences, titleUp,
  playScreenUp,
} from './harness.mjs';

// The WIN1 panel's heading, the same whatever the round's word.
const WELL_DONE = { x: 105, y: 85, w: 110, h: 18 };

let server, browser;

before(async () => {
  server = await serve(PAGE);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function missionWon(page) {
  const expected = desktopPicture('win1');
  const r = WELL_DONE;
  const outside = (x, y) => x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h;
  for (let i = 0; i < 300; ++i) {
    if (differences(await screenshot(page), expected, [r.y, r.y + r.h], outside) === 0) return;
    await page.waitForTimeout(100);
  }
  assert.fail('the round was not won');
}

// Past the title, then each letter loaded and dropped.
async function play(page, letters) {
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  for (const letter of letters) {
    await page.keyboard.press(letter);
    await page.waitForTimeout(150);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1500);
  }
}

const wordsButton = (page) => page.getByRole('button', { name: /^Words: / });

test('a link carries the class\'s words', { skip: NO_DESKTOP }, async () => {
  // Either word comes first; O and X win it, with no key left over to end the panel.
  const { page, errors } = await open(browser.context, `${server.url}/?words=Ox,xO,ox`);
  assert.equal(await wordsButton(page).textContent(), 'Words: the link\'s words (2)');
  await play(page, 'ox');
  await missionWon(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the panel plays your words and keeps them for the next visit', { skip: NO_DESKTOP },
  async () => {
    const { page, errors } = await open(browser.context, server.url);
    await titleUp(page);
    assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
    await wordsButton(page).click();
    await page.getByRole('textbox', { name: 'Your words, one a line' }).fill('# week 3\nzebra\n');
    await page.getByRole('button', { name: 'Play these words' }).click();
    assert.match(await page.locator('#words-message').textContent(), /your words/);
    await page.getByRole('button', { name: 'Close' }).click();
    assert.equal(await wordsButton(page).textContent(), 'Words: your words (1)');
    await play(page, 'zebra');
    await missionWon(page);

    await page.reload();
    await titleUp(page);
    assert.equal(await wordsButton(page).textContent(), 'Words: your words (1)');
    await wordsButton(page).click();
    await page.getByRole('button', { name: 'Use the game\'s words' }).click();
    assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
    assert.equal(await page.evaluate(() => localStorage.getItem('cloudspell.words')), null);
    assert.deepEqual(errors, []);
    await page.close();
  });

test('a list with mistakes is named line by line and the game keeps its words', async () => {
  const { page, errors } = await open(browser.context, server.url);
  await titleUp(page);
  await wordsButton(page).click();
  await page.getByRole('textbox').fill('elephant\ncafé\nox');
  await page.getByRole('button', { name: 'Play these words' }).click();
  const message = await page.locator('#words-message').textContent();
  assert.match(message, /line 1: 'elephant' has 8 letters; a word has 2 to 6/);
  assert.match(message, /line 2: 'café' has a letter outside A to Z/);
  assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
  await page.getByRole('textbox').fill('');
  await page.getByRole('button', { name: 'Play these words' }).click();
  assert.match(await page.locator('#words-message').textContent(), /no words in the list/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a link\'s markup and script stay text and change nothing but the words', async () => {
  const words = '<img src=x onerror="window.pwned=1">,<script>window.pwned=2</script>,cat';
  const { page, errors } = await open(browser.context,
    `${server.url}/?words=${encodeURIComponent(words)}`);
  await titleUp(page);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.locator('img').count(), 0);
  assert.equal(await page.locator('#words-panel script').count(), 0);
  const message = await page.locator('#words-message').textContent();
  assert.match(message, /The link's list has problems/);
  assert.match(message, /line 1: '<img src=x/);
  assert.equal(await page.getByRole('textbox').inputValue(), words.split(',').join('\n'));
  assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
  assert.deepEqual(errors, []);
  await page.close();
});
