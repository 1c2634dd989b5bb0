// The saved game in the browser, against what a browser does to it: records that are not ours,
// the site's data cleared under a running game, a write refused at commit time, a full disk, two
// tabs; and a new build served over an old one.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {closeSync, cpSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync,
        writeSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {atMenu as phoneAtMenu, finger, gameTime, launch, open, serve, shows, site, sleep, state, until, phone,
        isMenu, withBrowser} from './harness.mjs';


let server;
before(async () => { server = await serve(); });
after(() => server.close());

// A fresh profile at the main menu with the first-run values saved (the intro skipped).
async function atMenu(browser) {
  const page = await phoneAtMenu(browser, server.url, phone);
  await storageSettled(page);
  return page;
}

// Every transaction handed to IndexedDB has completed or been aborted.
function storageSettled(page) {
  return page.waitForFunction(() => {
    const s = Module.pvStorage;
    return s.handed > 0 && s.completed + s.failed === s.handed;
  }, {timeout: 10000});
}

const counts = (page) => page.evaluate(() => {
  const {handed, completed, failed} = Module.pvStorage;
  return {handed, completed, failed};
});

// Runs `body(database, ...args)` against the page's saved-game database, in the page (passed as
// a function, not as source: the page's policy forbids turning text into code).
async function withDatabase(page, body, ...args) {
  const database = await page.evaluateHandle(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('pondervale');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  }));
  try {
    return await page.evaluate(body, database, ...args);
  } finally {
    await page.evaluate((d) => d.close(), database);
    await database.dispose();
  }
}

function putRecords(page, records) {
  return withDatabase(page, (database, records) => new Promise((resolve, reject) => {
    const transaction = database.transaction('files', 'readwrite');
    for (const [key, text] of records) {
      transaction.objectStore('files').put(text === null ? {not: 'bytes'} : new TextEncoder().encode(text).buffer, key);
    }
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(transaction.error);
  }), records);
}

const playToGift = async (page) => {
  await finger.tap(page, 96, 194);  // play: the stage list pays the daily gift and commits
  return until(page, (s) => s.scene === 'StageScene' && s.store.ball === 10, 'the daily gift');
};

