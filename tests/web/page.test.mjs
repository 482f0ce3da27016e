// SPDX-License-Identifier: MIT
// The page around the game: inside another page's frame, offline after one visit,
// what it says when the game cannot start, a new game after a quit, and its weight.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  truncateSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import {
  served, serve, launch, open, screenshot, PAGE, colours, LOAD_BOX, titleUp, playScreenUp,
  playAgain,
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

// Sets the modification time of every file in the folder to `days` ago.
function aged(folder, days) {
  const when = new Date(Date.now() - days * 86400000);
  for (const name of readdirSync(folder, { recursive: true })) utimesSync(join(folder, name), when, when);
}

// A teacher copies a new build over the old one on a plain file server (no
// Cache-Control; files days old, which lets the browser keep them for hours without
// asking): the children get the new page on their next visit, and the new build's
// worker keeps the new files for playing offline.
test('a new build on a server without Cache-Control reaches the next visit', async () => {
  const site = await servedWith((f) => aged(f, 10), { lastModified: true });
  const browser = await launch();
  const { page, errors } = await open(browser.context, site.url);
  const build = () => page.evaluate(() => window.pageBuild);
  const pageJs = join(site.folder, 'page.js');
  const original = readFileSync(pageJs, 'utf8');
  try {
    await titleUp(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

    // A changed page.js alone: the worker in place fetches it on the next visit.
    writeFileSync(pageJs, `${original}\nwindow.pageBuild = 2;\n`);
    aged(site.folder, 5);
    await page.goto(site.url);
    await titleUp(page);
    assert.equal(await build(), 2, 'the changed page.js on the next visit');

    // A new build, worker included, found while the page is open: the new worker
    // fills its cache with the new files, not with those the browser still holds.
    const NEW = 'cloudspell-next-build';
    writeFileSync(pageJs, `${original}\nwindow.pageBuild = 3;\n`);
    const worker = join(site.folder, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/cloudspell-[0-9a-f]+/, NEW));
    aged(site.folder, 2);
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    const names = () => page.evaluate(() => caches.keys());
    for (let i = 0; i < 100 && (await names()).join() !== NEW; ++i) await page.waitForTimeout(100);
    assert.deepEqual(await names(), [NEW]);
    assert.match(await page.evaluate(async (name) =>
      (await (await caches.open(name)).match('page.js')).text(), NEW), /pageBuild = 3/);
    await browser.context.setOffline(true);
    await page.goto(site.url);
    await titleUp(page);
    assert.equal(await build(), 3, 'the new page.js offline');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await site.close();
  }
});

// The page's folder served with one change to its files.
async function servedWith(change, options) {
  const folder = mkdtempSync(join(tmpdir(), 'cloudspell-page-'));
  cpSync(PAGE, folder, { recursive: true });
  change(folder);
  const changed = await serve(folder, options);
  return {
    url: changed.url,
    folder,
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
  await playAgain(page);
  assert.equal(await page.evaluate(() => window.cloudspell.stopped), false);
  assert.ok(!(await again.isVisible()));
  await page.keyboard.press('Space');
  await playScreenUp(page);
  assert.deepEqual(errors, []);
  await page.close();
});

// Quit from full screen (on a touch screen, with the picture's own ESC key): the page
// leaves full screen, and Play again is there to be pressed.
test('after a quit in full screen, Play again shows', async () => {
  const { page, errors } = await open(site.context, site.url);
  await titleUp(page);
  await page.keyboard.press('Space');
  await playScreenUp(page);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForTimeout(300);
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + (24.5 * box.width) / 320, box.y + (157.5 * box.height) / 200);
  await page.waitForTimeout(800);
  await page.keyboard.press('y');
  await page.waitForFunction(() => window.cloudspell.stopped);
  const again = page.getByRole('button', { name: 'Play again' });
  await again.waitFor({ state: 'visible', timeout: 3000 });
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);
  const shown = await again.boundingBox();
  assert.ok(shown.width > 0 && shown.height > 0, JSON.stringify(shown));
  await playAgain(page);
  assert.deepEqual(errors, []);
  await page.close();
});

