// SPDX-License-Identifier: MIT
// A teacher's view of the page: the word said first (?say=first) and again on the
// Say the word button, each round won or lost kept in this browser under the
// player's name (?player=), the Results panel's summary, its CSV download and its
// Clear; a name the game refuses, and a browser that keeps nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import {
  served, launch, open, titleUp, playScreenUp, screenshot, leaves, QUIT_PANEL,
} from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const site = served();

const ANY_KEY = 'Press any key for the next word.';
const HEADER = 'time,player,list,word,letters,misses,result,seconds';
// Local date and time with its offset, as a spreadsheet reads it.
const WHEN = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/;

// A page whose speechSynthesis records what it is asked to say; `before` runs in
// the page before its scripts (a browser that keeps nothing, say).
async function openObserved(url, before = () => {}) {
  const page = await site.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.addInitScript(() => {
    window.said = [];
    speechSynthesis.speak = (u) => window.said.push(u.text);
    speechSynthesis.cancel = () => {};
  });
  await page.addInitScript(before);
  await page.goto(url);
  return { page, errors };
}

const saidTimes = async (page, text) =>
  (await page.evaluate(() => window.said)).filter((s) => s === text).length;

async function until(page, check, what) {
  for (let i = 0; i < 200; ++i) {
    if (await check()) return;
    await page.waitForTimeout(100);
  }
  assert.fail(what);
}

const live = (page) => page.locator('#live').textContent();
const liveIs = (page, text) => until(page, async () => (await live(page)) === text,
  `the live region never said "${text}"`);

// Each letter loaded and dropped, waiting for the game to tell the drop.
async function drop(page, letters) {
  for (const letter of letters) {
    const before = await live(page);
    await page.keyboard.press(letter);
    await liveIs(page, `${letter.toUpperCase()} loaded`);
    await page.keyboard.press('Enter');
    await until(page, async () => !(await live(page)).endsWith('loaded') &&
      (await live(page)) !== before, `the drop of ${letter} was not told`);
  }
}

// The rows kept in this browser's IndexedDB, oldest first.
const keptRows = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('cloudspell');
  request.onsuccess = () => {
    const rows = request.result.transaction('rounds').objectStore('rounds').getAll();
    rows.onsuccess = () => resolve(rows.result);
    rows.onerror = reject;
  };
  request.onerror = reject;
}));

// Deletes every row kept, as the browser's own "clear site data" would.
const clearRows = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('cloudspell');
  request.onsuccess = () => {
    const t = request.result.transaction('rounds', 'readwrite');
    t.objectStore('rounds').clear();
    t.oncomplete = resolve;
    t.onerror = reject;
  };
  request.onerror = reject;
}));

const sayButton = (page) => page.getByRole('button', { name: 'Say the word' });

// The table of a heading's rows, each row its cells' text.
const tableRows = (page, label) => page.getByRole('table', { name: label })
  .locator('tbody tr').evaluateAll((rows) => rows.map((r) =>
    [...r.cells].map((c) => c.textContent)));

