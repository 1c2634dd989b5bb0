// The web build's figures (make bench): the bytes each request moves on a first and a second
// visit of a phone, the main menu's first frame (drawn whole) after navigation against a floor
// page that downloads the same files, compiles the same WebAssembly and draws one WebGL frame,
// and the cost of a stage frame in the page over 600 frames against the native release build's
// same frames. Prints them; judging them is the reader's.
//
// PV_WEB_SITE=dir measures another build's page; PV_WEB_PLAIN=1 serves it with python3's
// http.server (no compression or cache headers), as the page was served before web-serve.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {finger, gameTime, launch, repository, serve, shows, site, until} from './harness.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const plain = process.env.PV_WEB_PLAIN === '1';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Every response a page gets, with the bytes that came over the network for it.
async function recordRequests(page) {
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  const requests = new Map();
  session.on('Network.responseReceived', ({requestId, response}) => {
    requests.set(requestId, {url: response.url, status: response.status, bytes: 0,
                             from: response.fromServiceWorker ? 'service worker' : response.fromDiskCache ? 'disk cache' : 'network'});
  });
  session.on('Network.loadingFinished', ({requestId, encodedDataLength}) => {
    const r = requests.get(requestId);
    if (r) r.bytes = r.from === 'network' ? encodedDataLength : 0;
  });
  return requests;
}

function printRequests(what, requests) {
  const rows = [...requests.values()].filter((r) => r.url.startsWith('http'));
  const total = rows.reduce((sum, r) => sum + r.bytes, 0);
  console.log(`web ${what}: ${total.toLocaleString('en')} bytes over the network in ${rows.length} responses`);
  for (const r of rows) {
    console.log(`  ${String(r.bytes.toLocaleString('en')).padStart(10)}  ${r.status} ${r.from.padEnd(14)} ${new URL(r.url).pathname}`);
  }
}

const isMenuShown = () => {
  if (!(window.Module && Module.calledRun)) return false;
  // Older builds draw every frame whole; newer ones say whether the last frame waited for a picture.
  if (Module.pvPictures && !Module.pvPictures.lastFrameComplete) return false;
  return JSON.parse(UTF8ToString(Module._pv_state_json())).scene === 'MenuScene' && performance.now();
};

// The floor page, beside the site's files: the same downloads, the same compile, one frame.
const floorDir = mkdtempSync(join(tmpdir(), 'pondervale-floor-'));
for (const name of readdirSync(site)) symlinkSync(join(site, name), join(floorDir, name));
const program = (ext) => readdirSync(site).find((n) => n.startsWith('pondervale.') && n.endsWith(`.${ext}`));
// Builds that fetch their sounds in a file of their own after the start.
const sounds = readdirSync(site).find((n) => n.startsWith('pondervale-sounds.'));
writeFileSync(join(floorDir, 'floor.html'),
              '<!doctype html><meta charset="utf-8"><canvas id="c" width="288" height="512"></canvas><script src="floor.js"></script>\n');
writeFileSync(join(floorDir, 'floor.js'), `
Promise.all([fetch('${program('wasm')}').then((r) => r.arrayBuffer()), fetch('${program('data')}').then((r) => r.arrayBuffer()),
             fetch('${program('js')}').then((r) => r.text())${sounds ? `, fetch('${sounds}').then((r) => r.arrayBuffer())` : ''}])
  .then(([wasm]) => WebAssembly.compile(wasm)).then(() => {
    const gl = document.getElementById('c').getContext('webgl');
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(() => { window.floorDone = performance.now(); });
  });
`);

