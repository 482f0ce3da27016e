// SPDX-License-Identifier: MIT
// Where the page puts the picture, its own buttons and the letter keys, from a
// 320 x 240 frame to a 4K screen: nothing of the page over the picture, every label
// whole and no word of it broken over two lines, keys a child's finger can take with
// labels a child reads; and the picture's own keys (F1, DROP) answering a click
// wherever on them it lands. The page's buttons as a keyboard user finds them, with a
// focus ring that shows, and the Full screen button only where full screen is allowed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  served, launch, screenshot, colours, LOAD_BOX, titleUp, playScreenUp,
} from './harness.mjs';

const site = served({ browser: false });

// A school's page with the game in a frame of the given size.
const host = (width, height) => `<!doctype html><title>School</title>
<body style="margin:0"><h1 style="margin:0;height:60px">Spelling corner</h1>
<iframe id="game" src="/" width="${width}" height="${height}" style="border:0"
 title="Cloud Spell 2"></iframe></body>`;

// The game in a window of the size, or in a frame of it on a larger page; returns the
// page, the frame the game runs in, and a close().
async function gameAt(s) {
  const browser = await launch({
    viewport: s.frame ? { width: s.width + 200, height: s.height + 200 }
      : { width: s.width, height: s.height },
    hasTouch: !!s.touch, isMobile: !!s.touch && !s.laptop,  // a laptop's page is not a phone's
  });
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  let game = page;
  if (s.frame) {
    await page.route(`${site.url}/school.html`, (route) =>
      route.fulfill({ body: host(s.width, s.height), contentType: 'text/html' }));
    await page.goto(`${site.url}/school.html`);
    game = page.frame({ url: `${site.url}/` });
  } else {
    await page.goto(site.url + (s.query ?? ''));
  }
  await titleUp(game);
  return { page, game, errors, close: () => browser.close() };
}

// Runs the checks on the game at the size; the browser closes whatever they find.
async function withGame(s, checks) {
  const at = await gameAt(s);
  try {
    await checks(at);
    assert.deepEqual(at.errors, []);
  } finally {
    await at.close();
  }
}

// What lies where, read in the game's page: the picture's box, the element under each
// point of a 16 x 16 grid over the picture (its edges included), and every button
// shown, with whether its label fits it, the words of its label that the browser
// broke over two lines (read from the lines as drawn) and its label's size.
function readPage() {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const screen = document.getElementById('screen');
  const picture = box(screen);
  const under = new Set();
  // Whole pixels: the browser rounds a point between two.
  for (let i = 0; i <= 16; ++i) {
    for (let j = 0; j <= 16; ++j) {
      const x = Math.ceil(picture.x) + Math.floor((i * (Math.floor(picture.width) - 1)) / 16);
      const y = Math.ceil(picture.y) + Math.floor((j * (Math.floor(picture.height) - 1)) / 16);
      const e = document.elementFromPoint(x, y);
      under.add(e ? e.id || e.tagName : 'nothing');
    }
  }
  const brokenWords = (b) => {
    const text = b.firstChild;
    const broken = [];
    for (const word of text.data.matchAll(/\S+/g)) {
      const range = document.createRange();
      range.setStart(text, word.index);
      range.setEnd(text, word.index + word[0].length);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
      if (lines.size > 1) broken.push(word[0]);
    }
    return broken;
  };
  const buttons = [...document.querySelectorAll('button')]
    .filter((b) => b.getClientRects().length && getComputedStyle(b).visibility === 'visible')
    .map((b) => ({
      text: b.textContent, box: box(b),
      fits: b.scrollWidth <= b.clientWidth && b.scrollHeight <= b.clientHeight,
      broken: brokenWords(b), font: parseFloat(getComputedStyle(b).fontSize),
    }));
  return { picture, under: [...under], buttons, width: innerWidth, height: innerHeight,
    fullscreenEnabled: document.fullscreenEnabled };
}

const overlap = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, w, h) => a.x >= 0 && a.y >= 0 && a.x + a.width <= w + 0.01 &&
  a.y + a.height <= h + 0.01;
const LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');
const KEYS = [...LETTERS, 'ESC', 'F1', 'ERASE', 'DROP'];

