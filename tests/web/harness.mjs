// What the browser tests and the web measurements share: the built page served on 127.0.0.1,
// Debian's chromium driven headless with a fresh profile, the game's state read in the page, and
// touches given in the game's window units (288 x 512, origin bottom-left).
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export const repository = new URL('../..', import.meta.url).pathname;
// scripts/install-deps installs this folder's package-lock.json there, outside the source tree.
export const npmFolder = join(repository, 'build/web/npm');
const puppeteer = createRequire(join(npmFolder, 'package.json'))('puppeteer-core');
// PV_WEB_SITE measures another build's page (an older one, say) the same way.
export const site = process.env.PV_WEB_SITE || join(repository, 'build/web/site');
export const chromium = process.env.PV_CHROMIUM || '/usr/bin/chromium';
// A phone's viewport (an ordinary one of today, at pixel ratio 3, by touch), and the main menu
// settled (no fade running).
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const isMenu = (s) => s.scene === 'MenuScene' && !s.transition;

// scripts/web-serve (what `make web-serve` runs) on a free port; resolves to its address. `plain`
// serves with python3's http.server instead (no compression, no cache or security headers), for
// a figure against a bare host.
export function serve(directory = site, {plain = false} = {}) {
  return new Promise((resolve, reject) => {
    const command = plain ? ['python3', '-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory]
                          : [join(repository, 'scripts/web-serve'), '--port', '0', '--bind', '127.0.0.1', '--directory', directory];
    const server = spawn(command[0], command.slice(1), {stdio: ['ignore', 'pipe', 'pipe']});
    // web-serve's request lines ('"GET /x HTTP/1.1" 200 1234', the body's bytes as sent), read as
    // they come, so a full pipe never stalls the server.
    const requests = [];
    let errors = '';
    server.stderr.on('data', (chunk) => {
      errors += chunk;
      const lines = errors.split('\n');
      errors = lines.pop();
      for (const line of lines) {
        const m = /"(\w+) (\S+) [^"]*" (\d+) (\d+)$/.exec(line);
        if (m) requests.push({method: m[1], path: m[2], status: Number(m[3]), bytes: Number(m[4])});
      }
    });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const port = /:(\d+)\/$/m.exec(output) || /port (\d+)/.exec(output);
      if (!port) return;
      // close() resolves once the server has gone (at once when it already has).
      const close = () => new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once('exit', () => done());
        server.kill();
      });
      resolve({url: `http://127.0.0.1:${port[1]}/`, close, requests});
    });
    server.on('exit', (code) => reject(new Error(`web-serve ended (${code}): ${output}`)));
  });
}

// A browser with a profile of its own (no cache, no saved game), removed when it is closed;
// `extraArgs` add chromium switches. A `keptProfile` folder is used instead and kept.
export async function launch(extraArgs = [], keptProfile = null) {
  const profile = keptProfile || mkdtempSync(join(tmpdir(), 'pondervale-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`, ...extraArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // CTest's runs size the browser's threads to the CPUs the run may use (tests/support/affinity-cpus).
  const env = process.env.PV_CHROMIUM_PRELOAD ? {...process.env, LD_PRELOAD: process.env.PV_CHROMIUM_PRELOAD} : process.env;
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, env});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!keptProfile) rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// `body(browser)` with a browser launched for it (`launch`'s switches and profile), closed after
// it however it ends.
export async function withBrowser(body, extraArgs = [], keptProfile = null) {
  const browser = await launch(extraArgs, keptProfile);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

// One browser for a test file, launched when first used: `inContext(body)` runs `body(context)` in
// a fresh context of it (storage, caches and service workers of its own, as a new profile has),
// closed after it however it ends; `inContext.close()` closes the browser. A context offers no
// install and keeps its storage in memory: tests of those launch a browser of their own.
export function sharedBrowser(extraArgs = []) {
  let browser = null;
  const inContext = async (body) => {
    browser ??= await launch(extraArgs);
    const context = await browser.createBrowserContext();
    try {
      return await body(context);
    } finally {
      await context.close();
    }
  };
  inContext.close = async () => { await browser?.close(); };
  return inContext;
}

// A page on the game (in a browser or a context of one), its log kept for a failing test's message.
export async function open(browser, url, viewport) {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push(`page error: ${e.message}`));
  if (viewport) await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// A fresh page at the main menu with the intro skipped by finger. The menu's two seconds before
// the intro are run at once (game frames without drawing): the tests that start here are about
// what follows.
export async function atMenu(browser, url, viewport = phone) {
  const page = await open(browser, url, viewport);
  await until(page, isMenu, 'the main menu');
  await page.evaluate(() => {
    const intro = () => {
      const walk = (node) => node && (node.class === 'Pop_intro' || (node.children || []).some(walk));
      return walk(JSON.parse(UTF8ToString(Module._pv_state_json())).tree);
    };
    for (let frame = 0; frame < 300 && !intro(); ++frame) Module._pv_measure_frames(1, 0);
  });
  await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
  await finger.tap(page, 228, 422);  // skip
  await until(page, (s) => isMenu(s) && !shows(s, 'Pop_intro'), 'the intro to close');
  return page;
}

// The game's state as the headless runner dumps it (scene, paused, store, node tree); null until
// the program runs.
export function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? JSON.parse(UTF8ToString(Module._pv_state_json())) : null));
}