test('Ann wins ox, then loses it: heard first, kept, summed, downloaded, cleared',
  async () => {
    const { page, errors } = await openObserved(
      `${site.url}/?words=ox&player=Ann&say=first`);
    await titleUp(page);
    // On the title F3 would be any key and start the game: the button rests.
    assert.equal(await sayButton(page).isDisabled(), true, 'resting on the title');
    assert.equal(await saidTimes(page, 'ox'), 0, 'the word is not said before its round');
    await page.keyboard.press('Space');
    await playScreenUp(page);
    await until(page, async () => (await saidTimes(page, 'ox')) === 1,
      'the word was not said as the play screen stood');
    await sayButton(page).click();
    await until(page, async () => (await saidTimes(page, 'ox')) === 2,
      'Say the word did not say it again');
    // The quit panel takes only Y or N: the button rests while it asks.
    await page.keyboard.press('Escape');
    await until(page, () => sayButton(page).isDisabled(), 'resting on the quit panel');
    const asking = await screenshot(page);
    await page.keyboard.press('n');
    await leaves(page, asking, QUIT_PANEL);
    assert.equal(await sayButton(page).isDisabled(), false, 'back after N');
    await page.waitForTimeout(1000);  // the N key shown pressed: keys then are forgotten

    // Won with one miss: Q, then O and X.
    await drop(page, ['q', 'o', 'x']);
    await liveIs(page, ANY_KEY);
    const wonSaid = await saidTimes(page, 'ox');
    await sayButton(page).click();
    await until(page, async () => (await saidTimes(page, 'ox')) === wonSaid + 1,
      'Say the word on the win screen did not say the word');
    await page.waitForTimeout(500);
    assert.equal(await live(page), ANY_KEY, 'the win screen stays');

    // Lost: ten letters that ox has not.
    await page.keyboard.press('Space');
    await playScreenUp(page);
    const lost = 'abcdefghij'.split('');
    await drop(page, lost.slice(0, 9));
    await page.keyboard.press('j');
    await page.keyboard.press('Enter');
    await liveIs(page, ANY_KEY);
    await until(page, async () => (await keptRows(page)).length === 2, 'two rows kept');

    // The Results panel: Ann's word, played twice and won once, 1 and 10 misses.
    await page.getByRole('button', { name: 'Results' }).click();
    const panel = page.getByRole('dialog', { name: 'Results' });
    await panel.waitFor();
    await until(page, async () => (await panel.textContent()).includes('Ann'), 'Ann is shown');
    const words = await tableRows(page, 'Words of Ann');
    assert.equal(words.length, 1);
    const [word, played, won, average, wrong] = words[0];
    assert.deepEqual([word, played, won, average], ['ox', '2', '1', '5.5']);
    const wrongLetters = wrong.split(' ');
    assert.ok(wrongLetters.length > 0, 'the letters dropped wrongly are named');
    for (const letter of wrongLetters) {
      assert.ok('QABCDEFGHIJ'.includes(letter) && letter.length === 1,
        `${letter} was dropped wrongly`);
    }
    const last = await tableRows(page, 'Last rounds of Ann');
    // Newest first: the lost round, then the won one.
    assert.deepEqual(last.map(([, w, result, misses, letters, , list]) =>
      [w, result, misses, letters, list]), [
      ['ox', 'lost', '10', 'A- B- C- D- E- F- G- H- I- J-', 'link'],
      ['ox', 'won', '1', 'Q- O+ X+', 'link'],
    ]);
    assert.deepEqual(errors, []);

    // The open panel passes axe; the game gets no key meanwhile.
    await page.addScriptTag({ path: AXE });
    const violations = await page.evaluate(async () => (await window.axe.run(document, {
      rules: { 'label-content-name-mismatch': { enabled: true } },
    })).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(violations, []);
    await page.keyboard.press('n');
    await page.waitForTimeout(500);
    assert.equal(await live(page), ANY_KEY, 'the loss screen took no key from the panel');

    // The CSV: the header, then a row a round in the order played, CRLF after each.
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Download CSV' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), 'cloudspell-rounds.csv');
    const csv = await readFile(await download.path(), 'utf8');
    assert.ok(csv.endsWith('\r\n'), 'each row ends with CRLF');
    const [header, ...rows] = csv.slice(0, -2).split('\r\n');
    assert.equal(header, HEADER);
    assert.equal(rows.length, 2);
    const fields = rows.map((r) => r.split(','));
    for (const f of fields) {
      assert.match(f[0], WHEN);
      assert.ok(Number(f[7]) > 0, `seconds: ${f[7]}`);
    }
    assert.deepEqual(fields.map((f) => f.slice(1, 7)), [
      ['Ann', 'link', 'ox', 'Q- O+ X+', '1', 'won'],
      ['Ann', 'link', 'ox', 'A- B- C- D- E- F- G- H- I- J-', '10', 'lost'],
    ]);

    // Clear asks first: kept is kept, deleted is gone.
    await page.getByRole('button', { name: 'Clear results' }).click();
    assert.match(await page.locator('#results-question').textContent(), /Delete all 2 rounds/);
    await page.getByRole('button', { name: 'Keep them' }).click();
    assert.equal((await keptRows(page)).length, 2);
    await page.getByRole('button', { name: 'Clear results' }).click();
    await page.getByRole('button', { name: 'Delete them' }).click();
    await until(page, async () => /No results yet/.test(await panel.textContent()),
      'the panel does not say there are none');
    assert.deepEqual(await keptRows(page), []);
    assert.equal(await page.getByRole('button', { name: 'Download CSV' }).isDisabled(), true);

    // Tab goes round the panel's own controls.
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press(i % 2 ? 'Shift+Tab' : 'Tab');
      await page.keyboard.press('Tab');
      assert.ok(await page.evaluate(() =>
        document.getElementById('results-panel').contains(document.activeElement)),
      `focus in the panel after ${i + 1}`);
    }
    // Escape closes it and the focus is back on the Results button.
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'results');
    assert.deepEqual(errors, []);
    await page.close();
  });

