// SPDX-License-Identifier: MIT
// What the browser version costs while a child sits at it: the CPU of every Chromium
// process (browser, renderer, compositor, audio, network), from /proc, as a share of
// one core, on each screen that waits (the title, idle play, the about text, the
// quit panel, a won round's panel) and on three pages measured in the same run, the
// same way: an empty page (the floor: the browser itself), a page whose only
// content is a 320 x 200 canvas, scaled as the game's, with a band of it changed
// once a tick (the floor of any picture that moves at the game's rate, as the sky
// does in play), and the same canvas with one pixel changed once a tick (the floor
// of any change the browser shows at that rate). The system's headless Chromium at
// 1280 x 800 with the GPU off (software compositing), one page open at a time. Each
// figure's split by Chromium's process type (browser, renderer, gpu-process,
// utility) goes to standard error with it.
//   node bench/web_cpu.mjs [SECONDS=20] [ROUNDS=3] [FOLDER[=NAME]...]
// Each FOLDER is a built page (build-web/ by default); naming two (an older build
// and this one) measures them in turn in every round, so that both share the
// machine's load of the moment. Prints each figure's median and range over the
// rounds. A busy machine raises every figure, the empty page's too: compare within
// one run only.
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve, launch } from '../tests/web/harness.mjs';

const SECONDS = Number(process.argv[2] ?? 20);
const ROUNDS = Number(process.argv[3] ?? 3);
const builds = (process.argv.length > 4 ? process.argv.slice(4) : ['build-web']).map((a) => {
  const [folder, name] = a.split('=');
  return { folder: resolve(folder), name: name ?? folder };
});
// After reaching a screen, before measuring: the audio output rests after 3 s of
// silence, and a screen that waits is measured as it waits.
const SETTLE_MS = 4000;
const TICKS_PER_SECOND = 100;  // USER_HZ of /proc/PID/stat on Linux

// What a Chromium process does, from its command line: browser, renderer, gpu-process,
// or its utility's service (NetworkService, AudioService...).
function processType(pid) {
  let line;
  try {
    line = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
  } catch {
    return 'ended';
  }
  const type = line.match(/--type=([a-z-]+)/)?.[1];
  if (type === undefined) return 'browser';
  if (type !== 'utility') return type;
  return line.match(/--utility-sub-type=(?:\w+\.)*(\w+)/)?.[1] ?? 'utility';
}

// CPU seconds used so far by each process descended from this one.
function processTimes() {
  const parents = new Map();
  const times = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'latin1');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
    times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND);
  }
  const ours = new Map();
  for (const [pid, time] of times) {
    for (let p = parents.get(pid); p !== undefined; p = parents.get(p)) {
      if (p === process.pid) {
        ours.set(pid, time);
        break;
      }
    }
  }
  return ours;
}

// Percent of one core over SECONDS, in all and by process type; a process started
// meanwhile counts from zero.
async function cpuShare() {
  const before = processTimes();
  const start = performance.now();
  await new Promise((r) => setTimeout(r, SECONDS * 1000));
  const after = processTimes();
  const wall = (performance.now() - start) / 1000;
  let used = 0;
  const byType = new Map();
  for (const [pid, time] of after) {
    const share = ((time - (before.get(pid) ?? 0)) / wall) * 100;
    used += share;
    const type = processType(pid);
    byType.set(type, (byType.get(type) ?? 0) + share);
  }
  return { total: used, byType };
}

const pause = (page, ms) => page.waitForTimeout(ms);

// The screens, in the order one visit reaches them. The round's word is "cat" (a
// link's word list), so that it can be won without looking.
const STATES = [
  ['title', async (page) => page.waitForFunction(() => window.cloudspell.keyWaitAt !== null)],
  ['idle play', async (page) => {
    await page.keyboard.press('Space');
    await pause(page, 1500);
  }],
  ['about text', async (page) => {
    await page.keyboard.press('F1');
    await pause(page, 500);
  }],
  ['quit panel', async (page) => {
    await page.keyboard.press('Space');  // back to play
    await pause(page, 500);
    await page.keyboard.press('Escape');
    await pause(page, 1000);
  }],
  ['won round', async (page) => {
    await page.keyboard.press('n');
    await pause(page, 1000);
    for (const letter of 'cat') {
      await page.keyboard.press(letter);
      await pause(page, 300);
      await page.keyboard.press('Enter');
      await pause(page, 3500);  // the drop, its parachute and tune
    }
    await pause(page, 8000);  // the aircraft flies off, the panel and its tune
  }],
];