// A school's page on another server frames the game: with allow="fullscreen" the Full
// screen button works, without it the button is not shown and F11 does nothing.
test('the Full screen button only where the frame allows full screen', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'cloudspell-school-'));
  const school = await serve(folder);
  // The school's server is another origin: localhost, where the game is at 127.0.0.1.
  const schoolUrl = school.url.replace('127.0.0.1', 'localhost');
  try {
    for (const allow of ['fullscreen', null]) {
      await t.test(allow ? 'allow="fullscreen"' : 'no allow', async () => {
        writeFileSync(join(folder, 'school.html'), `<!doctype html><title>School</title><link rel="icon" href="data:,">
          <iframe id="game" src="${site.url}/" width="640" height="480" title="Cloud Spell 2"
          ${allow ? `allow="${allow}"` : ''}></iframe>`);
        const page = await site.context.newPage();
        const problems = [];
        page.on('pageerror', (e) => problems.push(e.message));
        page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
        await page.goto(`${schoolUrl}/school.html`);
        const frame = page.frameLocator('#game');
        let game;
        for (let i = 0; i < 100 && !game; ++i) {
          game = page.frames().find((f) => f.url() === `${site.url}/`);
          await page.waitForTimeout(50);
        }
        await game.waitForFunction(() => window.cloudspell);
        await titleUp(game);
        const button = frame.getByRole('button', { name: 'Full screen' });
        assert.equal(await button.isVisible(), allow !== null);
        if (allow) {
          await button.click();
          await game.waitForFunction(() => document.fullscreenElement !== null);
        } else {
          await frame.locator('#screen').click();
          await page.keyboard.press('F11');
          await page.waitForTimeout(500);
          assert.equal(await game.evaluate(() => document.fullscreenElement), null);
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  } finally {
    await school.close();
    rmSync(folder, { recursive: true });
  }
});

test('the canvas and every control are named for a screen reader', async () => {
  const { page } = await open(site.context, site.url);
  await titleUp(page);
  const canvas = page.getByRole('img', { name: 'Cloud Spell 2' });
  assert.match(await canvas.getAttribute('aria-describedby'), /\S/);
  const about = await page.locator(`#${await canvas.getAttribute('aria-describedby')}`)
    .textContent();
  assert.match(about, /letter/);
  // Tab reaches the word list's button, the Results button, the Speech button, then
  // the full-screen button: real buttons with labels.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent),
    'Words: the game\'s words');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Results');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Speech on');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Full screen');
  assert.ok(await page.getByRole('button', { name: 'Full screen' }).isVisible());
  // Each key is named by what it shows, so that a spoken "tap A" finds it.
  const names = await page.locator('button').evaluateAll((list) =>
    list.map((b) => b.getAttribute('aria-label') ?? b.textContent));
  for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') assert.ok(names.includes(letter), letter);
  for (const name of ['DROP', 'ERASE', 'ESC', 'F1', 'Play again', 'Speech on', 'Full screen', 'Play these words',
    'Use the game\'s words', 'Close']) {
    assert.ok(names.includes(name), name);
  }
  await page.close();
});

// The limit was 100 KB until the round records and their Results panel came (the
// summary's code in the wasm, records.js): 116 KB when it was raised to 125 KB, and
// 106.0 KB once the scripts were minified and the wasm optimised for size; 91.3 KB
// once the wasm left out printf, dlmalloc and the Asyncify of calls that never sleep,
// and the runtime's script went through Closure; 82.1 KB once the runtime's script left
// out strftime and exceptions and the wasm the type information, exceptions, streams
// and the cosine, with the word table front-coded. The compressed copies and the
// scripts' source maps are not fetched by a visit.
test('the page weighs under 84 KB gzipped, all files of a first visit', () => {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (!/\.(gz|br|map)$/.test(name)) files.push(path);
    }
  };
  walk(PAGE);
  let total = 0;
  for (const file of files) total += gzipSync(readFileSync(file), { level: 9 }).length;
  console.log(`page weight ${(total / 1024).toFixed(1)} KB gzipped, ${files.length} files`);
  assert.ok(total < 84 * 1024, `${total} bytes`);
});

// The first picture, the game's title, needs the page, its script and the game's
// two files; the panels and the records come after it (panels.js, held back here
// until the title is up), and a press on the Words button before they are here
// opens the panel once they are. What the browser fetches for itself (the icon, the
// manifest) is not the picture's. 75.1 KB when the panels moved out (74.1 KB with
// `gzip -9`, whose deflate does a little better on the wasm).
test('the first picture needs under 76 KB gzipped, the panels come after it', async () => {
  const browser = await launch({ serviceWorkers: 'block' });
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/panels.js', async (route) => {
    await held;
    await route.continue();
  });
  const fetched = new Set();
  page.on('requestfinished', (request) => {
    const path = new URL(request.url()).pathname.slice(1) || 'index.html';
    if (!/\.(png|webmanifest)$/.test(path)) fetched.add(path);
  });
  try {
    await page.goto(site.url);
    await titleUp(page);
    const files = [...fetched].sort();
    let total = 0;
    for (const file of files) total += gzipSync(readFileSync(join(PAGE, file)), { level: 9 }).length;
    console.log(`first picture ${(total / 1024).toFixed(1)} KB gzipped: ${files.join(' ')}`);
    assert.ok(files.includes('cloudspell.wasm') && files.includes('page.js'), files.join());
    assert.ok(!files.includes('panels.js'), 'the panels are not waited for');
    assert.ok(total < 76 * 1024, `${total} bytes`);
    await page.locator('#words').click();
    assert.ok(await page.locator('#words-shade').isHidden(), 'no panel without its module');
    release();
    await page.locator('#words-panel').waitFor({ state: 'visible' });
    assert.deepEqual(errors, []);
  } finally {
    release();
    await browser.close();
  }
});