test('with speech off, say-first and Say the word say nothing; the round is kept',
  async () => {
    const { page, errors } = await openObserved(`${site.url}/?words=ox&say=first&speech=off`,
      () => localStorage.clear());
    await titleUp(page);
    await page.keyboard.press('Space');
    await playScreenUp(page);
    await sayButton(page).click();
    await drop(page, ['o', 'x']);
    await liveIs(page, ANY_KEY);
    await sayButton(page).click();
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.said), []);
    const rows = await keptRows(page);
    assert.deepEqual(rows[rows.length - 1].split(',').slice(1, 7),
      ['', 'link', 'ox', 'O+ X+', '0', 'won']);
    await clearRows(page);  // the next tests start with none kept
    assert.deepEqual(errors, []);
    await page.close();
  });

// A record's time is the browser's local date and time with the zone's offset from
// UTC, here Newfoundland's, three and a half hours behind (-03:30, or -02:30 in
// summer): the sign and the minutes of an offset as the zone has them.
test('a round\'s time is the local time in the browser\'s zone, with its offset', async () => {
  const browser = await launch({ timezoneId: 'America/St_Johns' });
  const { page, errors } = await open(browser.context, `${site.url}/?words=ox`);
  try {
    await titleUp(page);
    await page.keyboard.press('Space');
    await playScreenUp(page);
    await drop(page, ['o', 'x']);
    await liveIs(page, ANY_KEY);
    const rows = await keptRows(page);
    const time = rows[rows.length - 1].split(',')[0];
    const offset = await page.evaluate(() => new Date().getTimezoneOffset());
    assert.equal(time.slice(19), offset === 150 ? '-02:30' : '-03:30', time);
    const shown = await page.evaluate((t) => {
      const d = new Date();
      const local = new Date(Number(t.slice(0, 4)), Number(t.slice(5, 7)) - 1,
        Number(t.slice(8, 10)), Number(t.slice(11, 13)), Number(t.slice(14, 16)),
        Number(t.slice(17, 19)));
      return (d - local) / 1000;
    }, time);
    assert.ok(shown >= 0 && shown < 120, `${time}: ${shown} s before the browser's clock`);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// Where the browser keeps nothing, the panel says so, shows this visit's rounds, and
// the game plays on.
const BLOCKED = [
  { name: 'no IndexedDB', says: /keeps no data/, block: () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  } },
  { name: 'IndexedDB refused (private browsing)', says: /refused/, block: () => {
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('refused', 'InvalidStateError') };
      setTimeout(() => request.onerror({ preventDefault() {} }), 0);
      return request;
    };
  } },
  { name: 'storage full', says: /storage is full/, block: () => {
    IDBObjectStore.prototype.add = function () {
      throw new DOMException('full', 'QuotaExceededError');
    };
  } },
];

