// Where the page's main thread spends its time (docs/web.md): a cold load on a phone to the
// menu, then the way to stage 1-1 as measure.mjs plays it, recorded with Chromium's tracer and
// its sampling profiler. Prints each task over 50 ms with the functions that took most of it
// (their own time; --long-task-ms N for another threshold: Lighthouse counts a task over 12.5 ms
// as long on its 4x slower phone), and the functions that took most over the whole load. The WebAssembly's
// functions have names in the page PV_WEB_PROFILING=1 scripts/build-web makes:
//
//   PV_WEB_SITE=build/web/site-profiling node tests/web/profile.mjs [--cpu-slowdown N] [--long-task-ms N] [--top N] [--stacks]
import {finger, gameTime, launch, phone, serve, shows, until} from './harness.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const slowdown = option('--cpu-slowdown', 1);
const top = option('--top', 6);
const longTaskMs = option('--long-task-ms', 50);
const stacks = process.argv.includes('--stacks');

// The trace's main-thread tasks and its profile samples (ProfileChunk events), in one clock.
function readTrace(events) {
  // The game's renderer: the one whose main thread ran the most.
  const busy = new Map();
  for (const e of events) {
    if (e.ph === 'X' && e.name === 'RunTask') busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) || 0) + e.dur);
  }
  const renderers = events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
  const main = renderers.sort((a, b) => (busy.get(`${b.pid}:${b.tid}`) || 0) - (busy.get(`${a.pid}:${a.tid}`) || 0))[0];
  const tasks = events.filter((e) => e.ph === 'X' && e.name === 'RunTask' && e.pid === main.pid && e.tid === main.tid && e.dur > longTaskMs * 1000);
  const nodes = new Map();
  const parentOf = new Map();
  const samples = [];  // [time in us, leaf node id]
  const profiles = new Map();  // profile id -> running time
  for (const e of events) {
    if (e.name === 'Profile' && e.pid === main.pid && e.tid === main.tid) profiles.set(e.id, e.args.data.startTime);
    if (e.name !== 'ProfileChunk' || e.pid !== main.pid || !profiles.has(e.id)) continue;
    const data = e.args.data;
    for (const node of data.cpuProfile?.nodes || []) {
      nodes.set(node.id, node);
      if (node.parent !== undefined) parentOf.set(node.id, node.parent);
    }
    let time = profiles.get(e.id) ?? e.ts;
    (data.cpuProfile?.samples || []).forEach((id, i) => {
      time += data.timeDeltas[i];
      samples.push([time, id]);
    });
    profiles.set(e.id, time);
  }
  const nameOf = (id) => {
    const frame = nodes.get(id)?.callFrame;
    if (!frame) return '?';
    const file = frame.url ? frame.url.split('/').pop().replace(/\.[0-9a-f]{16}\./, '.') : '';
    return `${frame.functionName || '(anonymous)'}${file ? ` ${file}` : ''}`;
  };
  // What each task ran at its top (script, parsing, layout, painting ...), longest first.
  const inside = (task) => {
    const parts = new Map();
    for (const e of events) {
      if (e.ph !== 'X' || e.pid !== main.pid || e.tid !== main.tid || e === task || e.ts < task.ts || e.ts >= task.ts + task.dur) continue;
      if (e.dur < 2000 || e.dur > task.dur) continue;
      const enclosing = events.find((o) => o !== e && o !== task && o.ph === 'X' && o.pid === main.pid && o.tid === main.tid &&
                                           o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur && o.dur > e.dur && o.ts >= task.ts);
      if (enclosing) continue;
      parts.set(e.name, (parts.get(e.name) || 0) + e.dur);
    }
    return [...parts.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([n, d]) => `${n} ${Math.round(d / 1000)} ms`);
  };
  return {main, tasks, samples, nameOf, parentOf, inside};
}

// The functions that took most of [from, to): their own time, or with `stacks` the time they
// were anywhere on the stack.
function heaviest({samples, nameOf, parentOf}, from, to, stacks = false) {
  const inside = samples.filter(([t, id]) => t >= from && t < to && nameOf(id) !== '(idle)');
  const counts = new Map();
  for (const [, leaf] of inside) {
    const names = new Set();
    for (let id = leaf; id !== undefined && (stacks || id === leaf); id = parentOf.get(id)) names.add(nameOf(id));
    for (const name of names) counts.set(name, (counts.get(name) || 0) + 1);
  }
  const total = inside.length || 1;
  return [...counts.entries()].sort((a, b) => b[1] - a[1]).slice(0, top)
    .map(([name, n]) => `${Math.round(100 * n / total)}% ${name}`);
}

const server = await serve();
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const session = await page.createCDPSession();
  if (slowdown > 1) await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
                                         'v8.execute', 'disabled-by-default-v8.cpu_profiler', 'blink.user_timing']});
  await page.evaluate(() => performance.mark('pv-start'));
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.calledRun &&
    JSON.parse(UTF8ToString(Module._pv_state_json())).scene === 'MenuScene' && performance.mark('pv-menu'),
    {polling: 'raf', timeout: 60000});
  await until(page, (s) => s.scene === 'MenuScene' && shows(s, 'Pop_intro'), 'the intro', 60000);
  await finger.tap(page, 228, 422);
  await finger.tap(page, 96, 194);
  await until(page, (s) => shows(s, 'Pop_todayball'), 'the daily gift', 60000);
  await gameTime(page, 1.2);
  await finger.tap(page, 144, 210.7);
  await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close', 60000);
  await finger.tap(page, 37.6, 281.3);
  await until(page, (s) => s.scene === 'GameScene_Stage_10' && !s.transition, 'stage 1-1', 60000);
  await gameTime(page, 2);
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  const profile = readTrace(events);
  const {tasks, inside} = profile;
  const navigation = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame)?.ts ??
                     tasks[0]?.ts ?? 0;
  const menu = events.find((e) => e.name === 'pv-menu')?.ts;
  const paint = events.find((e) => e.name === 'firstContentfulPaint' && e.pid === profile.main.pid)?.ts;
  const since = (ts) => (ts ? Math.round((ts - navigation) / 1000) : '?');
  console.log(`web profile (phone 390 x 844 at 3x, CPU ${slowdown}x slower): first contentful paint at ${since(paint)} ms, ` +
              `the menu shown at ${since(menu)} ms after navigation; tasks over ${longTaskMs} ms:`);
  for (const task of tasks) {
    console.log(`  at ${String(Math.round((task.ts - navigation) / 1000)).padStart(6)} ms ` +
                `${String(Math.round(task.dur / 1000)).padStart(4)} ms: ${inside(task).join(', ')}\n${' '.repeat(24)}${heaviest(profile, task.ts, task.ts + task.dur).join(', ')}` +
                (stacks ? `\n${' '.repeat(24)}on the stack: ${heaviest(profile, task.ts, task.ts + task.dur, true).join(', ')}` : ''));
  }
  const end = menu ?? Infinity;
  console.log(`web profile, navigation to the menu, own time: ${heaviest(profile, navigation, end).join(', ')}`);
  console.log(`web profile, the menu to stage 1-1, own time: ${heaviest(profile, end, Infinity).join(', ')}`);
} finally {
  await browser.close();
  await server.close();
}
