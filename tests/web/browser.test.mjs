// The web build played in Debian's chromium, headless, against the page served on 127.0.0.1.
// Run by `make test` (tests/web/CMakeLists.txt) with PV_DESKTOP set to the desktop player.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {atMenu, finger, gameTime, open, serve, sharedBrowser, shows, sleep, state, storedShot, until, phone,
        isMenu, withBrowser} from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());
// Most tests run in a fresh context of one browser (their own storage, caches and service workers);
// those that need a profile of their own (installing the page, the saved game on disk) launch one.
const inContext = sharedBrowser();
after(() => inContext.close());

// A fresh profile on the phone viewport, at the main menu with the intro skipped.
const phoneAtMenu = (browser) => atMenu(browser, server.url, phone);

// The fraction of pixels whose channels differ by more than `fuzz` (ImageMagick's compare),
// optionally after both are box-filtered down to `size`.
function differing(a, b, fuzz, size) {
  const [x, y] = size ? [`${a}.small.png`, `${b}.small.png`] : [a, b];
  if (size) {
    for (const [from, to] of [[a, x], [b, y]]) execFileSync('convert', [from, '-filter', 'box', '-resize', size, to]);
  }
  let count;
  try {
    count = execFileSync('compare', ['-metric', 'AE', '-fuzz', fuzz, x, y, 'null:'], {stdio: ['ignore', 'pipe', 'pipe']});
  } catch (e) {
    count = e.stderr;  // compare exits 1 when any pixel differs
  }
  const [w, h] = execFileSync('identify', ['-format', '%w %h', x]).toString().split(' ').map(Number);
  return Number.parseFloat(count.toString()) / (w * h);
}

describe('the main menu', () => {
  test('its first frame appears and looks like the desktop player\'s', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'pondervale-shot-'));
    try {
      await inContext(async (context) => {
        // A made-up 60 Hz display: one game frame a picture however loaded the machine is, so a late
        // frame cannot run the menu on before its first picture.
        const page = await open(context, `${server.url}?display-hz=60`, {width: 288, height: 512, deviceScaleFactor: 2});
        // Stop the game on the menu's first frame shown (drawn whole, its pictures decoded) so
        // the picture is of that moment.
        const at = await page.waitForFunction(() => {
          if (!(window.Module && Module.calledRun && Module.pvPictures?.lastFrameComplete)) return false;
          const s = JSON.parse(UTF8ToString(Module._pv_state_json()));
          if (s.scene !== 'MenuScene') return false;
          Module.pauseMainLoop();
          return performance.now();
        }, {polling: 'raf', timeout: 15000});
        console.log(`web: the main menu's first frame ${Math.round(await at.jsonValue())} ms after navigation`);
        const web = join(dir, 'web.png');
        const desktop = join(dir, 'desktop.png');
        // The page's settings button in the corner is no part of the game's picture.
        await page.$eval('#settings-open', (b) => { b.style.visibility = 'hidden'; });
        await page.screenshot({path: web});
        // The desktop's first menu frame: the splash's 0.1 s, then one frame (the runner's frame 6).
        execFileSync(process.env.PV_DESKTOP, ['--screenshot', desktop, '--after', '0.1', '--scale', '2',
                                               '--store', join(dir, 'store')]);
        // Filtering differs (WebGL's bilinear against the desktop's software scaler), so at full
        // size up to 4% of the pixels, the pictures' edges, may differ by more than 10% in a channel;
        // at an eighth of the size (each pixel the mean of 8 x 8) at most 0.5% may differ by 8%.
        const full = differing(web, desktop, '10%');
        const small = differing(web, desktop, '8%', '72x128');
        console.log(`web: against the desktop: ${(100 * full).toFixed(2)}% of the pixels differ by more than 10%, ` +
                    `${(100 * small).toFixed(2)}% at an eighth of the size by more than 8%`);
        assert.ok(full < 0.04, `${(100 * full).toFixed(2)}% of the pixels differ`);
        assert.ok(small < 0.005, `${(100 * small).toFixed(2)}% of the reduced pixels differ`);
      });
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
  });
});

