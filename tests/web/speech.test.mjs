// SPDX-License-Identifier: MIT
// The game's voice in the browser, with speechSynthesis observed: the letter's name
// when it is loaded, the word once the end tune is over, nothing with the Speech
// button off (kept for the next visit) or with a link's ?speech=off, the language
// of ?voice=LANG, and the live region that gets the same texts and the round's events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { served, titleUp, playScreenUp } from './harness.mjs';

const site = served();

// A page whose speechSynthesis records what it is asked to say instead of saying
// it; `voices` are the languages of the device's voices, each voice named by its
// language, and what is said records the voice chosen for it.
async function openObserved(url, voices = []) {
  const page = await site.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.addInitScript((languages) => {
    window.said = [];
    const synthesis = window.speechSynthesis;
    synthesis.speak = (u) => window.said.push(
      Object.assign({ text: u.text, lang: u.lang }, u.voice ? { voice: u.voice.name } : {}));
    synthesis.cancel = () => window.said.push({ cancel: true });
    if (languages.length) {
      synthesis.getVoices = () => languages.map((lang) => ({ lang, name: lang }));
      // The browser's own utterance takes none but its own voices.
      window.SpeechSynthesisUtterance = class {
        constructor(text) { this.text = text; this.lang = ''; this.voice = null; }
      };
    }
  }, voices);
  await page.goto(url);
  return { page, errors };
}

const ANY_KEY = 'Press any key for the next word.';

const spoken = (page) => page.evaluate(() => window.said.filter((s) => !s.cancel).map((s) => s.text));

async function waitForSaid(page, text) {
  for (let i = 0; i < 200; ++i) {
    if ((await spoken(page)).includes(text)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`"${text}" was never said; said: ${JSON.stringify(await spoken(page))}`);
}

// Past the title; Q loaded and taken back, then O and X dropped: OX is won.
async function winOx(page) {
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  for (const key of ['q', 'Backspace', 'o', 'Enter', 'x', 'Enter']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(key === 'Enter' ? 1500 : 200);
  }
}

test('each letter as it is loaded, the word once the round is won', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox`);
  await winOx(page);
  await waitForSaid(page, 'ox');
  // A letter goes to the device's voice as an initial, read as its name ("A" alone
  // may be read as a word); the word as it is.
  assert.deepEqual(await spoken(page), ['Q.', 'O.', 'X.', 'ox']);
  // The reader is told the word with the win, then that a key goes on.
  assert.equal(await page.locator('#live').textContent(), ANY_KEY);
  assert.equal(await page.locator('#live').getAttribute('aria-live'), 'polite');
  // The word came after the mission tune had played: it took seconds, not a moment.
  assert.deepEqual(errors, []);
  await page.close();
});

test('the live region tells the round: each letter, each drop, a refused key, the end', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox`);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  const live = () => page.locator('#live').textContent();
  const waitForLive = async (text) => {
    for (let i = 0; i < 150 && (await live()) !== text; ++i) await page.waitForTimeout(100);
    assert.equal(await live(), text);
  };
  await page.keyboard.press('q');
  await waitForLive('Q loaded');
  await page.keyboard.press('Enter');
  await waitForLive('No Q. Fuel 9 left');
  await page.keyboard.press('o');
  await waitForLive('O loaded');
  await page.keyboard.press('Enter');
  await waitForLive('O: letter 1');
  await page.keyboard.press('o');
  await waitForLive('O is used already');
  await page.keyboard.press('Enter');
  await waitForLive('Nothing loaded. Type a letter first');
  await page.keyboard.press('Enter');
  // Told again: the region's text changes, so a screen reader reads it again.
  await waitForLive('Nothing loaded. Type a letter first\u00a0');
  await page.keyboard.press('x');
  await page.keyboard.press('Enter');
  await waitForLive('Well done! The word was ox.');
  await waitForLive(ANY_KEY);
  assert.deepEqual(errors, []);
  await page.close();
});

const WON_OX = 'Well done! The word was ox.';

async function liveBecomes(page, text) {
  for (let i = 0; i < 100 && (await page.locator('#live').textContent()) !== text; ++i) {
    await page.waitForTimeout(100);
  }
  assert.equal(await page.locator('#live').textContent(), text);
}