// Sizes from a small frame to a 4K screen; on touch screens, the smallest key a
// player of that screen should get: at least 48 px, larger where there is room for it.
// Where 48 px keys leave the picture less than `picture` of the page (0.8 unless
// said), the keys come first: a child's finger needs them.
const SIZES = [
  { name: 'a 320 x 240 window', width: 320, height: 240 },
  { name: 'a 320 x 240 frame', width: 320, height: 240, frame: true },
  { name: 'the 640 x 480 frame of a school page', width: 640, height: 480, frame: true },
  { name: 'a 1024 x 768 window', width: 1024, height: 768 },
  { name: 'a laptop, 1280 x 800', width: 1280, height: 800 },
  { name: 'a full HD screen', width: 1920, height: 1080 },
  { name: 'a 4K screen', width: 3840, height: 2160 },
  { name: 'an upright window', width: 600, height: 900 },
  { name: 'a phone, upright', width: 390, height: 844, touch: true, key: 64 },
  { name: 'a small phone, sideways', width: 667, height: 375, touch: true, key: 48,
    picture: 0.5 },
  { name: 'a phone, sideways', width: 844, height: 390, touch: true, key: 48 },
  // 48 px keys beside or below would leave the picture less than half its size here:
  // the picture takes them, and the game's own letter strip takes taps.
  { name: 'a 4-inch phone, sideways', width: 568, height: 320, touch: true, noKeys: true },
  { name: 'a touch Chromebook', width: 1366, height: 768, touch: true, laptop: true, key: 56 },
  { name: 'the 640 x 480 frame of a school page, on a tablet', width: 640, height: 480,
    frame: true, touch: true, key: 48, picture: 0.5 },
  { name: 'an 800 x 600 frame on a tablet', width: 800, height: 600, frame: true, touch: true,
    key: 48, picture: 0.5 },
  // The smallest 4:3 frame the README names for tablets, and one too small for keys.
  { name: 'a 584 x 438 frame on a tablet', width: 584, height: 438, frame: true, touch: true,
    key: 48, picture: 0.5 },
  { name: 'a 548 x 411 frame on a tablet', width: 548, height: 411, frame: true, touch: true,
    noKeys: true },
  { name: 'a tablet, landscape', width: 1024, height: 768, touch: true, key: 56 },
  { name: 'a touch laptop, 1280 x 800', width: 1280, height: 800, touch: true, key: 56 },
  // Eight keys across 820 px.
  { name: 'a tablet, upright', width: 820, height: 1180, touch: true, key: 95 },
  { name: 'a small tablet, upright', width: 768, height: 1024, touch: true, key: 80 },
];

// The page as a player sees it: on a touch screen at the title (where "Tap to play"
// shows) and again in play.
async function checkPage(at, s, when) {
  const seen = await at.game.evaluate(readPage);
  const { picture, width, height } = seen;
  assert.deepEqual(seen.under, ['screen'], `${when}: only the picture under the picture`);
  assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, JSON.stringify(picture));
  assert.ok(inside(picture, width, height), 'the picture on the page');
  // The picture keeps most of the page: the buttons take a strip, not a share.
  assert.ok(picture.width >= (s.picture ?? 0.8) * Math.min(width, (height * 4) / 3),
    `${when}: ${picture.width} px`);
  const texts = seen.buttons.map((b) => b.text);
  assert.ok(texts.some((t) => t.startsWith('Words: ')), 'the Words button is shown');
  assert.equal(texts.includes('Full screen'), seen.fullscreenEnabled,
    'the Full screen button where full screen is allowed');
  for (const [i, b] of seen.buttons.entries()) {
    assert.ok(b.fits, `${when}: "${b.text}" fits its button`);
    assert.deepEqual(b.broken, [], `${when}: no word of "${b.text}" broken over two lines`);
    assert.ok(inside(b.box, width, height), `"${b.text}" on the page`);
    assert.ok(!overlap(b.box, picture), `"${b.text}" off the picture`);
    for (const other of seen.buttons.slice(i + 1)) {
      assert.ok(!overlap(b.box, other.box), `"${b.text}" clear of "${other.text}"`);
    }
  }
  const keys = seen.buttons.filter((b) => KEYS.includes(b.text));
  assert.equal(keys.length, s.touch && !s.noKeys ? 30 : 0,
    `${when}: the letter keys on a touch screen only`);
  for (const k of keys) {
    assert.ok(k.box.width >= s.key && k.box.height >= s.key,
      `${k.text}: ${k.box.width} x ${k.box.height}, at least ${s.key}`);
    assert.ok(k.font >= 16, `${k.text}: a label of ${k.font} px`);
  }
  if (keys.length) {
    // Below the picture, the keys start right after it (or after the page's
    // buttons); nothing but the page's buttons between them.
    const top = Math.min(...keys.map((k) => k.box.y));
    if (top >= picture.y + picture.height) {
      assert.ok(top - (picture.y + picture.height) <= 64, `keys at ${top}`);
    }
  }
}