// The panels lost on the way (the connection gone just after the page came): the
// game plays, the note beside the picture says what is missing, and the page tries
// again. Should the connection come back, the panels work, the note goes, and a round
// played is in the Results; should it not, the note says what to do.
async function until(page, check, what) {
  for (let i = 0; i < 300; ++i) {
    if (await check()) return;
    await page.waitForTimeout(100);
  }
  assert.fail(what);
}

test('panels that cannot be loaded are told beside the picture, and tried again', async (t) => {
  const cases = [
    { name: 'the connection never comes back', failures: Infinity,
      says: /Words and Results could not be loaded, and rounds are not kept: reload the page/ },
    { name: 'the connection comes back after the first try', failures: 1 },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const browser = await launch({ serviceWorkers: 'block' });
      const page = await browser.context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e));
      let failed = 0;
      await page.route((url) => /\/panels\.js(\?|$)/.test(url.pathname + url.search), (route) => {
        if (failed === c.failures) return route.continue();
        ++failed;
        return route.abort('internetdisconnected');
      });
      try {
        await page.goto(`${site.url}/?words=ox&player=Ann`);
        await titleUp(page);
        const note = page.locator('#note');
        await note.waitFor({ state: 'visible' });
        assert.match(await note.textContent(), /Words and Results/);
        if (c.says) {
          await until(page, async () => c.says.test(await note.textContent()),
            'the note never said what to do');
          await page.locator('#words').click();
          await page.waitForTimeout(500);
          assert.ok(await page.locator('#words-shade').isHidden(), 'no panel without its module');
          assert.ok(failed > 1, `tried ${failed} times`);
        } else {
          await note.waitFor({ state: 'hidden', timeout: 15000 });
          // A round of the link's words, won: O and X.
          await page.keyboard.press('Space');
          await playScreenUp(page);
          for (const letter of ['o', 'x']) {
            await page.keyboard.press(letter);
            await until(page, async () => (await page.locator('#live').textContent())
              .startsWith(`${letter.toUpperCase()} loaded`), `${letter} was not loaded`);
            await page.keyboard.press('Enter');
            await page.waitForTimeout(700);
          }
          await until(page, async () => /Press any key/.test(
            await page.locator('#live').textContent()), 'the round was not won');
          await page.getByRole('button', { name: 'Results' }).click();
          const panel = page.getByRole('dialog', { name: 'Results' });
          await panel.waitFor();
          const lastRounds = () => page.getByRole('table', { name: 'Last rounds of Ann' })
            .locator('tbody tr').evaluateAll((rows) => rows.map((r) =>
              [...r.cells].slice(1, 5).map((cell) => cell.textContent)));
          await until(page, async () => (await lastRounds()).length > 0, 'no round in the Results');
          assert.deepEqual(await lastRounds(), [['ox', 'won', '0', 'O+ X+']]);
        }
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});

// A school's server may send the compressed copies as they are (nginx's gzip_static):
// each must be its file, whole, as this build made it.
test('each text file and the wasm has gzip and brotli copies of itself beside it', () => {
  const files = ['index.html', 'page.js', 'page.js.map', 'panels.js', 'panels.js.map', 'chunk.js',
    'chunk.js.map', 'cloudspell.js', 'cloudspell.wasm', 'manifest.webmanifest', 'sw.js'];
  for (const file of files) {
    const original = readFileSync(join(PAGE, file));
    assert.ok(gunzipSync(readFileSync(join(PAGE, `${file}.gz`))).equals(original), `${file}.gz`);
    assert.ok(brotliDecompressSync(readFileSync(join(PAGE, `${file}.br`))).equals(original),
      `${file}.br`);
  }
});

// The page is drawn before its script runs: no script the parser waits for.
test('no script holds up the page\'s first picture', () => {
  const html = readFileSync(join(PAGE, 'index.html'), 'utf8');
  const scripts = [...html.matchAll(/<script\b[^>]*>/g)].map((m) => m[0]);
  assert.ok(scripts.some((tag) => /src="page\.js"/.test(tag)), 'the page loads page.js');
  for (const tag of scripts) assert.match(tag, /\s(defer|async)[\s>]|type="module"/, tag);
});