test('a link\'s ?speech=off says nothing; the live region still follows', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox&speech=off`);
  assert.equal(await page.getByRole('button', { name: 'Speech off' }).getAttribute('aria-pressed'),
    'false');
  await winOx(page);
  // With speech off the game says nothing; the round's end reaches a screen reader
  // as its announcement, the word in it, and then that a key goes on.
  await liveBecomes(page, WON_OX);
  await liveBecomes(page, ANY_KEY);
  assert.deepEqual(await spoken(page), []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the Speech button turns speech off, and this browser keeps it off', async () => {
  let { page, errors } = await openObserved(`${site.url}/?words=ox`);
  const button = page.getByRole('button', { name: 'Speech on' });
  assert.equal(await button.getAttribute('aria-pressed'), 'true');
  await button.click();
  assert.equal(await page.locator('#speech').textContent(), 'Speech off');
  assert.deepEqual(errors, []);
  await page.close();

  ({ page, errors } = await openObserved(`${site.url}/?words=ox`));
  assert.equal(await page.locator('#speech').textContent(), 'Speech off');
  await winOx(page);
  // With speech off the game says nothing; the round's end reaches a screen reader
  // as its announcement, the word in it, and then that a key goes on.
  await liveBecomes(page, WON_OX);
  await liveBecomes(page, ANY_KEY);
  assert.deepEqual(await spoken(page), []);
  await page.getByRole('button', { name: 'Speech off' }).click();  // on again for the others
  assert.equal(await page.locator('#speech').textContent(), 'Speech on');
  assert.deepEqual(errors, []);
  await page.close();
});

// F2 and the Speech button are one switch: each shows on the button (and is kept in
// this browser), and each brings speech back after the other turned it off.
test('F2 and the Speech button are one switch', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox`);
  const button = page.locator('#speech');
  const shows = async (label) => {
    for (let i = 0; i < 20 && (await button.textContent()) !== label; ++i) {
      await page.waitForTimeout(100);
    }
    assert.equal(await button.textContent(), label);
    assert.equal(await button.getAttribute('aria-pressed'), label === 'Speech on' ? 'true' : 'false');
  };
  const loaded = async (key) => {
    await page.keyboard.press(key);
    await page.waitForTimeout(300);
  };
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  const cases = [
    { off: () => page.keyboard.press('F2'), on: () => button.click(), name: 'F2, then the button' },
    { off: () => button.click(), on: () => page.keyboard.press('F2'), name: 'the button, then F2' },
  ];
  for (const [i, c] of cases.entries()) {
    const [quiet, said] = i === 0 ? ['q', 'z'] : ['k', 'm'];
    await c.off();
    await shows('Speech off');
    await loaded(quiet);
    await c.on();
    await shows('Speech on');
    await loaded(said);
    // A letter goes to the voice as an initial, read as its name.
    assert.deepEqual((await spoken(page)).slice(-1), [`${said.toUpperCase()}.`], c.name);
    assert.ok(!(await spoken(page)).includes(`${quiet.toUpperCase()}.`),
      `${c.name}: nothing said while off`);
  }
  // F2 off is kept for the next visit, as the button's off is.
  await page.keyboard.press('F2');
  await shows('Speech off');
  await page.reload();
  await shows('Speech off');
  await button.click();
  await shows('Speech on');
  assert.deepEqual(errors, []);
  await page.close();
});

test('?voice=LANG says the words in that language; one with no voice says so', async () => {
  let { page, errors } = await openObserved(`${site.url}/?words=ox&voice=nl`);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await page.keyboard.press('k');
  await waitForSaid(page, 'K.');
  assert.deepEqual(await page.evaluate(() => window.said.filter((s) => !s.cancel)),
    [{ text: 'K.', lang: 'nl' }]);
  assert.deepEqual(errors, []);
  await page.close();

  ({ page, errors } = await openObserved(`${site.url}/?words=ox&voice=zz`, ['en-US', 'nl-NL']));
  await titleUp(page);
  assert.match(await page.locator('#note').textContent(),
    /No voice for the language “zz” here: words are said in English/);
  assert.deepEqual(errors, []);
  await page.close();
});

// ?voice= with a region (en-GB, nl-BE, or nl_NL as some systems write it) takes a
// device voice of exactly that region, else any voice of its language.
const REGIONS = [
  { name: 'en-GB: the British voice, not the first English one', voice: 'en-GB',
    device: ['en-US', 'en-GB', 'nl-NL'], says: 'en-GB' },
  { name: 'nl-BE: the Belgian voice', voice: 'nl-BE', device: ['en-US', 'nl-NL', 'nl-BE'],
    says: 'nl-BE' },
  { name: 'nl_NL, written with an underscore', voice: 'nl_NL', device: ['nl-BE', 'nl-NL'],
    says: 'nl-NL' },
  { name: 'nl-BE with no Belgian voice: a Dutch one', voice: 'nl-BE', device: ['en-US', 'nl-NL'],
    says: 'nl-NL' },
  { name: 'a region in lower case, a device voice written with an underscore', voice: 'en-gb',
    device: ['en_US', 'en_GB'], says: 'en_GB' },
];

test('?voice= with a region takes that region\'s voice, else one of its language', async (t) => {
  for (const r of REGIONS) {
    await t.test(r.name, async () => {
      const { page, errors } = await openObserved(`${site.url}/?words=ox&voice=${r.voice}`,
        r.device);
      await titleUp(page);
      assert.doesNotMatch(await page.locator('#note').textContent(), /No voice/);
      await page.keyboard.press('Space');
      await playScreenUp(page);
      await page.keyboard.press('k');
      await waitForSaid(page, 'K.');
      assert.deepEqual(await page.evaluate(() => window.said.filter((s) => !s.cancel)),
        [{ text: 'K.', lang: r.says, voice: r.says }]);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});
