// The stored shots' replays played in the page on made-up displays, against the native runner.
// Run by `make test` (tests/web/CMakeLists.txt), like browser.test.mjs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launch, pageScenario, playScenario, repository, serve, shows} from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The stored shots' replays (tests/levels writes them) played in the page on made-up displays
// against the native runner's dumps of the same scripts: the game frames are the same on every
// display, so each clears with the same frame, scene, store (stars, balls) and tree; positions
// may differ by kTolerance window units between the native and the WebAssembly build.
describe('every display', () => {
  const replays = process.env.PV_REPLAYS;
  const runner = process.env.PV_HEADLESS;
  const kTolerance = 0.05;
  // Every stage where something moves (the shot's moment matters) and every given layout, from
  // levels/difficulty.md, with PV_WEB_EVERY_STAGE=1 (a quarter of an hour); otherwise a still
  // given layout and the moving stages whose stored shot missed at 120 Hz when the game's frames
  // followed the display.
  const table = readFileSync(join(repository, 'levels/difficulty.md'), 'utf8').split('\n')
    .map((row) => row.split('|').map((cell) => cell.trim()))
    .filter((cells) => /^\d+$/.test(cells[1] ?? ''));
  const stages = process.env.PV_WEB_EVERY_STAGE
    ? table.filter((c) => c[6] !== 'still' || c[11].includes('given layout')).map((c) => Number(c[1]))
    : [10, 39, 43, 44, 47, 61];
  const displays = ['display-hz=30', 'display-hz=50', 'display-hz=75', 'display-hz=90', 'display-hz=120',
                    'display-hz=144', 'display-hz=60&display-jitter=0.4&stall-ms=100'];
  // Every node as [class, name, picture or text, world x, world y], in tree order.
  const nodes = (tree) => {
    const out = [];
    const walk = (n) => {
      out.push([n.class, n.name, n.picture ?? n.text ?? '', n.world_x, n.world_y]);
      (n.children || []).forEach(walk);
    };
    walk(tree);
    return out;
  };
  const same = (web, native, what) => {
    assert.equal(web.frame, native.frame, `${what}: frame`);
    assert.equal(web.scene, native.scene, `${what}: scene`);
    assert.deepEqual(web.store, native.store, `${what}: store`);
    assert.ok(shows(web, 'Pop_game_success'), `${what}: cleared`);
    const [a, b] = [nodes(web.tree), nodes(native.tree)];
    assert.deepEqual(a.map((n) => n.slice(0, 3)), b.map((n) => n.slice(0, 3)), `${what}: the same nodes`);
    let far = 0;
    a.forEach((n, i) => { far = Math.max(far, Math.abs(n[3] - b[i][3]), Math.abs(n[4] - b[i][4])); });
    assert.ok(far <= kTolerance, `${what}: a node ${far} window units from where the native build has it`);
    return far;
  };

  test('every stored shot clears with the native build\'s outcome at 30 to 144 Hz and with jitter and stalls',
       {skip: !(replays && runner) && 'PV_REPLAYS and PV_HEADLESS not set'}, async () => {
    const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
    const dir = mkdtempSync(join(tmpdir(), 'pondervale-displays-'));
    let farthest = 0;
    try {
      for (const stage of stages) {
        const script = join(replays, `stage_${stage}.scenario`);
        const native = JSON.parse(execFileSync(runner, ['--store', join(dir, `store-${stage}`), script],
                                               {stdio: ['ignore', 'pipe', 'ignore']}).toString());
        assert.ok(shows(native, 'Pop_game_success'), `stage ${stage} clears natively`);
        const scenario = pageScenario(readFileSync(script, 'utf8'));
        for (const display of displays) {
          const [web] = await playScenario(browser, server.url, scenario, display).catch((e) => {
            throw new Error(`stage ${stage} on ${display}: ${e.message}`);
          });
          farthest = Math.max(farthest, same(web, native, `stage ${stage} on ${display}`));
        }
      }
      console.log(`web: ${stages.length} stages x ${displays.length} displays clear as natively; ` +
                  `the farthest node ${farthest} window units from the native build's`);
    } finally {
      await browser.close();
      rmSync(dir, {recursive: true, force: true});
    }
  });
});