describe('the page', () => {
  test('says so when the browser has no WebGL', async () => {
    await withBrowser(async (browser) => {
      const page = await open(browser, server.url);
      await page.waitForFunction(() => document.getElementById('message').style.display === 'block', {timeout: 10000});
      assert.match(await page.$eval('#message', (m) => m.textContent), /WebGL is missing/);
      assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not loaded');
    }, ['--disable-3d-apis']);
  });

  test('is installable and plays offline after the first visit', async () => {
    const own = await serve();  // stopped halfway: the network is gone
    await withBrowser(async (browser) => {
      const page = await open(browser, own.url, phone);
      await until(page, isMenu, 'the main menu');
      await page.evaluate(() => navigator.serviceWorker.ready);
      const session = await page.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);

      await own.close();
      await page.reload();
      await until(page, isMenu, 'the main menu with the server gone');
    });
  });

  test('logs only warnings to the console, and every line with ?log=debug', async () => {
    await inContext(async (context) => {
      const plain = await phoneAtMenu(context);
      const debug = await open(context, `${server.url}?log=debug`, phone);
      await until(debug, isMenu, 'the main menu with every log line');
      const said = (page, text) => page.log.some((line) => line.includes(text));
      assert.ok(said(debug, 'AudioManager playMusic() call'), debug.log.slice(0, 8).join('\n'));
      assert.ok(!said(plain, 'AudioManager playMusic() call'), plain.log.slice(0, 8).join('\n'));
    });
  });

  test('takes Escape and the browser\'s back gesture as the back key', async () => {
    await inContext(async (context) => {
      const page = await phoneAtMenu(context);
      await finger.tap(page, 96, 194);  // play
      await until(page, (s) => s.scene === 'StageScene' && shows(s, 'Pop_todayball'), 'the daily gift');
      await gameTime(page, 1.2);
      await page.keyboard.press('Escape');  // closes the popup
      await until(page, (s) => s.scene === 'StageScene' && !shows(s, 'Pop_todayball'), 'the popup closed by Escape');
      await page.goBack();  // leaves the stage list
      await until(page, (s) => s.scene === 'MenuScene', 'the main menu after the back gesture');
      assert.equal(await page.evaluate(() => location.pathname), '/', 'the page stays');
    });
  });
});