const server = await serve(floorDir, {plain});
const browser = await launch();
try {
  // A first visit, then a second one once the service worker has everything.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    let requests = await recordRequests(page);
    await page.goto(server.url);
    await page.waitForFunction(isMenuShown, {polling: 'raf', timeout: 30000});
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await new Promise((r) => setTimeout(r, 1000));
    printRequests('first visit (the page\'s own requests)', requests);
    // web-serve's log also has what the service worker fetched for itself.
    if (server.requests.length) {
      const total = server.requests.reduce((sum, r) => sum + r.bytes, 0);
      console.log(`web first visit as the server sent it: ${total.toLocaleString('en')} bytes of content in ${server.requests.length} responses`);
      for (const r of server.requests) console.log(`  ${String(r.bytes.toLocaleString('en')).padStart(10)}  ${r.status} ${r.path}`);
    }
    const second = await context.newPage();
    await second.setViewport(phone);
    requests = await recordRequests(second);
    await page.close();
    await second.goto(server.url);
    await second.waitForFunction(isMenuShown, {polling: 'raf', timeout: 30000});
    await new Promise((r) => setTimeout(r, 500));
    printRequests('second visit', requests);
    await context.close();
  }

  // Cold loads (a fresh context each: no cache, no service worker), game and floor taken in turn,
  // on this machine's own link and on a 20 Mbit/s one with 40 ms of latency.
  const links = [['', null], [' on a 20 Mbit/s, 40 ms link', {offline: false, latency: 40, downloadThroughput: 20e6 / 8,
                                                              uploadThroughput: 5e6 / 8}]];
  for (const [link, conditions] of links) {
    const menu = [], floor = [];
    for (let run = 0; run < 5; ++run) {
      for (const [into, path, ready] of [[menu, '', isMenuShown], [floor, 'floor.html', () => window.floorDone]]) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(phone);
        if (conditions) await (await page.createCDPSession()).send('Network.emulateNetworkConditions', conditions);
        await page.goto(server.url + path);
        const at = await page.waitForFunction(ready, {polling: 'raf', timeout: 30000});
        into.push(Math.round(await at.jsonValue()));
        await context.close();
      }
    }
    console.log(`web main menu's first frame after navigation (phone 390 x 844 at 3x, cold${link}): median ${median(menu)} ms ` +
                `(${menu.join(', ')}); floor page ${median(floor)} ms (${floor.join(', ')}); ` +
                `ratio ${(median(menu) / median(floor)).toFixed(2)}`);
  }

  // From the menu's first frame through the start of stage 1-1: the main thread's long tasks
  // (over 50 ms) and, in builds that hold a frame for a picture still being decoded, how long
  // each run of held frames lasted.
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(() => {
    window.pvLongTasks = [];
    window.pvHeld = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.pvLongTasks.push(Math.round(e.duration));
    }).observe({entryTypes: ['longtask']});
    let held = null, heldIn = '';
    const watch = () => {
      const p = window.Module && Module.pvPictures;
      if (p && !p.lastFrameComplete && held === null) {
        held = performance.now();
        const s = JSON.parse(UTF8ToString(Module._pv_state_json()));
        heldIn = s.transition ? `${s.scene} fading in` : s.scene;
      }
      if (p && p.lastFrameComplete && held !== null) {
        window.pvHeld.push(`${Math.round(performance.now() - held)} (${heldIn})`);
        held = null;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  page.log = [];
  await page.goto(server.url);
  await page.waitForFunction(isMenuShown, {polling: 'raf', timeout: 30000});
  await page.evaluate(() => { window.pvLongTasks = []; window.pvHeld = []; });
  await until(page, (s) => s.scene === 'MenuScene' && shows(s, 'Pop_intro'), 'the intro');
  await finger.tap(page, 228, 422);
  await finger.tap(page, 96, 194);
  await until(page, (s) => shows(s, 'Pop_todayball'), 'the daily gift');
  await gameTime(page, 1.2);
  await finger.tap(page, 144, 210.7);
  await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
  await finger.tap(page, 37.6, 281.3);
  await until(page, (s) => s.scene === 'GameScene_Stage_10' && !s.transition, 'stage 1-1');
  await gameTime(page, 4.3);
  const {longTasks, held} = await page.evaluate(() => ({longTasks: window.pvLongTasks, held: window.pvHeld}));
  console.log(`web from the menu's first frame to stage 1-1 under way: long tasks ${JSON.stringify(longTasks)} ms; ` +
              `frames held for a picture, per run ${JSON.stringify(held)} ms`);
  // 600 frames of 1/60 s run at once in the page, without and with drawing, each after 6000
  // frames more that let the browser finish compiling the hot code (as a minute of play does).
  const measure = (draw) => page.evaluate((d) => {
    Module._pv_measure_frames(6000, d);
    return Module._pv_measure_frames(600, d) / 600;
  }, draw);
  const update = await measure(0);
  const drawn = await measure(1);
  const canvas = await page.evaluate(() => `${canvas.width} x ${canvas.height}`);
  // The native release build's same frames: the headless runner plays the same way to the same
  // moment, with and without 60000 frames more; the difference is their cost.
  const runner = join(repository, 'build/release/apps/pondervale-headless/pondervale-headless');
  const way = ['launch', 'frames 6', 'wait 2.05', 'tap 228 422', 'tap 96 194', 'wait 2.25', 'tap 144 210.7',
               'tap 37.6 281.3', 'wait 5.5'];
  const timed = (extra) => {
    const dir = mkdtempSync(join(tmpdir(), 'pondervale-measure-'));
    writeFileSync(join(dir, 'run.scenario'), [...way, ...extra].join('\n') + '\n');
    const started = process.hrtime.bigint();
    execFileSync(runner, ['--store', join(dir, 'store'), join(dir, 'run.scenario')], {stdio: 'ignore'});
    const ms = Number(process.hrtime.bigint() - started) / 1e6;
    rmSync(dir, {recursive: true, force: true});
    return ms;
  };
  const best = (extra) => Math.min(...[0, 1, 2].map(() => timed(extra)));
  const native = (best(['frames 60000']) - best([])) / 60000;
  console.log(`web stage 1-1 frame, the ball waiting (600 frames in the page after 6000 to warm up, canvas ${canvas}): ` +
              `${(update * 1000).toFixed(1)} us without drawing, ${(drawn * 1000).toFixed(1)} us drawn; ` +
              `native release build, same frames without drawing: ${(native * 1000).toFixed(1)} us ` +
              `(web / native ${(update / native).toFixed(2)})`);
} finally {
  await browser.close();
  await server.close();
  rmSync(floorDir, {recursive: true, force: true});
}