// Waits (polling every frame) until `test(state)` holds in the page; returns that state.
export async function until(page, test, what, timeout = 15000) {
  const started = Date.now();
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() - started > timeout) {
      throw new Error(`timed out waiting for ${what}; last scene ${s?.scene}; log tail:\n${page.log.slice(-8).join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Whether a node of the class is in the running scene's tree.
export function shows(s, className) {
  const walk = (node) => node && (node.class === className || (node.children || []).some(walk));
  return walk(s.tree);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the game has run `seconds` more of its own time (frames on a busy machine may be
// slow; the game's time is what its rules count).
export async function gameTime(page, seconds) {
  const from = (await state(page)).time;
  return until(page, (s) => s.time >= from + seconds, `${seconds} s of game time`, 15000 + seconds * 4000);
}

// A window point (game units) as a point on the page (CSS pixels).
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + (x / 288) * r.width, y: r.top + (1 - y / 512) * r.height};
}

// Touches as a finger makes them (the page must have touch emulation on).
export const finger = {
  async tap(page, x, y) {
    const p = await pagePoint(page, x, y);
    await page.touchscreen.tap(p.x, p.y);
  },
  // One touch from the first point through the others, a frame or so apart.
  async slide(page, points) {
    const [first, ...rest] = await Promise.all(points.map(([x, y]) => pagePoint(page, x, y)));
    await page.touchscreen.touchStart(first.x, first.y);
    for (const p of rest) {
      await sleep(20);
      await page.touchscreen.touchMove(p.x, p.y);
    }
    await sleep(20);
    await page.touchscreen.touchEnd();
  },
};

// The stored shot of a stage from levels/solutions.txt: "STAGE START_X RELEASE_X RELEASE_Y DELAY".
export async function storedShot(stage) {
  const {readFile} = await import('node:fs/promises');
  const text = await readFile(join(repository, 'levels/solutions.txt'), 'utf8');
  for (const line of text.split('\n')) {
    const [n, startX, releaseX, releaseY] = line.split('#')[0].trim().split(/\s+/).map(Number);
    if (n === stage) return {startX, release: [releaseX, releaseY]};
  }
  throw new Error(`no stored shot for stage ${stage}`);
}

// A headless runner's scenario script as the page plays it (window.pvScenario, read by
// apps/pondervale-web/main.cpp): store values, input stamped with the game frames run before it,
// and the game frames after which each dump is taken. The page has launched the game already, so
// `launch` counts no frame; a command the page does not play throws.
export function pageScenario(text) {
  const scenario = {store: [], input: [], dumps: []};
  let frame = 0;
  for (const line of text.split('\n')) {
    const [command, ...words] = line.split('#')[0].trim().split(/\s+/);
    const [x, y] = words.map(Number);
    if (!command || command === 'launch') continue;
    if (command === 'frames') frame += Number(words[0]);
    else if (command === 'wait') frame += Math.round(Number(words[0]) * 60);
    else if (['down', 'move', 'up'].includes(command)) scenario.input.push([frame++, command, x, y]);
    else if (command === 'tap') scenario.input.push([frame++, 'down', x, y], [frame++, 'up', x, y]);
    else if (command === 'back') scenario.input.push([frame++, 'back', 0, 0]);
    else if (command === 'dump') scenario.dumps.push(frame);
    else if (command === 'store' && words[0] === 'set') {
      const value = words[2] === 'true' ? true : words[2] === 'false' ? false : Number(words[2]);
      scenario.store.push([words[1], value]);
    } else throw new Error(`the page does not play '${line.trim()}'`);
  }
  return scenario;
}

// Plays a scenario in a fresh page (its own profile's context) on the display `query` asks for
// ("display-hz=120&display-jitter=0.4&stall-ms=100", or "" for the browser's own), and returns
// its dumps once the last one is taken.
export async function playScenario(browser, url, scenario, query, timeout = 60000) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.log = [];
    page.on('console', (m) => page.log.push(m.text()));
    // A small picture: the software renderer's drawing is most of the time a run takes.
    await page.setViewport({width: 144, height: 256});
    await page.evaluateOnNewDocument((s) => { window.pvScenario = s; }, scenario);
    await page.goto(`${url}?${query}`);
    const done = await page.waitForFunction((count) => {
      if (!(window.Module && Module.calledRun)) return false;
      const dumps = JSON.parse(UTF8ToString(Module._pv_scenario_dumps()));
      return dumps.length >= count && dumps;
    }, {polling: 'raf', timeout}, scenario.dumps.length).catch((e) => {
      throw new Error(`${e.message}; log tail:\n${page.log.slice(-8).join('\n')}`);
    });
    return await done.jsonValue();
  } finally {
    await context.close();
  }
}
