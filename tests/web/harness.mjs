// SPDX-License-Identifier: MIT
// What the end-to-end tests share: a static server on 127.0.0.1, the system's
// headless Chromium with a fresh profile, and readings of the page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

// The page as ./web-build makes it.
export const PAGE = fileURLToPath(new URL('../../build-web/', import.meta.url));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the files of one folder; returns {url, close}. With `lastModified`, as a
// plain file server such as `python3 -m http.server` does: each file's modification
// time as Last-Modified, no Cache-Control, and 304 to an If-Modified-Since not older.
export async function serve(root, { lastModified = false } = {}) {
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (path.endsWith('/')) path += 'index.html';
    try {
      const headers = { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream' };
      if (lastModified) {
        const modified = Math.floor((await stat(join(root, path))).mtimeMs / 1000) * 1000;
        const since = Date.parse(request.headers['if-modified-since'] ?? '');
        if (since >= modified) {
          response.writeHead(304);
          response.end();
          return;
        }
        headers['Last-Modified'] = new Date(modified).toUTCString();
      }
      const body = await readFile(join(root, path));
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    // The browser's service worker may keep a connection open after its page has
    // closed: a test's server ends them rather than wait for them.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// For all the tests of a file: a folder served (the page by default) and, unless
// the tests launch their own, one browser; both come up before the first test and
// close after the last; `ready` runs once they are up. The answer's url and context
// stand for the server's address and the browser's context.
export function served({ root = PAGE, browser = true, ready } = {}) {
  let server;
  let shared;
  const site = {
    get url() { return server.url; },
    get context() { return shared.context; },
  };
  before(async () => {
    server = await serve(root);
    if (browser) shared = await launch();
    await ready?.();
  });
  after(async () => {
    await shared?.close();
    await server?.close();
  });
  return site;
}

// Chromium as installed by the system, headless, with a new empty profile; options
// for the context (an emulated phone's viewport, touch) replace the desktop's.
export async function launch(options = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'cloudspell-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
    viewport: { width: 1000, height: 700 },
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens a page that fails the test on any script error; collects console lines.
export async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  const lines = [];
  page.on('pageerror', (e) => errors.push(e));
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(url);
  return { page, errors, lines };
}

// Waits for the console line starting with the word and returns its JSON.
export async function report(page, lines, word, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const line = lines.find((l) => l.startsWith(word + ' '));
    if (line) {
      lines.splice(lines.indexOf(line), 1);
      return JSON.parse(line.slice(word.length + 1));
    }
    if (Date.now() - start > timeout) throw new Error(`no "${word}" report`);
    await page.waitForTimeout(20);
  }
}

// A screenshot of the canvas, decoded by the browser itself: the colour at the
// centre of each of the 320 x 200 game pixels, and every distinct colour in it.
// The page may also be a frame inside a page.
export async function screenshot(page) {
  const png = await page.locator('#screen').screenshot();
  const shot = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    let grid = '';
    for (let y = 0; y < 200; ++y) {
      const py = Math.floor(((y + 0.5) * bitmap.height) / 200);
      for (let x = 0; x < 320; ++x) {
        const i = (py * bitmap.width + Math.floor(((x + 0.5) * bitmap.width) / 320)) * 4;
        grid += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
      }
    }
    return { grid: btoa(grid), colours: [...colours] };
  }, png.toString('base64'));
  return {
    pixels: Buffer.from(shot.grid, 'base64'),
    colours: shot.colours.map((c) => [c >> 16, (c >> 8) & 255, c & 255].join(',')).sort(),
  };
}

// The colour of game pixel (x, y) in a screenshot, as [red, green, blue].
export function gamePixel(shot, x, y) {
  const i = (y * 320 + x) * 3;
  return [...shot.pixels.subarray(i, i + 3)];
}

// The frequency of the longest tone in the samples: rising zero crossings over its
// run, gaps of silence ending a run; 0 without one. A crossing goes from below zero
// to above it: a tone that starts from silence in its high half, or ends into silence
// in its low half, has not crossed zero there (counted, either would make a period
// too short).
export function frequencyOf(samples, rate) {
  const rises = [];
  for (let i = 1; i + 1 < samples.length; ++i) {
    const above = samples[i] > 0 || (samples[i] === 0 && samples[i + 1] > 0);
    if (samples[i - 1] < 0 && above) rises.push(i);
  }
  let best = [];
  let run = [];
  for (const r of rises) {
    if (run.length && r - run[run.length - 1] > rate / 100) {
      if (run.length > best.length) best = run;
      run = [];
    }
    run.push(r);
  }
  if (run.length > best.length) best = run;
  if (best.length < 3) return 0;
  return ((best.length - 1) * rate) / (best[best.length - 1] - best[0]);
}

