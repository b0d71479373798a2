// The web build played in headless Chromium with a phone's touch screen, in
// portrait (390x844) and landscape (844x390) at three device pixels per CSS
// pixel: the splash shows, the canvas fills the screen at the device's
// resolution, taps on the map's Play, the versus card and Start begin level 0,
// a touch drag from the player's town to a neighbour sends soldiers (read
// back through the page's state query), a two-finger pinch zooms the view,
// and the stored data survives a reload of the page. Screenshots of each step go to the artefact folder.
//
//   node --experimental-websocket browser_test.mjs URL ARTEFACT_DIR
//
// Prints one line per check and the figures (time to the first frame, frames
// a second on the battle); exits 1 on the first failed check.
import { Browser, sleep } from './cdp.mjs';
import fs from 'node:fs';
import path from 'node:path';

const [url, artefacts] = process.argv.slice(2);
fs.mkdirSync(artefacts, { recursive: true });
const PLAYER = 'Nyan';
const SCALE = 3;

function check(condition, what) {
  if (!condition) {
    throw new Error(`FAILED: ${what}`);
  }
  console.log(`ok: ${what}`);
}

const state = (page) => page.eval('window.roadsiege.state()');

// Repeats `action` (given the state) about once a second until `done` holds
// for the page's state; that state.
async function until(page, done, action, what, tries = 20) {
  for (let i = 0; i < tries; i++) {
    const s = await state(page);
    if (done(s)) {
      return s;
    }
    await action(s);
    await sleep(1000);
  }
  throw new Error(`FAILED: timed out waiting for ${what}`);
}

// A button's centre in CSS pixels once it is shown.
async function buttonPoint(page, name) {
  const found = await page.waitFor(
    `(() => { const b = window.roadsiege.state().app.buttons.find((b) => b.name === ${JSON.stringify(name)});
              return b ? { x: b.x / devicePixelRatio, y: b.y / devicePixelRatio } : null; })()`,
    `the button ${name}`, 30000);
  return found;
}