test('a browser that keeps nothing: the panel says so, the game plays on', async (t) => {
  for (const c of BLOCKED) {
    await t.test(c.name, async () => {
      const { page, errors } = await openObserved(`${site.url}/?words=ox`, c.block);
      await titleUp(page);
      await page.keyboard.press('Space');
      await playScreenUp(page);
      await drop(page, ['o', 'x']);
      await liveIs(page, ANY_KEY);
      await page.getByRole('button', { name: 'Results' }).click();
      const problem = page.locator('#results-problem');
      await until(page, async () => c.says.test(await problem.textContent()),
        `the panel does not say ${c.says}`);
      assert.match(await problem.textContent(), /not kept in this browser/);
      // This visit's round is still shown.
      const words = await tableRows(page, 'Words of (no name)');
      assert.deepEqual(words.map((w) => w.slice(0, 3)), [['ox', '1', '1']]);
      // Closed, the game takes the next key: the next round.
      await page.keyboard.press('Escape');
      await page.keyboard.press('n');
      await playScreenUp(page);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the words panel keeps the name and say-first; a name refused is named beside it',
  async (t) => {
    const LINKS = [
      { name: 'a link\'s name of 41 letters', player: 'a'.repeat(41),
        says: 'The link\'s name is not taken: a player\'s name is at most 40 characters. ' +
          'Rounds are recorded with no name.' },
      { name: 'a link\'s name with a line break', player: 'Ann%0ABea',
        says: 'The link\'s name is not taken: a player\'s name has no control characters. ' +
          'Rounds are recorded with no name.' },
    ];
    for (const c of LINKS) {
      await t.test(c.name, async () => {
        const { page, errors } = await openObserved(`${site.url}/?player=${c.player}`);
        await titleUp(page);
        await page.locator('#words-panel').waitFor({ state: 'visible' });
        assert.equal(await page.locator('#player-message').textContent(), c.says);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'player');
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    await t.test('typed in the panel, kept for the next visit', async () => {
      let { page, errors } = await openObserved(`${site.url}/?words=ox`);
      await titleUp(page);
      assert.equal(await sayButton(page).count(), 0, 'no Say the word without say-first');
      await page.getByRole('button', { name: /^Words: / }).click();
      await page.getByRole('checkbox', { name: 'Say each word first' }).check();
      const field = page.getByRole('textbox', { name: 'Player\'s name' });
      await field.fill('Zoë');
      await field.press('Enter');
      const message = page.locator('#player-message');
      assert.equal(await message.textContent(), 'Rounds are recorded for \u201cZoë\u201d.');
      await field.fill('z'.repeat(41));
      await page.getByRole('button', { name: 'Use this name' }).click();
      assert.equal(await message.textContent(), 'The name is not taken: a player\'s name is ' +
        'at most 40 characters. Rounds are still recorded for \u201cZoë\u201d.');
      await page.keyboard.press('Escape');
      await page.locator('#screen').click();
      await playScreenUp(page);
      await until(page, async () => (await saidTimes(page, 'ox')) === 1, 'the word said first');
      await drop(page, ['o', 'x']);
      await liveIs(page, ANY_KEY);
      await until(page, async () => (await keptRows(page)).length === 1, 'a row kept');
      assert.equal((await keptRows(page))[0].split(',')[1], 'Zoë');
      assert.deepEqual(errors, []);
      await page.close();

      ({ page, errors } = await openObserved(`${site.url}/`));
      await titleUp(page);
      assert.equal(await page.locator('#player').inputValue(), 'Zoë');
      assert.equal(await page.locator('#say-first').isChecked(), true);
      await sayButton(page).waitFor();
      await page.getByRole('button', { name: /^Words: / }).click();
      await page.getByRole('checkbox', { name: 'Say each word first' }).uncheck();
      assert.equal(await sayButton(page).count(), 0, 'Say the word goes with say-first');
      await page.getByRole('dialog', { name: 'Your words' })
        .getByRole('button', { name: 'Results' }).click();
      await page.getByRole('button', { name: 'Clear results' }).click();
      await page.getByRole('button', { name: 'Delete them' }).click();
      await until(page, async () => (await keptRows(page)).length === 0, 'cleared');
      assert.deepEqual(errors, []);
      await page.close();
    });
  });

// A row as the game writes it, for a browser that has kept many.
const OLD_ROW = (i) => `2026-01-05T10:${String(i % 60).padStart(2, '0')}:00+01:00,Old,panel,cat,` +
  `C+ A+ T+,0,won,${i}`;
const LIMIT = 100000;

test('the newest 100,000 rounds are kept, and summed', async () => {
  // No name or choice left by another visit.
  const { page, errors } = await openObserved(`${site.url}/?words=ox`,
    () => localStorage.clear());
  await titleUp(page);
  await page.evaluate(({ rows }) => new Promise((resolve, reject) => {
    const request = indexedDB.open('cloudspell');
    request.onsuccess = () => {
      const t = request.result.transaction('rounds', 'readwrite');
      t.objectStore('rounds').clear();
      for (const row of rows) t.objectStore('rounds').add(row);
      t.oncomplete = resolve;
      t.onerror = reject;
    };
  }), { rows: Array.from({ length: LIMIT }, (_, i) => OLD_ROW(i)) });
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await drop(page, ['o', 'x']);
  await liveIs(page, ANY_KEY);
  let rows;
  await until(page, async () => {
    rows = await keptRows(page);
    return rows[rows.length - 1].includes(',ox,');
  }, 'the new round kept');
  assert.equal(rows.length, LIMIT);
  assert.equal(rows[0], OLD_ROW(1), 'the oldest gone');
  await page.getByRole('button', { name: 'Results' }).click();
  await until(page, async () => (await page.locator('#results-summary').textContent())
    .includes(`${LIMIT} rounds kept`), 'the panel sums them all');
  assert.deepEqual((await tableRows(page, 'Words of (no name)')).map((w) => w.slice(0, 3)),
    [['ox', '1', '1']]);
  assert.deepEqual(errors, []);
  await page.close();
});
