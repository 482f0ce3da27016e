// SPDX-License-Identifier: MIT
// A parent's or teacher's own words in the browser: from a shared link, from the
// "Your words" panel (kept for the next visit), a list with mistakes, and a link
// whose words carry markup and script.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, launch, open, screenshot, NO_DESKTOP, desktopPicture, differences, titleUp, playScreenUp,
} from './harness.mjs';

// The WIN1 panel's heading, the same whatever the round's word.
const WELL_DONE = { x: 105, y: 85, w: 110, h: 18 };

const site = served();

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

// The panel's list, named: the panel holds the player's name field too.
const WORDS_BOX = { name: 'Your words, one a line' };

const wordsButton = (page) => page.getByRole('button', { name: /^Words: / });

test('a link carries the class\'s words', { skip: NO_DESKTOP }, async () => {
  // Either word comes first; O and X win it, with no key left over to end the panel.
  const { page, errors } = await open(site.context, `${site.url}/?words=Ox,xO,ox`);
  assert.equal(await wordsButton(page).textContent(), 'Words: the link\'s words (2)');
  await play(page, 'ox');
  await missionWon(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the panel plays your words and keeps them for the next visit', { skip: NO_DESKTOP },
  async () => {
    const { page, errors } = await open(site.context, site.url);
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
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  await wordsButton(page).click();
  await page.getByRole('textbox', WORDS_BOX).fill('elephant\ncafé\nox');
  await page.getByRole('button', { name: 'Play these words' }).click();
  const message = await page.locator('#words-message').textContent();
  assert.match(message, /line 1: 'elephant' has 8 letters; a word has 2 to 6/);
  assert.match(message, /line 2: 'café' has a character outside A to Z/);
  assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
  await page.getByRole('textbox', WORDS_BOX).fill('');
  await page.getByRole('button', { name: 'Play these words' }).click();
  assert.match(await page.locator('#words-message').textContent(), /no words in the list/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a link\'s markup and script stay text and change nothing but the words', async () => {
  const words = '<img src=x onerror="window.pwned=1">,<script>window.pwned=2</script>,cat';
  const { page, errors } = await open(site.context,
    `${site.url}/?words=${encodeURIComponent(words)}`);
  await titleUp(page);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.locator('img').count(), 0);
  assert.equal(await page.locator('#words-panel script').count(), 0);
  const message = await page.locator('#words-message').textContent();
  assert.match(message, /The link's list has problems/);
  assert.match(message, /word 1: '<img src=x/);
  assert.equal(await page.getByRole('textbox', WORDS_BOX).inputValue(),
    words.split(',').join('\n'));
  assert.equal(await wordsButton(page).textContent(), 'Words: the game\'s words');
  assert.deepEqual(errors, []);
  await page.close();
});

// The panel in a small window and in the 640 x 480 frame of a school page.
const SCHOOL = `<!doctype html><title>School</title><body style="margin:0">
<iframe id="game" src="/" width="640" height="480" style="border:0" title="Cloud Spell 2">
</iframe></body>`;

test('the panel fits a small page, keeps what was typed and keeps the focus', async (t) => {
  for (const s of [
    { name: 'a 320 x 240 window', viewport: { width: 320, height: 240 } },
    { name: 'a 640 x 480 frame', viewport: { width: 800, height: 600 }, frame: true },
  ]) {
    await t.test(s.name, async () => {
      const own = await launch({ viewport: s.viewport });
      const page = await own.context.newPage();
      let game = page;
      if (s.frame) {
        await page.route(`${site.url}/school.html`, (route) =>
          route.fulfill({ body: SCHOOL, contentType: 'text/html' }));
        await page.goto(`${site.url}/school.html`);
        game = page.frame({ url: `${site.url}/` });
      } else {
        await page.goto(site.url);
      }
      await titleUp(game);
      await wordsButton(game).click();
      const dialog = game.getByRole('dialog', { name: 'Your words' });
      await dialog.waitFor();
      assert.equal(await dialog.getAttribute('aria-modal'), 'true');
      // The panel lies on the page; what does not fit scrolls inside it.
      const size = await game.evaluate(() => [innerWidth, innerHeight]);
      const box = await game.evaluate(() => {
        const r = document.getElementById('words-panel').getBoundingClientRect();
        return { x: r.x, y: r.y, right: r.right, bottom: r.bottom };
      });
      assert.ok(box.x >= 0 && box.y >= 0 && box.right <= size[0] && box.bottom <= size[1],
        JSON.stringify(box));
      for (const name of ['Play these words', 'Use the game\'s words', 'Close']) {
        const button = game.getByRole('button', { name });
        await button.scrollIntoViewIfNeeded();
        const b = await game.evaluate((n) => {
          const e = [...document.querySelectorAll('#words-panel button')]
            .find((x) => x.textContent === n);
          return document.elementFromPoint(e.getBoundingClientRect().x + 4,
            e.getBoundingClientRect().y + 4) === e;
        }, name);
        assert.ok(b, `${name} can be clicked`);
      }
      const text = game.getByRole('textbox', { name: 'Your words, one a line' });
      await text.fill('cat\ndog');
      // A click beside the panel changes nothing.
      await page.mouse.click(2, 2);
      assert.ok(await dialog.isVisible(), 'the panel stays');
      assert.equal(await text.inputValue(), 'cat\ndog');
      // Tab goes round the panel's own controls.
      await text.focus();
      for (let i = 0; i < 6; ++i) {
        await page.keyboard.press(i % 2 ? 'Shift+Tab' : 'Tab');
        await page.keyboard.press('Tab');
        assert.ok(await game.evaluate(() =>
          document.getElementById('words-panel').contains(document.activeElement)),
        `focus in the panel after ${i + 1}`);
      }
      // Escape closes it; the focus goes back to the Words button; the draft stays.
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'hidden' });
      assert.match(await game.evaluate(() => document.activeElement.textContent), /^Words: /);
      await wordsButton(game).click();
      assert.equal(await text.inputValue(), 'cat\ndog');
      await game.getByRole('button', { name: 'Close' }).click();
      await dialog.waitFor({ state: 'hidden' });
      await wordsButton(game).click();
      assert.equal(await text.inputValue(), 'cat\ndog');
      assert.equal(await wordsButton(game).textContent(), 'Words: the game\'s words');
      await own.close();
    });
  }
});

// A fresh browser that keeps the list given (none for '').
async function browserKeeping(list) {
  const own = await launch();
  const page = await own.context.newPage();
  await page.goto(site.url);
  await page.evaluate((text) => {
    if (text) localStorage.setItem('cloudspell.words', text);
  }, list);
  await page.close();
  return own;
}

// A link has no lines: its problems are named by the word's place in it, empty
// places between commas not counted. A link of nothing but commas and spaces has
// no words, and changes nothing.
const LINKS = [
  { name: 'an empty link, nothing kept', kept: '', link: '', says: 'the game\'s words' },
  { name: 'an empty link, a list kept', kept: 'ox\nxo', link: '', says: 'your words (2)' },
  { name: 'a link of commas, nothing kept', kept: '', link: ',,,', says: 'the game\'s words' },
  { name: 'a link of commas and spaces, a list kept', kept: 'ox\nxo', link: ', ,,',
    says: 'your words (2)' },
  { name: 'a link with mistakes, nothing kept', kept: '', link: 'elephant',
    says: 'the game\'s words', message: /The link's list has problems, so the game plays the game's words\.\nword 1: 'elephant'/ },
  { name: 'a link with mistakes, a list kept', kept: 'ox\nxo', link: 'elephant',
    says: 'your words (2)', message: /The link's list has problems, so the game plays your words \(2\)\.\nword 1: 'elephant'/ },
  { name: 'a mistake named by the word\'s place in the link', kept: '', link: 'ship,,elephant,r2d2',
    says: 'the game\'s words', message: /\nword 2: 'elephant' has 8 letters; a word has 2 to 6\nword 3: 'r2d2' has a character outside A to Z\n/ },
  { name: 'a link too long, a list kept', kept: 'ox\nxo', link: 'cat,'.repeat(2001),
    says: 'your words (2)', message: /longer than 8000 characters, so the game plays your words \(2\)\./ },
];

test('a link that gives no words says what the game plays instead', async (t) => {
  for (const l of LINKS) {
    await t.test(l.name, async () => {
      const own = await browserKeeping(l.kept);
      const { page, errors } = await open(own.context,
        `${site.url}/?words=${encodeURIComponent(l.link)}`);
      await titleUp(page);
      await page.waitForTimeout(300);
      assert.equal(await wordsButton(page).textContent(), `Words: ${l.says}`);
      if (l.message) {
        assert.match(await page.locator('#words-message').textContent(), l.message);
        assert.equal(await page.getByRole('textbox', WORDS_BOX).inputValue(),
          l.link.length > 8000 ? l.kept : l.link.split(',').join('\n'));
      } else {
        assert.ok(await page.locator('#words-panel').isHidden());
      }
      assert.deepEqual(errors, []);
      await own.close();
    });
  }
});

test('after a bad link the game plays the list this browser keeps', { skip: NO_DESKTOP },
  async () => {
    const own = await browserKeeping('ox\nxo');
    const { page, errors } = await open(own.context, `${site.url}/?words=elephant`);
    await titleUp(page);
    await page.keyboard.press('Escape');
    await page.locator('#words-panel').waitFor({ state: 'hidden' });
    await play(page, 'ox');
    await missionWon(page);
    assert.deepEqual(errors, []);
    await own.close();
  });
