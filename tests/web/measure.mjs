// The web build's figures (make bench): the download as served and compressed, the main menu's
// first frame after navigation in headless chromium, and the cost of a stage frame in the page
// over 600 frames against the native release build's same frames. Prints them; judging them is
// the reader's.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {finger, gameTime, launch, open, repository, serve, shows, site, until} from './harness.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;

let raw = 0, gzipped = 0;
for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  raw += statSync(join(site, name)).size;
  gzipped += gzipSync(bytes, {level: 9}).length;
}
console.log(`web download: ${kb(raw)} as served by make web-serve, ${kb(gzipped)} gzip-compressed (every file of build/web/site)`);

const server = await serve();
const browser = await launch();
try {
  const menu = [];
  for (let run = 0; run < 3; ++run) {
    const context = await browser.createBrowserContext();  // a cold cache each time
    const page = await context.newPage();
    await page.goto(server.url);
    const at = await page.waitForFunction(() => {
      if (!(window.Module && Module.calledRun)) return false;
      return JSON.parse(UTF8ToString(Module._pv_state_json())).scene === 'MenuScene' && performance.now();
    }, {polling: 'raf', timeout: 20000});
    menu.push(Math.round(await at.jsonValue()));
    await context.close();
  }
  console.log(`web main menu's first frame after navigation: ${menu.join(', ')} ms (three cold loads)`);

  const page = await open(browser, server.url, phone);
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
  server.close();
}