describe('the saved game in the browser', () => {
  test('skips records that are not plain files of the saved game, and keeps the ones that are', async () => {
    await withBrowser(async (browser) => {
      const page = await atMenu(browser);
      const junk = [
        ['/', 'a record named like the root'],
        ['/store', 'a record named like the folder'],
        ['/store/../assets/menu/background.png', 'climbs out of the folder'],
        ['/assets/menu/background.png', 'names a picture of the game'],
        ['/store/sub/progress.store', 'in a folder of its own'],
        ['/store/odd.bin', null],  // not bytes
      ];
      await putRecords(page, junk);
      await page.reload();
      const back = await until(page, isMenu, 'the main menu after the reload');
      assert.equal(back.store.challenge_stage, 10, 'the saved game itself is restored');
      assert.ok(!shows(back, 'Pop_intro'), 'no first run again');
      for (const [key] of junk) {
        assert.ok(page.log.some((line) => line.includes(`STORE: skipping the saved record ${JSON.stringify(key)}`)),
                  `${key} is skipped and said:\n${page.log.join('\n')}`);
      }
    });
  });

  test('keeps a save a reload cut short, and takes in no other unconfirmed save', async () => {
    await withBrowser(async (browser) => {
      const page = await atMenu(browser);
      // IndexedDB slow to answer: a transaction of ours holds the saved game's stores until the
      // page reloads (a minute at most), so the gift's save is still waiting then (and the
      // browser aborts it), however long the gift takes to come on a busy machine.
      await withDatabase(page, (database) => {
        const transaction = database.transaction(['writer'], 'readwrite');
        const until = performance.now() + 60000;
        const again = () => { if (performance.now() < until) transaction.objectStore('writer').get('id').onsuccess = again; };
        again();
      });
      const gift = await playToGift(page);
      const unconfirmed = await page.evaluate(() => localStorage.getItem('pondervale-unconfirmed-save'));
      assert.ok(unconfirmed, 'the waiting save is in the journal');
      await page.reload();
      const back = await until(page, isMenu, 'the main menu after the reload');
      assert.equal(back.store.ball, gift.store.ball, 'the gift is kept');
      assert.equal(back.store.time, gift.store.time, 'and is not given again');
      assert.equal(await page.evaluate(() => localStorage.getItem('pondervale-unconfirmed-save')), null, 'the journal is dropped once taken in');

      // In a fresh profile: a journal of a tab that was not the writer, junk (said), and the
      // writer's made on files IndexedDB no longer holds (a later save of it completed) change
      // nothing; the writer's own is taken in. Each is gone after the start.
      const fresh = await launch();
      try {
        const start = await atMenu(fresh);
        const before = await state(start);
        const cases = [
          ['another tab\'s', () => unconfirmed, before.store.ball],
          ['junk', () => '{"writer": 7, "files": "none"}', before.store.ball],
          ['the writer\'s, on files IndexedDB no longer holds', ({writer}) => JSON.stringify(
            {...JSON.parse(unconfirmed), writer, base: JSON.parse(unconfirmed).base.map(([path]) => [path, 'AAAA'])}),
           before.store.ball],
          ['the writer\'s', ({writer, kept}) => JSON.stringify(
            {...JSON.parse(unconfirmed), writer, base: JSON.parse(unconfirmed).base.map(([path]) => [path, kept[path] ?? null])}),
           gift.store.ball],
        ];
        for (const [name, journal, ball] of cases) {
          // This page, the writer now, and the files IndexedDB holds.
          const now = await start.evaluate(() => ({writer: Module.pvStorage.id, kept: Module.pvStorage.kept}));
          await start.evaluate((text) => localStorage.setItem('pondervale-unconfirmed-save', text), journal(now));
          await start.reload();
          const s = await until(start, isMenu, `the main menu after ${name} journal`);
          assert.equal(s.store.ball, ball, `${name} journal`);
          assert.equal(await start.evaluate(() => localStorage.getItem('pondervale-unconfirmed-save')), null, `${name} journal is dropped`);
          if (name === 'junk') assert.ok(start.log.some((l) => l.includes('STORE: skipping the unconfirmed save')), start.log.join('\n'));
        }
      } finally {
        await fresh.close();
      }
    });
  });

  test('opens the database again when the browser closes it, so later saves are kept', async () => {
    await withBrowser(async (browser) => {
      const page = await atMenu(browser);
      // What the browser does on a storage error or when the site's data is cleared: the page's
      // connection is closed under it.
      const session = await page.createCDPSession();
      await session.send('Storage.clearDataForOrigin', {origin: new URL(server.url).origin, storageTypes: 'indexeddb'});
      // The close arrives a moment after the call: wait for the page to hear it, then to reopen.
      const heardClose = () => page.log.some((line) => line.includes('STORE: the browser closed the saved game\'s database'));
      for (let waited = 0; !heardClose() && waited < 10000; waited += 50) await new Promise((r) => setTimeout(r, 50));
      assert.ok(heardClose(), page.log.join('\n'));
      await page.waitForFunction(() => Module.pvStorage.database !== null &&
                                 Module.pvStorage.database.objectStoreNames.contains('files'), {timeout: 10000});
      const gift = await playToGift(page);
      await storageSettled(page);
      assert.equal((await counts(page)).failed, 0);
      await page.reload();
      const back = await until(page, isMenu, 'the main menu after the reload');
      assert.equal(back.store.ball, gift.store.ball, 'the gift is kept');
      assert.equal(back.store.time, gift.store.time);
    });
  });

  test('takes a write the browser refuses at commit time as a failed commit, and the next save keeps it all', async () => {
    await withBrowser(async (browser) => {
      const page = await atMenu(browser);
      // The browser refuses the next write when it commits, as it does when its quota or its disk
      // runs out (a quota cannot be forced here: this chromium does not hold IndexedDB to an
      // overridden one).
      await page.evaluate(() => {
        const commit = IDBTransaction.prototype.commit;
        IDBTransaction.prototype.commit = function () {
          IDBTransaction.prototype.commit = commit;
          this.abort();
        };
      });
      const gift = await playToGift(page);
      await storageSettled(page);
      const refused = await counts(page);
      assert.ok(refused.failed >= 1, `the refused write is counted: ${JSON.stringify(refused)}`);
      assert.ok(page.log.some((line) => line.includes('STORE: IndexedDB refused the saved game')), page.log.join('\n'));
      // The game heard of it as a failed commit, and shows the desktop's notice.
      const told = await until(page, (s) => s.save_notice, 'the notice of a save that failed');
      assert.match(told.save_notice, /^Your progress could not be saved: the browser/);
      if (process.env.PV_SHOT) await page.screenshot({path: process.env.PV_SHOT});
      await gameTime(page, 1.2);  // the +10 flies to the counter
      await finger.tap(page, 144, 210.7);  // OK
      await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
      await finger.tap(page, 37.6, 281.3);  // stage 1-1: its entry is saved
      await until(page, (s) => s.scene === 'GameScene_Stage_10', 'stage 1-1');
      await storageSettled(page);
      assert.ok((await counts(page)).completed > refused.completed, 'a later save completes');
      await page.reload();
      const back = await until(page, isMenu, 'the main menu after the reload');
      assert.equal(back.store.time, gift.store.time, 'the gift refused at first is kept by the next save');
      assert.equal(back.store.ball, gift.store.ball - 1, 'and so is the ball spent on 1-1');
    });
  });

  test('on a full disk shows the refused save, and once there is room the next save keeps it all', async (t) => {
    // The browser's profile on a small file system of its own (mounting needs root).
    const disk = mkdtempSync(join(tmpdir(), 'pondervale-disk-'));
    try {
      execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=96m', 'tmpfs', disk], {stdio: 'ignore'});
    } catch {
      rmSync(disk, {recursive: true, force: true});
      t.skip('cannot mount a tmpfs here (needs root)');
      return;
    }
    try {
      await withBrowser(async (browser) => {
        const page = await atMenu(browser);
        const filler = openSync(join(disk, 'filler'), 'w');
        try {
          for (const block = Buffer.alloc(1 << 16); ;) writeSync(filler, block);
        } catch (e) {
          assert.equal(e.code, 'ENOSPC');
        } finally {
          closeSync(filler);
        }
        const gift = await playToGift(page);
        const told = await until(page, (s) => s.save_notice, 'the notice of a save that failed');
        assert.match(told.save_notice, /^Your progress could not be saved: the browser/);

        rmSync(join(disk, 'filler'));
        // The browser closed the database on its write error; the page opens it again.
        await page.waitForFunction(() => Module.pvStorage.database !== null, {timeout: 15000, polling: 100});
        await gameTime(page, 1.2);  // the +10 flies to the counter
        await finger.tap(page, 144, 210.7);  // OK
        await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
        const completed = (await counts(page)).completed;
        await finger.tap(page, 37.6, 281.3);  // stage 1-1: its entry is saved
        await until(page, (s) => s.scene === 'GameScene_Stage_10', 'stage 1-1');
        await storageSettled(page);
        assert.ok((await counts(page)).completed > completed, 'a save completes once there is room');
        await page.reload();
        const back = await until(page, isMenu, 'the main menu after the reload');
        assert.equal(back.store.time, gift.store.time, 'the gift refused on the full disk is kept by the next save');
        assert.equal(back.store.ball, gift.store.ball - 1);
      }, [], join(disk, 'profile'));
    } finally {
      execFileSync('umount', [disk]);
      rmSync(disk, {recursive: true, force: true});
    }
  });

  test('has one writer: a tab opened earlier stops, never saves its stale copy, and may take over again', async () => {
    await withBrowser(async (browser) => {
      const first = await atMenu(browser);
      const second = await open(browser, server.url, phone);
      await until(second, isMenu, 'the main menu in the second tab');
      // The first tab is told at once, stops its game and says so.
      await first.waitForFunction(() => document.getElementById('message').style.display === 'block', {timeout: 10000, polling: 100});
      assert.match(await first.$eval('#message', (m) => m.textContent), /open in another tab/);
      const stopped = await state(first);

      const gift = await playToGift(second);
      await storageSettled(second);
      // Had the word not reached it, the first tab's stale copy is still refused by the writer
      // check in its own transaction.
      const handed = await first.evaluate(() => {
        Module.pvStorage.superseded = false;
        return Module.pvStorage.keep(['/store/progress.store']);
      });
      assert.equal(handed, 1);
      await first.waitForFunction(() => Module.pvStorage.failed === 1 && Module.pvStorage.superseded, {timeout: 10000, polling: 100});
      assert.equal((await state(first)).frame, stopped.frame, 'the first tab plays no more');

      // The first tab takes over again: it reads the second's newer copy, and the second stops.
      await first.bringToFront();
      await first.click('#message button');
      const back = await until(first, isMenu, 'the main menu after taking over');
      assert.equal(back.store.ball, gift.store.ball, 'the gift the second tab took is there');
      assert.equal(back.store.time, gift.store.time, 'and is not given again');
      await second.waitForFunction(() => document.getElementById('message').style.display === 'block', {timeout: 10000, polling: 100});
      await sleep(100);
    });
  });
});