describe('the page as served', () => {
  const security = {
    'content-security-policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'",
    'x-content-type-options': 'nosniff',
    'referrer-policy': 'no-referrer',
  };

  test('comes compressed, cached by content and with its security headers, runs under them, and a first visit moves at most 3 MB', async () => {
    await inContext(async (context) => {
      const page = await context.newPage();
      page.log = [];
      page.on('console', (m) => page.log.push(m.text()));
      await page.evaluateOnNewDocument(() => {
        window.pvViolations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.pvViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
      });
      await page.setViewport(phone);
      const session = await page.createCDPSession();
      await session.send('Network.enable');
      const responses = new Map();
      session.on('Network.responseReceived', ({requestId, response}) => {
        const headers = Object.fromEntries(Object.entries(response.headers).map(([k, v]) => [k.toLowerCase(), v]));
        responses.set(requestId, {response: {...response, headers}});
      });
      const own = await serve();  // its log counts what this visit moves, the service worker's fetches too
      try {
        await page.goto(own.url);
        await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
        await page.waitForFunction(() => Module.pvPictures.lastFrameComplete, {timeout: 10000});
        await page.evaluate(() => navigator.serviceWorker.ready);
        await sleep(300);
      } finally {
        await own.close();
      }

      const served = [...responses.values()];
      const named = (pattern) => served.find((r) => pattern.test(new URL(r.response.url).pathname));
      const page_ = named(/^\/$/), wasm = named(/^\/pondervale\.[0-9a-f]{16}\.wasm$/);
      assert.ok(page_ && wasm, 'the page and its program were fetched');
      for (const {response} of [page_, wasm]) {
        for (const [name, value] of Object.entries(security)) assert.equal(response.headers[name], value, `${name} of ${response.url}`);
      }
      assert.equal(page_.response.headers['cache-control'], 'no-cache');
      assert.equal(wasm.response.headers['cache-control'], 'public, max-age=31536000, immutable');
      assert.equal(wasm.response.headers['content-encoding'], 'gzip');
      assert.deepEqual(await page.evaluate(() => window.pvViolations), []);
      assert.deepEqual(page.log.filter((line) => /Content Security Policy|Refused to/.test(line)), []);
      const moved = own.requests.reduce((sum, r) => sum + r.bytes, 0);
      console.log(`web: a first visit moved ${moved.toLocaleString('en')} bytes of content in ${own.requests.length} responses`);
      assert.ok(own.requests.some((r) => /\.data$/.test(r.path)), 'the server\'s log counts the requests');
      assert.ok(moved <= 3_000_000, `${moved} bytes`);
    });
  });

  test('has a canvas as sharp as the screen, up to the art\'s 1440 pixels across', async () => {
    await inContext(async (context) => {
      const cases = [
        {viewport: {width: 390, height: 844, deviceScaleFactor: 3}, canvas: [1170, 2080]},
        {viewport: {width: 360, height: 640, deviceScaleFactor: 2}, canvas: [720, 1280]},
        {viewport: {width: 820, height: 1180, deviceScaleFactor: 2}, canvas: [1328, 2360]},  // a tablet: bars beside
        {viewport: {width: 1280, height: 2400, deviceScaleFactor: 2}, canvas: [1440, 2560]},
      ];
      for (const c of cases) {
        const page = await open(context, server.url, c.viewport);
        const size = await page.evaluate(() => [canvas.width, canvas.height]);
        assert.deepEqual(size, c.canvas, JSON.stringify(c.viewport));
        await page.close();
      }
    });
  });

  test('lets a finger press a small button 10 CSS pixels beside its picture', async () => {
    await inContext(async (context) => {
      // On a small phone the stage list's ball button is 26 CSS pixels across; its hit area is 48.
      const page = await open(context, server.url, {width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
      await finger.tap(page, 228, 422);  // skip
      await until(page, (s) => isMenu(s) && !shows(s, 'Pop_intro'), 'the intro to close');
      await finger.tap(page, 96, 194);  // play
      await until(page, (s) => s.scene === 'StageScene' && shows(s, 'Pop_todayball'), 'the daily gift');
      await gameTime(page, 1.2);
      await finger.tap(page, 144, 210.7);  // OK
      await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
      // The button's picture spans 486 +- 10.4 window units; 10 CSS pixels are 8 units here.
      await finger.tap(page, 244, 486 - 10.4 - 8);
      await until(page, (s) => shows(s, 'Pop_add_ball_normal'), 'the ball offer');
    });
  });
});

describe('the page in a tab', () => {
  test('ends the game on a back gesture at the main menu, and then lets the next back leave the page', async () => {
    await inContext(async (context) => {
      const page = await context.newPage();
      page.log = [];
      await page.setViewport(phone);
      await page.goto('data:text/html,<title>before</title>');
      await page.goto(server.url);
      await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
      await finger.tap(page, 228, 422);  // skip
      await until(page, (s) => isMenu(s) && !shows(s, 'Pop_intro'), 'the intro to close');
      await page.goBack();
      await page.waitForFunction(() => /Thanks for playing/.test(document.getElementById('message').textContent), {timeout: 10000});
      await page.goBack();
      await page.waitForFunction(() => document.title === 'before', {timeout: 10000});
    });
  });

  test('offers an install button when the browser offers to install it', async () => {
    await withBrowser(async (browser) => {
      // Chromium offers it once the page is installable (its worker and manifest are in place).
      const page = await open(browser, server.url, phone);
      await page.waitForFunction(() => !document.getElementById('install').hidden, {timeout: 15000});
      await page.click('#install');
      assert.equal(await page.$eval('#install', (b) => b.hidden), true);
    });
  });

  test('says so on a first visit without a network', async () => {
    await inContext(async (context) => {
      const page = await context.newPage();
      // The page and its loader arrive, then the network goes before the game's files do (they
      // are held until it has gone).
      let wentOffline;
      const offline = new Promise((resolve) => { wentOffline = resolve; });
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (!/pondervale\./.test(request.url())) return request.continue();
        await offline;
        return request.abort('internetdisconnected');
      });
      page.on('requestfinished', async (request) => {
        if (!request.url().endsWith('/loader.js')) return;
        await page.setOfflineMode(true);
        wentOffline();
      });
      await page.goto(server.url);
      await page.waitForFunction(() => document.getElementById('message').style.display === 'block', {timeout: 10000});
      assert.match(await page.$eval('#message', (m) => m.textContent), /You are offline.*plays offline too/);
    });
  });

  test('asks for the phone upright in landscape', async () => {
    await inContext(async (context) => {
      const page = await open(context, server.url, {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      assert.equal(await page.$eval('#rotate', (card) => getComputedStyle(card).display), 'block');
      await page.setViewport(phone);
      assert.equal(await page.$eval('#rotate', (card) => getComputedStyle(card).display), 'none');
    });
  });
});

describe('the settings card', () => {
  // The stored shot of stage 1-4 bounces once before the goal; played frame by frame at once.
  const playStoredShot = (page, code) => page.evaluate((shot) => {
    window.pvShot = shot;
    const refusal = UTF8ToString(Module._pv_play_shot());
    let now = '';
    for (let frame = 0; !refusal && frame < 3000 && now !== 'goal' && now !== 'lost'; ++frame) {
      Module._pv_measure_frames(1, 0);
      now = UTF8ToString(Module._pv_shot_outcome());
    }
    return refusal || now;
  }, code);
  const buzzes = (page) => page.evaluate(() => window.pvBuzzes.splice(0));
  const card = (page) => page.evaluate(() => ({
    open: document.getElementById('settings').open,
    music: document.getElementById('music-value').textContent,
    effects: document.getElementById('effects-value').textContent,
    haptics: document.getElementById('haptics').checked,
  }));
  const gains = (page) => page.evaluate(() => [Module.pvAudio.musicVolume.gain.value, Module.pvAudio.effectsVolume.gain.value]);

  test('sets the volumes and vibration by keys alone, keeps them over a reload, and the game waits under it',
       {skip: !process.env.PV_SOLVER && 'PV_SOLVER not set'}, async () => {
    const shot = execFileSync(process.env.PV_SOLVER, ['--replay', '--stage', '13']).toString().trim();
    await inContext(async (context) => {
      const page = await context.newPage();
      page.log = [];
      page.on('console', (m) => page.log.push(m.text()));
      // The phone's motor as the page asks for it.
      await page.evaluateOnNewDocument(() => {
        window.pvBuzzes = [];
        Object.defineProperty(navigator, 'vibrate', {value: (pattern) => window.pvBuzzes.push(pattern) >= 0});
      });
      await page.setViewport(phone);
      await page.goto(server.url);
      await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
      await finger.tap(page, 228, 422);  // skip: the page has been touched, so it may vibrate
      await until(page, (s) => isMenu(s) && !shows(s, 'Pop_intro'), 'the intro to close');
      assert.deepEqual(await card(page), {open: false, music: '100%', effects: '100%', haptics: true}, 'the defaults');
      await page.waitForFunction(() => Module.pvAudio.context, {timeout: 10000});

      // Tab to the corner's button and press it: the card takes the keys, the game waits.
      await page.focus('#settings-open');
      await page.keyboard.press('Enter');
      assert.equal((await card(page)).open, true);
      await until(page, (s) => s.paused, 'the game to wait');
      await page.focus('#music');
      for (let i = 0; i < 14; ++i) await page.keyboard.press('ArrowLeft');
      await page.focus('#effects');
      await page.keyboard.press('Home');
      await page.focus('#haptics');
      await page.keyboard.press('Space');
      assert.deepEqual(await card(page), {open: true, music: '30%', effects: '0%', haptics: false});
      const [music, effects] = await gains(page);
      assert.ok(Math.abs(music - 0.3) < 1e-6 && effects === 0, `the sound's volumes are ${music}, ${effects}`);
      // Escape closes the card and reaches no further: at the main menu it would end the game.
      await page.keyboard.press('Escape');
      assert.equal((await card(page)).open, false);
      await until(page, (s) => !s.paused, 'the game to run again');
      await gameTime(page, 0.3);
      assert.ok(isMenu(await state(page)), 'still at the main menu');
      assert.notEqual(await page.$eval('#message', (m) => m.style.display), 'block', 'the game has not ended');
      // So does the back gesture, and the next one is still the game's.
      await page.click('#settings-open');
      await page.goBack();
      await page.waitForFunction(() => !document.getElementById('settings').open, {timeout: 5000});
      await until(page, (s) => !s.paused, 'the game to run again');
      await gameTime(page, 0.3);
      assert.ok(isMenu(await state(page)), 'still at the main menu after the back gesture');
      assert.notEqual(await page.$eval('#message', (m) => m.style.display), 'block', 'the game has not ended');
      assert.equal(await page.evaluate(() => history.state?.pondervale), true, 'the game\'s history entry is back');
      assert.equal(await playStoredShot(page, shot), 'goal');
      assert.deepEqual(await buzzes(page), [], 'vibration is off');

      await page.reload();
      await until(page, (s) => s.scene === 'MenuScene', 'the menu after the reload');
      assert.deepEqual(await card(page), {open: false, music: '30%', effects: '0%', haptics: false}, 'kept');
      await finger.tap(page, 228, 422);  // the intro's skip: a sound starts the page's audio
      await page.waitForFunction(() => Module.pvAudio.context, {timeout: 10000});
      const [keptMusic, keptEffects] = await gains(page);
      assert.ok(Math.abs(keptMusic - 0.3) < 1e-6 && keptEffects === 0, `the kept volumes are ${keptMusic}, ${keptEffects}`);
      assert.equal(await playStoredShot(page, shot), 'goal');
      assert.deepEqual(await buzzes(page), [], 'vibration stays off');
      // By finger this time: on again, and the card's close button.
      await page.click('#settings-open');
      await page.click('#haptics');
      await page.click('#settings .close');
      assert.equal((await card(page)).open, false);
      await until(page, (s) => !s.paused, 'the game to run again');
      assert.equal(await playStoredShot(page, shot), 'goal');
      assert.deepEqual(await buzzes(page), [12, [30, 60, 80]], 'a tap for the bounce, a buzz for the goal');

      // A damaged record: one line, and the defaults.
      await page.evaluate(() => localStorage.setItem('pondervale.settings', '{"music": 0.3'));
      page.log = [];
      await page.reload();
      assert.deepEqual(await card(page), {open: false, music: '100%', effects: '100%', haptics: true});
      assert.equal(page.log.filter((line) => line.startsWith('SETTINGS: the kept settings are damaged')).length, 1);
    });
  });

  test('turns full screen on with the picture held upright where the browser allows, and off', async () => {
    await inContext(async (context) => {
      const page = await open(context, server.url, phone);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      // Headless chromium refuses the lock, as many browsers do: the card asks and carries on.
      await page.evaluate(() => {
        window.pvLocks = [];
        const lock = screen.orientation.lock.bind(screen.orientation);
        screen.orientation.lock = (to) => { window.pvLocks.push(to); return lock(to); };
      });
      await page.click('#settings-open');
      await page.click('#fullscreen');
      const pressed = (on) => page.waitForFunction((want) => document.getElementById('fullscreen').getAttribute('aria-pressed') === want,
                                                   {timeout: 5000}, String(on));
      await pressed(true);
      assert.ok(await page.evaluate(() => document.fullscreenElement === document.documentElement), 'the whole page');
      await page.waitForFunction(() => window.pvLocks.length > 0, {timeout: 5000});
      assert.deepEqual(await page.evaluate(() => window.pvLocks), ['portrait']);
      await page.click('#fullscreen');
      await pressed(false);
      assert.ok(await page.evaluate(() => document.fullscreenElement === null), 'left');
      await sleep(100);
      assert.deepEqual(errors, []);
    });
  });

  test('shows the home-screen hint only on an iPhone or iPad in a tab, until it is dismissed', async () => {
    await inContext(async (context) => {
      const safari = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
      const ipad = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15';
      const android = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36';
      const hinted = async (agent, {standalone = false, touches = 5} = {}) => {
        const page = await context.newPage();
        await page.setUserAgent(agent);
        await page.evaluateOnNewDocument((home, points) => {
          Object.defineProperty(navigator, 'standalone', {value: home});
          Object.defineProperty(navigator, 'maxTouchPoints', {value: points});
          if (/Macintosh/.test(navigator.userAgent)) Object.defineProperty(navigator, 'platform', {value: 'MacIntel'});
        }, standalone, touches);
        await page.setViewport(phone);
        await page.goto(server.url);
        await page.waitForSelector('#ios-install', {timeout: 5000});
        const shown = await page.$eval('#ios-install', (h) => getComputedStyle(h).display !== 'none');
        return {page, shown};
      };
      for (const [what, agent, options, shown] of [
        ['an iPhone in Safari', safari, {}, true],
        ['an iPad, which says it is a Mac', ipad, {}, true],
        ['a Mac', ipad, {touches: 0}, false],
        ['an iPhone on its home screen', safari, {standalone: true}, false],
        ['an Android phone (its own install button)', android, {}, false],
      ]) {
        const {page, shown: is} = await hinted(agent, options);
        assert.equal(is, shown, what);
        await page.close();
      }
      const {page} = await hinted(safari);
      await page.click('#ios-install-close');
      assert.equal(await page.$eval('#ios-install', (h) => h.hidden), true);
      await page.close();
      assert.equal((await hinted(safari)).shown, false, 'dismissed for good');
    });
  });
});

describe('a phone', () => {
  test('plays the daily gift and stage 1-1 with its stored shot, keeps the saved game over a reload, and its leaderboards', async () => {
    await withBrowser(async (browser) => {
      const page = await phoneAtMenu(browser);
      await finger.tap(page, 96, 194);  // play
      const gift = await until(page, (s) => s.scene === 'StageScene' && shows(s, 'Pop_todayball'), 'the daily gift');
      assert.equal(gift.store.ball, 10, 'ten balls as the gift');
      assert.ok(gift.store.time > 20000000, 'the gift is stamped with the day');
      await gameTime(page, 1.2);  // the +10 flies to the counter
      await finger.tap(page, 144, 210.7);  // OK
      await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
      await finger.tap(page, 37.6, 281.3);  // stage 1-1
      await until(page, (s) => s.scene === 'GameScene_Stage_10' && !s.transition, 'stage 1-1');
      await gameTime(page, 4.3);  // the ball drops in and takes no touch before 4 s

      const shot = await storedShot(10);
      await finger.slide(page, [[144, 40], [shot.startX, 40]]);
      await finger.slide(page, [[shot.startX, 40], shot.release]);
      const success = await until(page, (s) => shows(s, 'Pop_game_success'), 'the success popup', 8000);
      assert.equal(success.store.star10, 3);

      // The clear is kept as a replay beside the saved game, and that shot made in the browser
      // plays to the goal in the native build.
      const kept = await page.waitForFunction(() => new Promise((resolve) => {
        const open = indexedDB.open('pondervale');
        open.onsuccess = () => {
          const read = open.result.transaction('files').objectStore('files').get('/store/progress.replays');
          read.onsuccess = () => resolve(read.result && new TextDecoder().decode(read.result));
          read.onerror = () => resolve(null);
        };
        open.onerror = () => resolve(null);
      }), {timeout: 10000, polling: 200});
      const code = /^stage 10 stars 3 layout [0-9a-f]{8} shot (\S+)$/m.exec(await kept.jsonValue())?.[1];
      assert.ok(code, 'stage 1-1 kept with three stars');
      const dir = mkdtempSync(join(tmpdir(), 'pondervale-replay-'));
      try {
        const script = join(dir, 'watch.scenario');
        writeFileSync(script, 'launch\nwait 12\ndump\n');
        const native = JSON.parse(execFileSync(process.env.PV_DESKTOP, [
          '--replay', code, '--screenshot', join(dir, 'shot.png'), '--script', script, '--store', join(dir, 'store'),
        ], {stdio: ['ignore', 'pipe', 'ignore']}).toString());
        assert.ok(native.log.includes('REPLAY: playing a shot of stage 10'), 'played natively as a replay');
        assert.ok(native.log.includes('goal'), `the browser's shot ${code} scores natively: ${native.log.slice(-5)}`);
      } finally {
        rmSync(dir, {recursive: true, force: true});
      }

      await page.reload();
      const back = await until(page, (s) => s.scene === 'MenuScene', 'the menu after the reload');
      for (const key of ['star10', 'ball', 'time', 'challenge_stage']) {
        assert.equal(back.store[key], success.store[key], `${key} is kept`);
      }

      // The star leaderboard takes the three stars, and keeps them with the saved game.
      await finger.tap(page, 96, 156.9);  // ranking
      await until(page, (s) => shows(s, 'Pop_board'), 'the ranking popup');
      await finger.tap(page, 94, 243.8);  // stars
      const saved = await page.waitForFunction(() => new Promise((resolve) => {
        const open = indexedDB.open('pondervale');
        open.onsuccess = () => {
          const read = open.result.transaction('files').objectStore('files').get('/store/leaderboards.json');
          read.onsuccess = () => resolve(read.result && new TextDecoder().decode(read.result));
          read.onerror = () => resolve(null);
        };
        open.onerror = () => resolve(null);
      }), {timeout: 10000, polling: 200});
      assert.equal(JSON.parse(await saved.jsonValue()).stars.value, 3);
    });
  });

  test('keeps a commit made right before a reload', async () => {
    await withBrowser(async (browser) => {
      const page = await phoneAtMenu(browser);
      await finger.tap(page, 96, 194);  // play: the stage list pays the daily gift and commits
      const paid = await until(page, (s) => s.store.ball === 10, 'the daily gift');
      await page.reload();
      const back = await until(page, (s) => s.scene === 'MenuScene', 'the menu after the reload');
      assert.equal(back.store.ball, paid.store.ball);
      assert.equal(back.store.time, paid.store.time);
    });
  });

  test('starts its sound at the first touch, with the music asked for before it, and pauses both while hidden', async () => {
    await inContext(async (context) => {
      const page = await open(context, server.url, phone);
      await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
      assert.equal(await page.evaluate(() => Module.pvAudio.context), null, 'no audio before a touch');
      await finger.tap(page, 228, 422);  // skip the intro
      // The audio context changes its state asynchronously; the sounds come in their own file.
      const audio = (state) => page.waitForFunction((want) => Module.pvAudio.context.state === want,
                                                    {timeout: 10000}, state);
      await until(page, (s) => !s.paused, 'the menu running');
      await audio('running');
      await page.waitForFunction(() => Module.pvAudio.music && Module.pvAudio.music.buffer.duration > 1, {timeout: 10000});
      assert.deepEqual(page.log.filter((line) => line.includes('AUDIO')), []);

      const other = await context.newPage();
      await other.bringToFront();
      const hidden = await until(page, (s) => s.paused, 'the game to pause');
      assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
      await audio('suspended');
      await sleep(300);
      assert.equal((await state(page)).frame, hidden.frame, 'no frames run while hidden');

      await page.bringToFront();
      await until(page, (s) => !s.paused && s.frame > hidden.frame, 'the game to run again');
      await audio('running');
    });
  });
});
