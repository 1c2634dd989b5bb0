// The web build's figures (make bench): the download as served and compressed, the main menu's
// first frame after navigation in headless chromium, and the cost of a stage frame in the page
// over 600 frames. Prints them; judging them is the reader's.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {finger, gameTime, launch, open, serve, shows, site, until} from './harness.mjs';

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
  await page.evaluate(() => Module._pv_frame_costs_json(1));
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._pv_frame_costs_json(0))).frames >= 600,
                             {polling: 500, timeout: 120000});
  const costs = await page.evaluate(() => JSON.parse(UTF8ToString(Module._pv_frame_costs_json(0))));
  console.log(`web stage 1-1 frame (390 x 844 at DPR 3, canvas ${await page.evaluate(() => {
    const c = document.getElementById('canvas'); return `${c.width} x ${c.height}`; })}): ` +
              `${costs.frameMs.toFixed(3)} ms per frame over ${costs.frames} frames, of which drawing ` +
              `${costs.drawMs.toFixed(3)} ms, the game's update ${(costs.frameMs - costs.drawMs).toFixed(3)} ms`);
} finally {
  await browser.close();
  server.close();
}