// With words said first the bar holds a Say the word button as well, where it has room:
// what it shows still fits whole, off the picture.
test('with words said first, every button beside the picture still whole', async (t) => {
  const sizes = SIZES.filter((s) => !s.frame && !s.noKeys && s.width <= 1366);
  for (const s of sizes) {
    await t.test(s.name, async () => {
      await withGame({ ...s, query: '/?say=first' }, async (at) => {
        await checkPage(at, s, 'at the title');
        if (s.width >= 1024 && !s.touch) {
          assert.ok(await at.game.locator('#say').isVisible(), 'Say the word beside the picture');
        }
      });
    });
  }
});

test('the picture is the game\'s wherever it is clicked; every button beside it, whole',
  async (t) => {
    for (const s of SIZES) {
      await t.test(s.name, async () => {
        await withGame(s, async (at) => {
          await checkPage(at, s, 'at the title');
          if (!s.touch) return;
          await at.page.touchscreen.tap(...(await pagePoint(at, 160, 100)));
          await playScreenUp(at.game);
          await checkPage(at, s, 'in play');
        });
      });
    }
  });

// Where a game pixel is on the page the test drives (frames included).
async function pagePoint(at, x, y) {
  const box = await (at.game === at.page ? at.page.locator('#screen')
    : at.page.frameLocator('#game').locator('#screen')).boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200];
}

async function loadBox(game) {
  return colours(await screenshot(game), ...LOAD_BOX).size;
}

async function waitFor(condition, what) {
  for (let i = 0; i < 40; ++i) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(what);
}

// The lowest rows of the F1 key (10, 170, 28 x 23, clickable a row lower) and of
// the DROP key's lower-left block (242, 169, 24 x 21, the same), where the page's
// buttons used to lie.
const F1_LOW = [23, 192];
const DROP_LOW = [253, 189];

test('a click on the lowest part of F1 and DROP acts in the game', async (t) => {
  for (const s of [
    { name: 'the 640 x 480 frame of a school page', width: 640, height: 480, frame: true },
    { name: 'a 640 x 480 window', width: 640, height: 480 },
    { name: 'a laptop, 1280 x 800', width: 1280, height: 800 },
  ]) {
    await t.test(s.name, async () => {
      await withGame(s, async (at) => {
        await at.page.mouse.click(...(await pagePoint(at, 160, 100)));
        await playScreenUp(at.game);
        await at.page.keyboard.press('e');
        await waitFor(async () => (await loadBox(at.game)) > 1, 'E loaded');
        await at.page.mouse.click(...(await pagePoint(at, ...DROP_LOW)));
        await waitFor(async () => (await loadBox(at.game)) === 1, 'the E dropped by DROP');
        assert.equal(await at.game.evaluate(() => document.fullscreenElement), null);

        await at.page.mouse.click(...(await pagePoint(at, ...F1_LOW)));
        // The about screen: grey text on black, where the sky and the panel were.
        await waitFor(async () => {
          const all = colours(await screenshot(at.game), 0, 0, 320, 200);
          return [...all].sort().join(' ') === '0,0,0 170,170,170';
        }, 'the about screen');
        assert.ok(await at.game.locator('#words-shade').isHidden(), 'no word panel');
      });
    });
  }
});

// A keyboard user reaches the page's buttons with Tab and presses the one with the
// focus ring with Enter or Space; the letter loaded stays loaded meanwhile. A button a
// click left the focus on shows no ring and takes no key: Enter drops the letter.
test('while the game plays, Enter presses the button Tab reached, and only that', async () => {
  await withGame({ width: 1000, height: 700 }, async (at) => {
    const { page } = at;
    const speech = () => page.locator('#speech').textContent();
    await page.keyboard.press('Space');
    await playScreenUp(page);
    await page.keyboard.press('e');
    await waitFor(async () => (await loadBox(page)) > 1, 'E loaded');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'words');
    await page.keyboard.press('Enter');
    await page.locator('#words-panel').waitFor({ state: 'visible' });
    await page.keyboard.press('Escape');
    await page.locator('#words-panel').waitFor({ state: 'hidden' });
    for (const id of ['results', 'speech']) {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), id);
    }
    for (const [key, after] of [['Enter', 'Speech off'], [' ', 'Speech on']]) {
      await page.keyboard.press(key);
      await waitFor(async () => (await speech()) === after, `${key} pressed the Speech button`);
    }
    await page.waitForTimeout(300);
    assert.ok((await loadBox(page)) > 1, 'the E still loaded');

    // The panel opened and closed with the mouse: the focus is back on the Words
    // button, without a ring.
    await page.locator('#words').click();
    await page.locator('#words-close').click();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'words');
    await page.keyboard.press('Enter');
    await waitFor(async () => (await loadBox(page)) === 1, 'Enter dropped the E');
    assert.ok(await page.locator('#words-panel').isHidden(), 'no word panel');
    await page.keyboard.press('a');
    await waitFor(async () => (await loadBox(page)) > 1, 'A loaded');
    assert.equal(await page.locator('#words-text').inputValue(), '');
  });
});