describe('moving the saved game', () => {
  // The About card's buttons, as a player uses them.
  async function aboutCard(page) {
    await page.click('#settings-open');
    await page.click('#about summary');
    await page.waitForSelector('#export-save', {visible: true});
  }
  async function importFrom(page, file) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-save')]);
    await chooser.accept([file]);
  }
  const exported = async (page, folder) => {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.click('#export-save');
    const file = join(folder, 'pondervale.store');
    for (let waited = 0; waited < 10000; waited += 50) {
      try {
        return {file, bytes: readFileSync(file, 'utf8')};
      } catch {
        await sleep(50);
      }
    }
    throw new Error('no download of the saved game');
  };

  test('carries a clear from the desktop into one browser, and on into a fresh profile; junk is refused', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'pondervale-transfer-'));
    const first = await launch(), second = await launch();
    try {
      // A clear made on the desktop, exported there.
      const script = join(folder, 'clear.scenario');
      writeFileSync(script, 'store set challenge_stage 11\nstore set star10 3\nstore set ball 7\n');
      execFileSync(process.env.PV_HEADLESS, ['--store', join(folder, 'desktop'), script], {stdio: 'ignore'});
      const desktopFile = join(folder, 'desktop.store');
      execFileSync(process.env.PV_DESKTOP, ['--store', join(folder, 'desktop'), '--export-save', desktopFile],
                   {stdio: 'ignore'});

      const page = await atMenu(first);
      await aboutCard(page);
      // The browser answers whether it keeps the saved game a moment after the card opens; which
      // answer is its own policy.
      await page.waitForFunction(() => document.getElementById('persistence').textContent.includes('space'),
                                 {timeout: 10000});
      assert.match(await page.$eval('#persistence', (p) => p.textContent), /(will not|may) clear it when space runs short/);
      await importFrom(page, desktopFile);
      await page.waitForNavigation();
      const imported = await until(page, isMenu, 'the main menu after the import');
      assert.equal(imported.store.star10, 3, 'the clear is here');
      assert.equal(imported.store.ball, 7);
      await aboutCard(page);
      const {bytes} = await exported(page, folder);
      assert.match(bytes, /^pondervale-store 1 \d+ [0-9a-f]{8}\n\{.*"star10":3/, 'the store file itself');

      const fresh = await atMenu(second);
      await aboutCard(fresh);
      const before = await state(fresh);
      for (const [what, text] of [['junk', 'not a saved game\n'], ['a cut file', bytes.slice(0, -3)]]) {
        const junk = join(folder, 'junk.store');
        writeFileSync(junk, text);
        await importFrom(fresh, junk);
        await fresh.waitForFunction(() => /^Not imported: it is not a good saved game/.test(
          document.getElementById('transfer').textContent), {timeout: 5000, polling: 50});
        assert.ok(fresh.log.some((line) => line.includes('STORE: not importing')), `${what}: ${fresh.log.join('\n')}`);
      }
      await storageSettled(fresh);
      await fresh.reload();
      const kept = await until(fresh, isMenu, 'the main menu after the refused imports');
      assert.deepEqual(kept.store, before.store, 'the saved game is untouched');

      await aboutCard(fresh);
      await importFrom(fresh, join(folder, 'pondervale.store'));
      await fresh.waitForNavigation();
      const carried = await until(fresh, isMenu, 'the main menu after the import');
      assert.equal(carried.store.star10, 3, 'the clear is carried over');
      assert.equal(carried.store.challenge_stage, imported.store.challenge_stage);
    } finally {
      await first.close();
      await second.close();
      rmSync(folder, {recursive: true, force: true});
    }
  });
});