// The frequency of what the page's audio output plays, from its analyser's latest
// samples.
export async function playedFrequency(page) {
  return page.evaluate(`(() => {
    const { analyser, context } = window.cloudspell.audio;
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    return (${frequencyOf})(samples, context.sampleRate);
  })()`);
}

// Listens for up to two seconds until the output holds a tone within `within` Hz of
// `hz`; returns the frequency heard last (0: no tone).
export async function heard(page, hz, within) {
  let last = 0;
  for (let i = 0; i < 20 && Math.abs(last - hz) >= within; ++i) {
    await page.waitForTimeout(100);
    last = await playedFrequency(page);
  }
  return last;
}

// The desktop build's picture tool (cloudspell_screenshot), handed over by CTest:
// the browser must show the very pictures the desktop program shows.
export const DESKTOP_PICTURE = process.env.CLOUDSPELL_SCREENSHOT;
export const NO_DESKTOP = DESKTOP_PICTURE ? false : 'CLOUDSPELL_SCREENSHOT not given (tests/web/run)';

// The desktop program's picture of a named moment, as 320 x 200 RGB bytes.
export function desktopPicture(scene) {
  const folder = mkdtempSync(join(tmpdir(), 'cloudspell-picture-'));
  try {
    execFileSync(DESKTOP_PICTURE, [scene, join(folder, 'picture.ppm')]);
    const data = readFileSync(join(folder, 'picture.ppm'));
    const header = data.subarray(0, 20).toString('latin1').match(/^P6\s+320\s+200\s+255\s/);
    assert.ok(header, 'a 320 x 200 PPM');
    return data.subarray(header[0].length);
  } finally {
    rmSync(folder, { recursive: true });
  }
}

// Game pixels of the rows that differ from the expected picture, but for those the
// test leaves out.
export function differences(shot, expected, rows, leaveOut) {
  let count = 0;
  for (let y = rows[0]; y < rows[1]; ++y) {
    for (let x = 0; x < 320; ++x) {
      const i = (y * 320 + x) * 3;
      if (!leaveOut(x, y) && !expected.subarray(i, i + 3).equals(shot.pixels.subarray(i, i + 3))) {
        ++count;
      }
    }
  }
  return count;
}

// The pointer, drawn by the game over the picture, at the centre until the mouse moves.
export const underPointer = (x, y) => x >= 160 && x < 176 && y >= 99 && y < 115;

// Colours of a rectangle of game pixels, as a set of 'r,g,b'.
export function colours(shot, x, y, w, h) {
  const set = new Set();
  for (let j = y; j < y + h; ++j) {
    for (let i = x; i < x + w; ++i) set.add(gamePixel(shot, i, j).join(','));
  }
  return set;
}

export const LOAD_BOX = [265, 103, 34, 29];
export const QUIT_PANEL = [106, 77, 107, 74];

// Waits until the game pixels of a rectangle differ from those of an earlier shot:
// a screen that stood there has gone. (The play screen's own test, its empty LOAD box,
// passes while the quit panel still stands beside it, during its answer key's hold.)
export async function leaves(page, shot, [x, y, w, h]) {
  const same = (now) => {
    for (let j = y; j < y + h; ++j) {
      for (let i = x; i < x + w; ++i) {
        if (gamePixel(now, i, j).join() !== gamePixel(shot, i, j).join()) return false;
      }
    }
    return true;
  };
  for (let i = 0; i < 50; ++i) {
    await page.waitForTimeout(100);
    if (!same(await screenshot(page))) return;
  }
  assert.fail('the screen stayed');
}
export const stripLetter = (i) => [23 + 8 * i, 126, 8, 5];

// Waits for the title; returns performance.now() when it came up. The game's state
// appears only once the page's set-up has made the runtime, some turns after loading.
export async function titleUp(page) {
  await page.waitForFunction(() => window.cloudspell !== undefined &&
                                   window.cloudspell.keyWaitAt !== null);
  return page.evaluate(() => window.cloudspell.keyWaitAt);
}

// Presses Play again and waits for the new game's title. The stopped game's state
// stays on the window until the new game's runtime is made, a few turns later, so
// its title (long since up) must not be taken for the new one's.
export async function playAgain(page) {
  await page.evaluate(() => { window.stoppedGame = window.cloudspell; });
  await page.getByRole('button', { name: 'Play again' }).click();
  await page.waitForFunction(() => window.cloudspell !== window.stoppedGame &&
                                   window.cloudspell.keyWaitAt !== null);
}

// Waits for the play screen: its LOAD box empty, in one colour.
export async function playScreenUp(page) {
  for (let i = 0; i < 50; ++i) {
    await page.waitForTimeout(100);
    if (colours(await screenshot(page), ...LOAD_BOX).size === 1) return;
  }
  assert.fail('no play screen');
}