const empty = mkdtempSync(join(tmpdir(), 'cloudspell-empty-'));
writeFileSync(join(empty, 'index.html'),
  '<!doctype html><html lang="en"><meta charset="utf-8"><title>Empty</title>' +
  '<body style="margin:0;background:#000"></body></html>\n');
// The canvas as the game's page makes it (opaque, low latency, scaled crisp by the
// browser to the height of the window at 4:3), changed by `tick` each 54.925 ms tick
// and nothing else done: no game, no wake-ups but the timer's.
const tickPage = (title, image, tick) => `<!doctype html><html lang="en"><meta charset="utf-8">
<title>${title}</title><body style="margin:0;background:#000">
<canvas id="screen" width="320" height="200"
  style="display:block;height:100vh;width:133.33vh;image-rendering:pixelated"></canvas>
<script>
const context = document.getElementById('screen').getContext('2d', {alpha: false, desynchronized: true});
const image = new ImageData(${image});
let step = 0;
setInterval(() => {
${tick}
  context.putImageData(image, 0, 0);
}, 54.925);
</script></body></html>
`;
// Its 65-row band of sky moved, as the sky moves in play.
writeFileSync(join(empty, 'moving.html'), tickPage('A band that moves once a tick', '320, 65', `
  step = (step + 4) % 320;
  for (let i = 0; i < image.data.length; i += 4) {
    image.data[i] = (i / 4 + step) % 320 < 160 ? 255 : 0;
    image.data[i + 2] = 160;
    image.data[i + 3] = 255;
  }`));
// One pixel of it changed.
writeFileSync(join(empty, 'pixel.html'), tickPage('A pixel that changes once a tick', '1, 1', `
  image.data[0] = (step = 1 - step) * 255;
  image.data[3] = 255;`));

const figures = new Map();  // "name: state" -> [percent per round]
const record = (key, { total, byType }) => {
  if (!figures.has(key)) figures.set(key, []);
  figures.get(key).push(total);
  const parts = [...byType].filter(([, share]) => share >= 0.05).sort((a, b) => b[1] - a[1])
    .map(([type, share]) => `${type} ${share.toFixed(2)}`);
  console.error(`  ${key}: ${total.toFixed(2)}% (${parts.join(', ')})`);
};

const browser = await launch({ viewport: { width: 1280, height: 800 } });
const servers = [];
try {
  const emptyServer = await serve(empty);
  servers.push(emptyServer);
  for (const build of builds) {
    build.server = await serve(build.folder);
    servers.push(build.server);
  }
  // Only the measured page is open.
  const only = async () => {
    const page = await browser.context.newPage();
    for (const other of browser.context.pages()) if (other !== page) await other.close();
    return page;
  };
  // The browser's own start-up is over before the first figure.
  await (await only()).goto(`${emptyServer.url}/`);
  await new Promise((r) => setTimeout(r, 5000));
  for (let round = 1; round <= ROUNDS; ++round) {
    console.error(`round ${round} of ${ROUNDS}`);
    const blank = await only();
    await blank.goto(`${emptyServer.url}/`);
    await pause(blank, SETTLE_MS);
    record('empty page', await cpuShare());
    const moving = await only();
    await moving.goto(`${emptyServer.url}/moving.html`);
    await pause(moving, SETTLE_MS);
    record('band moving once a tick', await cpuShare());
    const pixel = await only();
    await pixel.goto(`${emptyServer.url}/pixel.html`);
    await pause(pixel, SETTLE_MS);
    record('one pixel changed once a tick', await cpuShare());
    for (const build of builds) {
      const page = await only();
      await page.goto(`${build.server.url}/?words=cat`);
      for (const [state, reach] of STATES) {
        await reach(page);
        await pause(page, SETTLE_MS);
        record(`${build.name}: ${state}`, await cpuShare());
      }
    }
  }
} finally {
  await browser.close();
  for (const server of servers) await server.close();
  rmSync(empty, { recursive: true, force: true });
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
console.log(`CPU, % of one core, ${SECONDS} s a figure, ${ROUNDS} rounds: median (lowest to highest)`);
for (const [key, values] of figures) {
  console.log(`${key.padEnd(36)} ${median(values).toFixed(2).padStart(6)} ` +
    `(${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)})`);
}
