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
// it; `voices` are the languages of the device's voices.
async function openObserved(url, voices = []) {
  const page = await site.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.addInitScript((languages) => {
    window.said = [];
    const synthesis = window.speechSynthesis;
    synthesis.speak = (u) => window.said.push({ text: u.text, lang: u.lang });
    synthesis.cancel = () => window.said.push({ cancel: true });
    if (languages.length) {
      synthesis.getVoices = () => languages.map((lang) => ({ lang, name: lang }));
    }
  }, voices);
  await page.goto(url);
  return { page, errors };
}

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
  assert.deepEqual(await spoken(page), ['Q', 'O', 'X', 'ox']);
  assert.equal(await page.locator('#live').textContent(), 'ox');
  assert.equal(await page.locator('#live').getAttribute('aria-live'), 'polite');
  // The word came after the mission tune had played: it took seconds, not a moment.
  assert.deepEqual(errors, []);
  await page.close();
});

test('the live region tells the round: the letter loaded, a miss with the fuel left', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox`);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  const live = () => page.locator('#live').textContent();
  const waitForLive = async (text) => {
    for (let i = 0; i < 50 && (await live()) !== text; ++i) await page.waitForTimeout(100);
    assert.equal(await live(), text);
  };
  await page.keyboard.press('q');
  await waitForLive('Q loaded');
  await page.keyboard.press('Enter');
  await waitForLive('No Q. Fuel 9 left');
  await page.keyboard.press('o');
  await waitForLive('O loaded');
  await page.keyboard.press('Enter');
  await waitForLive('O fills 1 slot');
  assert.deepEqual(errors, []);
  await page.close();
});

const WON_OX = 'Well done! The word was ox.';

test('a link\'s ?speech=off says nothing; the live region still follows', async () => {
  const { page, errors } = await openObserved(`${site.url}/?words=ox&speech=off`);
  assert.equal(await page.getByRole('button', { name: 'Speech off' }).getAttribute('aria-pressed'),
    'false');
  await winOx(page);
  // With speech off the game says nothing, and the round's end reaches a screen
  // reader as its announcement, the word in it.
  for (let i = 0; i < 100 && (await page.locator('#live').textContent()) !== WON_OX; ++i) {
    await page.waitForTimeout(100);
  }
  assert.equal(await page.locator('#live').textContent(), WON_OX);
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
  for (let i = 0; i < 100 && (await page.locator('#live').textContent()) !== WON_OX; ++i) {
    await page.waitForTimeout(100);
  }
  assert.equal(await page.locator('#live').textContent(), WON_OX);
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
    assert.deepEqual((await spoken(page)).slice(-1), [said.toUpperCase()], c.name);
    assert.ok(!(await spoken(page)).includes(quiet.toUpperCase()), `${c.name}: nothing said while off`);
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
  await waitForSaid(page, 'K');
  assert.deepEqual(await page.evaluate(() => window.said.filter((s) => !s.cancel)),
    [{ text: 'K', lang: 'nl' }]);
  assert.deepEqual(errors, []);
  await page.close();

  ({ page, errors } = await openObserved(`${site.url}/?words=ox&voice=zz`, ['en-US', 'nl-NL']));
  await titleUp(page);
  assert.match(await page.locator('#note').textContent(),
    /No voice for the language “zz” here: words are said in English/);
  assert.deepEqual(errors, []);
  await page.close();
});