async function playOneShape(browser, width, height) {
  const shape = `${width}x${height}`;
  const shot = (name) => page.screenshot(path.join(artefacts, `${shape}-${name}.png`));
  const page = await browser.newPage({ width, height, scale: SCALE });
  try {
    await page.navigate(url);
    const firstFrame = await page.waitFor('window.roadsiege && window.roadsiege.firstFrameAt', 'the first frame', 60000);
    console.log(`figure: ${shape} first frame ${Math.round(firstFrame)} ms after the page was asked for`);

    const splash = await page.waitFor('window.roadsiege.state().app && window.roadsiege.state().app.splash', 'the splash', 20000);
    check(splash === true, `${shape}: the splash shows`);
    await shot('1-splash');

    const canvas = await page.eval(`({ css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
      pixels: [Module.canvas.width, Module.canvas.height], view: [innerWidth, innerHeight], dpr: devicePixelRatio })`);
    check(canvas.css[0] === canvas.view[0] && canvas.css[1] === canvas.view[1], `${shape}: the canvas fills the viewport (${canvas.css})`);
    check(canvas.pixels[0] === canvas.view[0] * SCALE && canvas.pixels[1] === canvas.view[1] * SCALE,
      `${shape}: the drawing buffer has the device's pixels (${canvas.pixels})`);

    // The level map: Play, then a tap on the versus card, then Start.
    await page.waitFor('!window.roadsiege.state().app.splash', 'the splash to end', 30000);
    await sleep(1500);
    const play = await buttonPoint(page, 'PlayButton');
    await shot('2-map');
    await page.tap(play.x, play.y);
    await page.waitFor(`window.roadsiege.state().app.gameState !== 'None'`, 'the level to load', 20000);
    // The versus card goes at a tap; Start then flies the camera in and the
    // tutorial's pages step on at their Next button until the battle runs.
    let s = await until(page, (s) => s.app.screen === 'Start', () => page.tap(width / 2, height / 2), 'the start screen');
    await shot('3-level');
    const start = await buttonPoint(page, 'StartButton');
    s = await until(page, (s) => s.app.screen !== 'Start', () => page.tap(start.x, start.y), 'Start to be taken');
    s = await until(page, (s) => s.app.gameState === 'GameProgress' && !s.app.paused && s.app.screen !== 'Tutorial',
      async (s) => {
        const next = s.app.buttons.find((b) => b.name === 'NextPage') || s.app.buttons.find((b) => b.name === 'CloseTutorial');
        if (next) {
          await page.tap(next.x / SCALE, next.y / SCALE);
        }
      }, 'the battle to run');
    check(s.app.gameState === 'GameProgress' && !s.app.paused, `${shape}: level ${s.app.level} starts by taps (${s.app.gameState})`);
    await shot('4-battle');

    // A drag from the player's town to a linked town sends soldiers.
    const owners = Object.fromEntries(s.towns.map((t) => [t.id, t.owner]));
    const from = s.app.townScreenPoints.find((p) => owners[p.id] === PLAYER);
    check(from !== undefined, `${shape}: the player has a town on the screen`);
    const to = s.app.townScreenPoints.find((p) => from.attached.includes(p.id));
    const before = s.towns.find((t) => t.id === from.id).soldiers;
    await page.drag({ x: from.x / SCALE, y: from.y / SCALE }, { x: to.x / SCALE, y: to.y / SCALE });
    const sent = await page.waitFor(
      `window.roadsiege.state().units.filter((u) => u.owner === ${JSON.stringify(PLAYER)}).length`,
      "the player's soldiers on the road", 10000);
    s = await state(page);
    check(sent > 0, `${shape}: the drag from town ${from.id} to town ${to.id} sent soldiers (${sent} on the road, the town had ${before}, now ${s.towns.find((t) => t.id === from.id).soldiers})`);
    await shot('5-sent');

    // Frames a second while the battle runs.
    const f0 = await page.eval('window.roadsiege.frames');
    const t0 = Date.now();
    await sleep(4000);
    const f1 = await page.eval('window.roadsiege.frames');
    console.log(`figure: ${shape} battle of level ${s.app.level}: ${((f1 - f0) * 1000 / (Date.now() - t0)).toFixed(1)} frames a second`);

    // Two fingers spread apart zoom the battle in.
    const cx = width / 2;
    const cy = height / 2;
    const cam0 = (await state(page)).app.camera;
    await page.twoFingers([{ x: cx - 30, y: cy }, { x: cx + 30, y: cy }], [{ x: cx - 110, y: cy }, { x: cx + 110, y: cy }]);
    await sleep(500);
    const cam1 = (await state(page)).app.camera;
    check(cam1.size < cam0.size, `${shape}: a two-finger pinch zooms in (view size ${cam0.size.toFixed(2)} -> ${cam1.size.toFixed(2)})`);
    await shot('6-pinched');

    // What the game stored survives a reload.
    await page.waitFor('window.roadsiege.storedWrites > 0', 'the stored data written out', 10000);
    const stored = await page.eval(`new TextDecoder().decode(FS.readFile('/persist/roadsiege/settings.json'))`);
    check(stored.includes('"sync_launchedBefore"'), `${shape}: the game stored its data`);
    await page.eval('window.beforeReload = true');
    await page.reload();
    await page.waitFor('!window.beforeReload && window.roadsiege && window.roadsiege.firstFrameAt',
      'the first frame after the reload', 60000);
    const again = await page.eval(`new TextDecoder().decode(FS.readFile('/persist/roadsiege/settings.json'))`);
    check(again.includes('"sync_launchedBefore"'), `${shape}: the stored data survives the reload`);
    const complaints = page.console.filter((line) => /corrupt|kept aside|could not be (read|stored)/i.test(line));
    check(complaints.length === 0, `${shape}: the game read its stored data back without complaint`);
    await sleep(1000);
    await shot('7-reloaded');
  } catch (e) {
    await shot('failed').catch(() => {});
    fs.writeFileSync(path.join(artefacts, `${shape}-console.txt`), page.console.join('\n'));
    throw e;
  }
  fs.writeFileSync(path.join(artefacts, `${shape}-console.txt`), page.console.join('\n'));
}

const browser = await Browser.launch();
let code = 0;
try {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    await playOneShape(browser, w, h);
  }
  console.log('all browser checks passed');
} catch (e) {
  console.log(e.message);
  code = 1;
} finally {
  await browser.close();
}
process.exit(code);
