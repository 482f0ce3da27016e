// SPDX-License-Identifier: MIT
// The page around the game: inside another page's frame, offline after one visit,
// what it says when the game cannot start, a new game after a quit, and its weight.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, truncateSync,
  cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  served, serve, launch, open, screenshot, PAGE, colours, LOAD_BOX, titleUp, playScreenUp,
} from './harness.mjs';

const site = served();

// A school's page, taller than the window, with the game in a 640 x 480 frame.
const HOST = `<!doctype html><title>School</title>
<body style="margin:0"><h1>Spelling corner</h1>
<iframe id="game" src="/" width="640" height="480" title="Cloud Spell 2"></iframe>
<div style="height:3000px">More of the page</div></body>`;

test('in a frame of another page, a click gives the game the keyboard', async () => {
  const page = await site.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.route(`${site.url}/school.html`, (route) =>
    route.fulfill({ body: HOST, contentType: 'text/html' }));
  await page.goto(`${site.url}/school.html`);
  const frame = page.frame({ url: `${site.url}/` });
  await titleUp(frame);
  await page.frameLocator('#game').locator('#screen').click();
  await playScreenUp(frame);
  await page.keyboard.press('e');
  for (let i = 0; i < 20 && colours(await screenshot(frame), ...LOAD_BOX).size === 1; ++i) {
    await page.waitForTimeout(100);
  }
  assert.ok(colours(await screenshot(frame), ...LOAD_BOX).size > 1, 'E in the LOAD box');
  for (const key of ['Space', 'ArrowDown', 'PageDown', 'End']) await page.keyboard.press(key);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the school page stays put');
  assert.deepEqual(errors, []);
  await page.close();
});

test('after one visit the game loads and plays offline', async () => {
  const offline = await launch();
  const { page, errors } = await open(offline.context, site.url);
  await titleUp(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await offline.context.setOffline(true);
  await page.reload();
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await page.keyboard.press('e');
  await page.waitForTimeout(500);
  assert.ok(colours(await screenshot(page), ...LOAD_BOX).size > 1, 'E in the LOAD box');
  assert.deepEqual(errors, []);
  await offline.close();
});

// The page's folder served with one change to its files.
async function servedWith(change) {
  const folder = mkdtempSync(join(tmpdir(), 'cloudspell-page-'));
  cpSync(PAGE, folder, { recursive: true });
  change(folder);
  const changed = await serve(folder);
  return {
    url: changed.url,
    close: async () => {
      await changed.close();
      rmSync(folder, { recursive: true });
    },
  };
}

const FAILURES = [
  { name: 'opened from a file', url: () => `file://${PAGE}index.html`,
    says: /web server.*python3 -m http\.server -d build-web.*desktop program/s },
  { name: 'a missing .wasm', change: (f) => rmSync(join(f, 'cloudspell.wasm')),
    says: /cloudspell\.wasm is missing on the server \(HTTP 404\)/ },
  { name: 'a truncated .wasm',
    change: (f) => truncateSync(join(f, 'cloudspell.wasm'),
      Math.floor(statSync(join(f, 'cloudspell.wasm')).size / 2)),
    says: /cloudspell\.wasm is damaged or incomplete/ },
  { name: 'a browser without WebAssembly', change: () => {},
    before: () => { delete window.WebAssembly; }, says: /cannot run WebAssembly/ },
];

test('when the game cannot start, the page says why', async (t) => {
  for (const f of FAILURES) {
    await t.test(f.name, async () => {
      const changed = f.change ? await servedWith(f.change) : null;
      const page = await site.context.newPage();
      if (f.before) await page.addInitScript(f.before);
      await page.goto(f.url ? f.url() : changed.url);
      await page.waitForFunction(() => !document.getElementById('status').className);
      const status = page.locator('#status');
      assert.ok(await status.isVisible());
      assert.match(await status.textContent(), f.says);
      await page.close();
      await changed?.close();
    });
  }
});

test('until the title shows, the page says it is loading', async () => {
  const fresh = await servedWith(() => {});
  const page = await site.context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(/cloudspell\.wasm$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(fresh.url);
  await page.waitForTimeout(300);
  assert.match(await page.locator('#status').textContent(), /Loading/);
  assert.ok(await page.locator('#status').isVisible());
  release();
  await titleUp(page);
  await page.locator('#status').waitFor({ state: 'hidden' });
  await page.close();
  await fresh.close();
});

test('after a quit the text screen stays and Play again starts a new game', async () => {
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(800);
  await page.keyboard.press('y');
  await page.waitForFunction(() => window.cloudspell.stopped);
  const again = page.getByRole('button', { name: 'Play again' });
  await again.waitFor({ state: 'visible' });
  // The game leaves an empty text screen, and it stays under the button.
  assert.deepEqual((await screenshot(page)).colours, ['0,0,0']);
  await again.click();
  await titleUp(page);
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false);
  assert.ok(!(await again.isVisible()));
  await page.keyboard.press('Space');
  await playScreenUp(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the canvas and every control are named for a screen reader', async () => {
  const { page } = await open(site.context, site.url);
  await titleUp(page);
  const canvas = page.getByRole('img', { name: 'Cloud Spell 2' });
  assert.match(await canvas.getAttribute('aria-describedby'), /\S/);
  const about = await page.locator(`#${await canvas.getAttribute('aria-describedby')}`)
    .textContent();
  assert.match(about, /letter/);
  // Tab reaches the word list's button, then the full-screen button: real buttons
  // with labels.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent),
    'Words: the game\'s words');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Full screen');
  assert.ok(await page.getByRole('button', { name: 'Full screen' }).isVisible());
  // Each key is named by what it shows, so that a spoken "tap A" finds it.
  const names = await page.locator('button').evaluateAll((list) =>
    list.map((b) => b.getAttribute('aria-label') ?? b.textContent));
  for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') assert.ok(names.includes(letter), letter);
  for (const name of ['DROP', 'ERASE', 'Play again', 'Full screen', 'Play these words',
    'Use the game\'s words', 'Close']) {
    assert.ok(names.includes(name), name);
  }
  await page.close();
});

test('the page weighs under 100 KB gzipped, all files of a first visit', () => {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(path);
    }
  };
  walk(PAGE);
  let total = 0;
  for (const file of files) total += gzipSync(readFileSync(file), { level: 9 }).length;
  console.log(`page weight ${(total / 1024).toFixed(1)} KB gzipped, ${files.length} files`);
  assert.ok(total < 100 * 1024, `${total} bytes`);
});