// The page's pixels in a box, decoded by the browser.
async function pixels(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    return [...canvas.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height).data];
  }, png.toString('base64'));
}

// WCAG's relative luminance and contrast ratio of two colours.
const luminance = (r, g, b) => {
  const c = (v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * c(r) + 0.7152 * c(g) + 0.0722 * c(b);
};
const contrast = (a, b) => {
  const [hi, lo] = [luminance(...a), luminance(...b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

// WCAG 2.2's focus appearance: the pixels that change between the button focused and
// not, by a contrast of at least 3:1, cover at least a 2 px line around the button;
// counted on the bar around it, where a recoloured border or a hairline is not enough.
test('the focus ring on each of the page\'s buttons is plainly visible', async () => {
  await withGame({ width: 1000, height: 700 }, async (at) => {
    const { page } = at;
    for (const id of ['words', 'results', 'speech', 'fullscreen']) {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), id);
      const b = await page.locator(`#${id}`).boundingBox();
      const clip = { x: Math.floor(b.x) - 8, y: Math.floor(b.y) - 8,
        width: Math.ceil(b.width) + 16, height: Math.ceil(b.height) + 16 };
      const focused = await pixels(page, clip);
      await page.evaluate(() => document.activeElement.blur());
      const plain = await pixels(page, clip);
      await page.locator(`#${id}`).focus();
      const onButton = (x, y) => x >= Math.floor(b.x) && x < Math.ceil(b.x + b.width) &&
        y >= Math.floor(b.y) && y < Math.ceil(b.y + b.height);
      let changed = 0;
      for (let i = 0; i < plain.length; i += 4) {
        const x = clip.x + ((i / 4) % clip.width);
        const y = clip.y + Math.floor(i / 4 / clip.width);
        if (!onButton(x, y) && contrast(focused.slice(i, i + 3), plain.slice(i, i + 3)) >= 3) {
          ++changed;
        }
      }
      const perimeter = 2 * 2 * (b.width + b.height);
      assert.ok(changed >= perimeter, `${id}: ${changed} px changed by 3:1, at least ${perimeter}`);
    }
  });
});

test('on a touch screen the page says "Tap to play" beside the title, until the tap',
  async () => {
    await withGame({ width: 390, height: 844, touch: true }, async (at) => {
      const { page } = at;
      const tap = page.getByText('Tap to play');
      await tap.waitFor({ state: 'visible' });
      assert.ok(!overlap(await tap.boundingBox(), await page.locator('#screen').boundingBox()));
      const [x, y] = await pagePoint(at, 160, 100);
      await page.touchscreen.tap(x, y);
      await tap.waitFor({ state: 'hidden' });
      await playScreenUp(page);
    });
  });

test('after a quit on a touch screen the letter keys go with the game', async () => {
  await withGame({ width: 844, height: 390, touch: true }, async (at) => {
    const { page } = at;
    await page.touchscreen.tap(...(await pagePoint(at, 160, 100)));
    await playScreenUp(page);
    await page.getByRole('button', { name: 'Q', exact: true }).waitFor();
    // Taps only: a real keyboard would put the keys away by itself.
    await page.touchscreen.tap(...(await pagePoint(at, 24, 157)));  // the game's ESC key
    await page.waitForTimeout(800);
    await page.touchscreen.tap(...(await pagePoint(at, 138, 115)));  // the quit panel's Y
    await page.waitForFunction(() => window.cloudspell.stopped);
    await page.locator('#keys').waitFor({ state: 'hidden' });
    const again = page.getByRole('button', { name: 'Play again' });
    assert.ok(await again.isVisible());
    assert.ok(!overlap(await again.boundingBox(), await page.locator('#screen').boundingBox()));
  });
});

test('when the game cannot start, only the message shows', async () => {
  const browser = await launch({ viewport: { width: 1024, height: 768 }, hasTouch: true,
    isMobile: true });
  const page = await browser.context.newPage();
  await page.route(/cloudspell\.wasm$/, (route) => route.fulfill({ status: 404 }));
  await page.goto(site.url);
  await page.waitForFunction(() => !document.getElementById('status').className);
  assert.match(await page.locator('#status').textContent(), /missing on the server/);
  for (const hidden of ['#screen', '#keys', '#bar']) {
    assert.ok(await page.locator(hidden).isHidden(), `${hidden} hidden`);
  }
  await browser.close();
});
