// Kills the browser right after the game's save is on its disk, again and again, and counts the
// saves a restart does not find (scripts/web-kill-trials). Each trial flips the main menu's sound
// switch (a commit of the whole store), waits until IndexedDB reports that transaction complete,
// kills chromium with SIGKILL at once, starts it again on the same profile and reads the switch.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {finger, launch, open, serve, shows, until} from './harness.mjs';

const trials = Number(process.argv[2] || 50);
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const isMenu = (s) => s.scene === 'MenuScene' && !s.transition;
const profile = mkdtempSync(join(tmpdir(), 'pondervale-kills-'));
const server = await serve();
let lost = 0, kept = 0, wrongKind = 0;
try {
  let expected = null;
  for (let trial = 0; trial <= trials; ++trial) {
    const browser = await launch([], profile);
    const page = await open(browser, server.url, phone);
    let s = await until(page, isMenu, 'the main menu', 30000);
    if (shows(s, 'Pop_intro')) {
      await finger.tap(page, 228, 422);  // skip
      s = await until(page, (t) => isMenu(t) && !shows(t, 'Pop_intro'), 'the intro to close');
    }
    if (expected !== null) {
      if (s.store.sound === expected) ++kept; else ++lost;
      if (typeof s.store.sound !== 'boolean') ++wrongKind;
    }
    if (trial === trials) {
      await browser.close();
      break;
    }
    await page.waitForFunction(() => Module.pvStorage.handed === Module.pvStorage.completed + Module.pvStorage.failed,
                               {timeout: 10000, polling: 20});
    const before = await page.evaluate(() => Module.pvStorage.completed);
    await finger.tap(page, 288 / 1.1, 512 / 1.05);  // the sound switch
    // The moment the transaction completes, from inside the page, with the switch it saved.
    expected = await page.evaluate((n) => new Promise((resolve) => {
      const poll = () => (Module.pvStorage.completed > n
        ? resolve(JSON.parse(UTF8ToString(Module._pv_state_json())).store.sound)
        : setTimeout(poll, 0));
      poll();
    }), before);
    const chromium = browser.process();
    chromium.kill('SIGKILL');
    await new Promise((r) => (chromium.exitCode !== null || chromium.signalCode !== null ? r() : chromium.once('exit', r)));
  }
} finally {
  await server.close();
  rmSync(profile, {recursive: true, force: true});
}
console.log(`web kills after a save was reported done: ${trials} kills, ${kept} saves kept, ${lost} lost` +
            (wrongKind ? `, ${wrongKind} restores without the switch` : ''));
process.exit(lost === 0 ? 0 : 1);
