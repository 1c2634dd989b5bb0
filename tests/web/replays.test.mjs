// Replay codes in the page: a link's shot, every stored shot, and a shot made in the browser.
// Run by `make test` (tests/web/CMakeLists.txt), like browser.test.mjs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {finger, open, repository, serve, shows, until, phone, isMenu, withBrowser} from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

describe('replays', () => {
  const solver = process.env.PV_SOLVER;

  test('a link plays its shot and unlocks nothing; every stored shot replays to the native build\'s outcome',
       {skip: !solver && 'PV_SOLVER not set'}, async () => {
    // Every stored shot as `solver --replay --all` writes them (stages 10 to 69 in turn), and the
    // frames the solver measured each flight to take natively ("goal after N frames").
    const codes = execFileSync(solver, ['--replay', '--all']).toString().trim().split('\n');
    assert.equal(codes.length, 60);
    const flights = {};
    for (const line of readFileSync(join(repository, 'levels/solutions.txt'), 'utf8').split('\n')) {
      const m = /^(\d+) .*goal after (\d+) frames/.exec(line);
      if (m) flights[Number(m[1])] = Number(m[2]);
    }
    const outcome = (page) => page.evaluate(() => UTF8ToString(Module._pv_shot_outcome()));
    await withBrowser(async (browser) => {
      // Stage 4-5's shot as a link, in a fresh profile where only stage 1-1 is open.
      const page = await open(browser, `${server.url}#shot=${codes[44 - 10]}`, phone);
      // From the page's first game frame to the replay's first, read every display frame.
      const started = await page.waitForFunction(() => {
        if (!(window.Module && Module.calledRun)) return false;
        const scene = JSON.parse(UTF8ToString(Module._pv_state_json())).scene;
        window.pvFirstFrame ??= performance.now();
        return scene === 'GameScene_Stage_40' && performance.now() - window.pvFirstFrame;
      }, {polling: 'raf', timeout: 15000});
      console.log(`web: the link's replay shows ${Math.round(await started.jsonValue())} ms after the page's first frame`);
      const playing = await until(page, (s) => s.scene === 'GameScene_Stage_40', 'the link\'s replay');
      assert.ok(JSON.stringify(playing.tree).includes('"replay_label"'), 'shown as a replay');
      await page.waitForFunction(() => UTF8ToString(Module._pv_shot_outcome()) === 'goal', {polling: 50, timeout: 30000});
      // The main menu follows and sets the new player's game up: stage 1-1 open, nothing more.
      const menu = await until(page, (s) => isMenu(s), 'the main menu after it');
      assert.equal(menu.store.challenge_stage, 10, 'the replay unlocked nothing');
      // It offers the shot's stage, which the link did not open: the card says so and only closes.
      const named = (node, name) => (node.name === name ? node
                                     : (node.children || []).map((c) => named(c, name)).find(Boolean));
      const offered = await until(page, (s) => isMenu(s) && named(s.tree, 'stage_offer'), 'the offer of stage 4-5');
      assert.equal(named(offered.tree, 'stage_offer_text').text, 'stage 4-5 is not unlocked yet');
      assert.equal(named(offered.tree, 'stage_offer_play'), undefined, 'no way into a locked stage');
      const close = named(offered.tree, 'stage_offer_close').box;
      await finger.tap(page, (close[0] + close[2]) / 2, (close[1] + close[3]) / 2);
      const closed = await until(page, (s) => isMenu(s) && !named(s.tree, 'stage_offer'), 'the offer to close');
      assert.equal(closed.store.challenge_stage, 10, 'closing the offer unlocked nothing');
      assert.equal(closed.store.star44, undefined, 'the replay gave stage 4-5 no stars');

      // Every stored shot from its code, stepped frame by frame in one go (no display frame between).
      const rows = await page.evaluate((all) => all.map((code) => {
        window.pvShot = code;
        const refusal = UTF8ToString(Module._pv_play_shot());
        if (refusal) return {outcome: refusal};
        let flying = 0, now = '';
        for (let frame = 0; frame < 3000 && now !== 'goal' && now !== 'lost'; ++frame) {
          Module._pv_measure_frames(1, 0);
          now = UTF8ToString(Module._pv_shot_outcome());
          if (now !== 'waiting' && now !== '') ++flying;
        }
        // The frame whose touch launched counts no flight yet, as the solver counts.
        return {outcome: now, flight: flying - 1};
      }), codes);
      assert.equal(await outcome(page), 'goal');
      const table = ['| stage | native: outcome, flight frames | browser: outcome, flight frames |', '|---|---|---|'];
      let same = 0;
      rows.forEach((row, i) => {
        const stage = 10 + i;
        table.push(`| ${stage} | goal, ${flights[stage]} | ${row.outcome}, ${row.flight} |`);
        if (row.flight === flights[stage]) ++same;
      });
      console.log(`web: the stored shots as replays: ${rows.filter((r) => r.outcome === 'goal').length} of 60 ` +
                  `clear, ${same} in the native build's very frames\n${table.join('\n')}`);
      rows.forEach((row, i) => assert.equal(row.outcome, 'goal', `stage ${10 + i}`));
    });
  });
});
