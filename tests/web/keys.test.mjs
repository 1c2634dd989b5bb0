// The game played by keys and by a gamepad alone in the page.
// Run by `make test` (tests/web/CMakeLists.txt), like browser.test.mjs.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {gameTime, serve, shows, state, storedShot, until, isMenu, withBrowser} from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Keys and a gamepad, with no pointer at all: from the main menu's intro to stages 1-1 to 1-10,
// each cleared with its stored shot and left by the success popup's NEXT, pressed in the focus
// ring. The gamepad is the Gamepad API's, made up in the page: a standard pad whose buttons and
// stick the test moves. Waits the game makes anyway (the ball dropping in, the flight, a popup's
// entrance, a fade) are run at once.
describe('keys and a gamepad', () => {
  const desk = {width: 576, height: 1024};
  const ball = (s) => {
    const walk = (node) => (node.picture === 'game/ball_man.png' ? node : (node.children || []).map(walk).find(Boolean));
    return walk(s.tree);
  };
  const fastForward = (page, frames) => page.evaluate((n) => Module._pv_measure_frames(n, 0), frames);
  const frames = (page, n) => page.evaluate((count) => new Promise((done) => {
    const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), n);

  // The buttons and stick both players share; keys or the made-up pad under them.
  const keys = (page) => ({
    async tap(name, times = 1) {
      const key = {left: 'ArrowLeft', right: 'ArrowRight', down: 'ArrowDown', action: ' '}[name];
      for (let i = 0; i < times; ++i) await page.keyboard.press(key);  // many in one frame count each
      await frames(page, 2);
    },
    async hold(name, down) { await (down ? page.keyboard.down(' ') : page.keyboard.up(' ')); },
    async aim(page_, degrees, ballX, turns, fine) {
      await this.tap(turns > 0 ? 'right' : 'left', Math.abs(turns));
      await this.tap('down', fine);
    },
  });
  const gamepad = (page) => ({
    async set(index, pressed) {
      await page.evaluate((n, p) => { window.testPad.buttons[n].pressed = p; }, index, pressed);
      await frames(page, 2);  // the page reads the pad once a frame
    },
    async tap(name, times = 1) {
      const index = {left: 14, right: 15, down: 13, action: 0}[name];
      for (let i = 0; i < times; ++i) {
        await this.set(index, true);
        await this.set(index, false);
      }
    },
    async hold(name, down) { await this.set(0, down); },
    async stick(x, y) {
      await page.evaluate((ax, ay) => { window.testPad.axes[0] = ax; window.testPad.axes[1] = ay; }, x, y);
      await frames(page, 2);
    },
    async aim(page_, degrees) {
      const r = degrees * Math.PI / 180;
      await this.stick(Math.sin(r), -Math.cos(r));  // up is -1 on a pad
      await this.stick(0, 0);
    },
  });

  async function clearStagesOneToTen(withGamepad) {
    await withBrowser(async (browser) => {
      const page = await browser.newPage();
      page.log = [];
      page.on('console', (m) => page.log.push(m.text()));
      if (withGamepad) {
        await page.evaluateOnNewDocument(() => {
          window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                            axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
          navigator.getGamepads = () => [window.testPad];
        });
      }
      await page.setViewport(desk);
      await page.goto(server.url);
      const pad = withGamepad ? gamepad(page) : keys(page);
      const settle = async (frameCount) => { await fastForward(page, frameCount); await frames(page, 2); };

      await until(page, (s) => isMenu(s) && shows(s, 'Pop_intro'), 'the intro over the main menu');
      await settle(30);
      await pad.tap('right');  // REPLAY to SKIP
      await pad.tap('action');
      await until(page, (s) => isMenu(s) && !shows(s, 'Pop_intro'), 'the intro to close');
      await pad.tap('action');  // PLAY, where the ring starts
      await until(page, (s) => s.scene === 'StageScene' && !s.transition && shows(s, 'Pop_todayball'), 'the daily gift');
      await settle(90);
      await pad.tap('action');  // its OK
      await until(page, (s) => !shows(s, 'Pop_todayball'), 'the gift popup to close');
      await pad.tap('action');  // stage 1-1, where the ring starts
      for (let stage = 10; stage <= 19; ++stage) {
        await until(page, (s) => s.scene === `GameScene_Stage_${Math.floor(stage / 10)}0` && !s.transition &&
                                 s.store.current_stage === stage, `stage ${stage}`);
        await settle(250);  // the ball drops in and is ready
        const shot = await storedShot(stage);
        let s = await state(page);
        if (withGamepad) {
          // Far from the middle, the stick slides it to the nearer edge, the d-pad the last steps.
          const edge = shot.startX < 144 ? 0 : 288;
          if (Math.abs(shot.startX - edge) < Math.abs(shot.startX - 144)) {
            await pad.stick(edge === 0 ? -1 : 1, 0);
            // At the edge it stops: the same place a few frames apart.
            for (let last = null; ;) {
              await frames(page, 6);
              const x = ball(await state(page)).x;
              if (x === last) break;
              last = x;
            }
            await pad.stick(0, 0);
            s = await state(page);
          }
        }
        const slides = Math.round((shot.startX - ball(s).x) / 2);
        if (slides !== 0) await pad.tap(slides > 0 ? 'right' : 'left', Math.abs(slides));
        await pad.tap('action');
        // Within a step (from an edge the steps need not meet the stored place).
        s = await until(page, (t) => Math.abs(ball(t).x - shot.startX) <= 1.01, `the ball at ${shot.startX}`, 3000)
          .catch((e) => { throw new Error(`stage ${stage}: ${e.message}`); });
        await frames(page, 2);
        s = await state(page);
        const at = ball(s);
        const degrees = Math.atan2(shot.release[0] - at.x, shot.release[1] - at.y) * 180 / Math.PI;
        const turns = Math.trunc(degrees);
        await pad.aim(page, degrees, at.x, turns, Math.round((Math.abs(degrees) - Math.abs(turns)) / 0.25));
        await pad.hold('action', true);
        await gameTime(page, 1.1);  // charged to full
        await pad.hold('action', false);
        await settle(90);  // the flight and the half second before the popup
        const success = await until(page, (t) => shows(t, 'Pop_game_success'), `stage ${stage}'s success popup`, 8000);
        assert.ok(success.store[`star${stage}`] >= 1, `stage ${stage} cleared`);
        console.log(`${withGamepad ? 'gamepad' : 'keys'}: stage 1-${stage - 9} cleared (aim ${degrees.toFixed(2)} deg)`);
        if (stage === 19) break;
        await settle(150);  // its entrance
        await pad.tap('action');  // NEXT, where the ring starts
        await settle(70);  // the fade to the next stage
      }
    });
  }

  test('clear stages 1-1 to 1-10 by keys alone', () => clearStagesOneToTen(false));
  test('clear stages 1-1 to 1-10 by a gamepad alone', () => clearStagesOneToTen(true));
});