describe('an update', () => {
  test('is fetched past the HTTP cache, offered to the player, and removes only our old cache', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'pondervale-site-'));
    cpSync(site, folder, {recursive: true});
    // Files a few days old: the HTTP cache takes them as fresh for hours without asking.
    const daysAgo = (path) => {
      const then = new Date(Date.now() - 5 * 86400e3);
      utimesSync(path, then, then);
    };
    const everyFile = () => readdirSync(folder).forEach((name) => daysAgo(join(folder, name)));
    everyFile();
    // A plain static host (no cache headers of its own), as many a player's page is served from.
    const own = await serve(folder, {plain: true});
    try {
      await withBrowser(async (browser) => {
        const page = await open(browser, own.url, phone);
        await until(page, isMenu, 'the main menu');
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          await caches.open('another-app');  // another app of the same origin
        });
        await page.reload();  // now under the worker, the HTTP cache holding the old files
        await until(page, isMenu, 'the main menu under the worker');
        const old = await page.evaluate(() => caches.keys());

        // The next build: another index.html and build id, with the old files' times.
        const index = join(folder, 'index.html');
        writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="next">\n<title>'));
        const worker = join(folder, 'sw.js');
        writeFileSync(worker, readFileSync(worker, 'utf8').replace(/PREFIX \+ '[0-9a-f]+'/, "PREFIX + 'next'"));
        everyFile();
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await page.waitForSelector('#update', {timeout: 15000});
        assert.match(await page.$eval('#update', (b) => b.textContent), /A new version is ready/);
        const before = (await state(page)).frame;
        await sleep(200);
        assert.ok((await state(page)).frame > before, 'the game plays on until the player chooses');

        await page.click('#update');
        await page.waitForFunction(() => document.querySelector('meta[name=build]'), {timeout: 15000, polling: 100});
        await until(page, isMenu, 'the main menu of the new build');
        const now = await page.evaluate(() => caches.keys());
        assert.deepEqual(now.sort(), ['another-app', 'pondervale-next'], `caches before: ${old}`);
        assert.ok(await page.evaluate(async () => (await (await caches.open('pondervale-next')).match('index.html'))
          .text().then((t) => t.includes('name="build"'))), 'the new cache holds the new build');
      });
    } finally {
      await own.close();
      rmSync(folder, {recursive: true, force: true});
    }
  });
});
