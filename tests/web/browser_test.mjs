// The web build played in headless Chromium with a phone's touch screen, in
// portrait (390x844) and landscape (844x390) at three device pixels per CSS
// pixel: the splash shows, the canvas fills the screen at the device's
// resolution, taps on the map's Play, the versus card and Start begin level 0,
// a touch drag from the player's town to a neighbour sends soldiers (read
// back through the page's state query), a two-finger pinch zooms the view and
// a two-finger drag pans it, and the stored data survives a reload of the
// page; then the bot wins level 0 and the page, asked for again, shows it
// beaten on the level map, which two fingers move. Screenshots of each step go to the artefact folder.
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

    // Two fingers moved together at a steady gap pan the battle: the ground
    // follows them, so the camera goes the other way (screen y is down,
    // world y up).
    const pan = { x: 70, y: 90 };
    await page.twoFingers([{ x: cx - 50, y: cy - 60 }, { x: cx + 50, y: cy - 60 }],
      [{ x: cx - 50 + pan.x, y: cy - 60 + pan.y }, { x: cx + 50 + pan.x, y: cy - 60 + pan.y }]);
    await sleep(500);
    const cam2 = (await state(page)).app.camera;
    const moved = { x: cam2.x - cam1.x, y: cam2.y - cam1.y };
    check(Math.abs(moved.x) + Math.abs(moved.y) > 0.2 && moved.x <= 0.01 && moved.y >= -0.01,
      `${shape}: a two-finger drag pans the battle (camera ${cam1.x.toFixed(2)},${cam1.y.toFixed(2)} -> ${cam2.x.toFixed(2)},${cam2.y.toFixed(2)})`);
    await shot('6b-panned');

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

// The bot wins level 0 in the page (flags through the address), then the
// page is asked for again without flags: its level map shows level 0 beaten,
// and a two-finger drag there moves the map with the fingers.
async function progressSurvivesAReload(browser, width, height) {
  const shape = `${width}x${height}`;
  const shot = (name) => page.screenshot(path.join(artefacts, `${shape}-progress-${name}.png`));
  const page = await browser.newPage({ width, height, scale: SCALE });
  try {
    await page.navigate(`${url}?args=--level%200%20--bot%20--seed%201%20--skip-intro%3Dbattle`);
    await page.waitFor(`window.roadsiege && window.roadsiege.firstFrameAt && window.roadsiege.state().app.gameState === 'GameProgress'`,
      'the bot\'s battle of level 0', 60000);
    const won = await page.waitFor(`(() => { const s = window.roadsiege.state(); return s.result === 'victory' || s.result === 'defeat' ? s.result : null; })()`,
      'the end of the battle', 120000);
    check(won === 'victory', `${shape}: the bot won level 0 in the page (${won})`);
    await shot('1-won');
    // Written out within a second or two (the game saves at most once a second).
    await page.waitFor(`(() => { try { return new TextDecoder().decode(FS.readFile('/persist/roadsiege/settings.json'))
      .includes('"sync_levelsBeaten"'); } catch (e) { return false; } })()`, 'the victory stored', 10000);
    await sleep(1000); // the write-out to the browser's storage follows the file's replacement

    await page.navigate(url);
    await page.waitFor('window.roadsiege && window.roadsiege.firstFrameAt && window.roadsiege.state().app', 'the page without flags', 60000);
    let s = await until(page, (s) => !s.app.splash && s.app.map && s.app.map.shown && s.app.map.markers.length > 0,
      () => page.tap(width / 2, height / 2), 'the level map', 30);
    await sleep(1500);
    s = await state(page);
    const marker0 = s.app.map.markers.find((m) => m.level === 0);
    check(marker0 && marker0.beaten, `${shape}: after the reload the level map shows level 0 beaten (${marker0 && marker0.stars} stars)`);
    await shot('2-map');

    // Two fingers on the map: it goes with them (along whichever axis and
    // direction the map's edges leave room for).
    const cx = width / 2;
    const cy = height / 2;
    let panned = false;
    for (const [dx, dy] of [[-150, 0], [150, 0], [0, 150], [0, -150]]) {
      const before = (await state(page)).app.map.markers.find((m) => m.level === 0);
      await page.twoFingers([{ x: cx - 50 - dx / 2, y: cy - dy / 2 }, { x: cx + 50 - dx / 2, y: cy - dy / 2 }],
        [{ x: cx - 50 + dx / 2, y: cy + dy / 2 }, { x: cx + 50 + dx / 2, y: cy + dy / 2 }]);
      await sleep(1500);
      const after = (await state(page)).app.map.markers.find((m) => m.level === 0);
      const moved = { x: (after.x - before.x) / SCALE, y: (after.y - before.y) / SCALE };
      console.log(`  the map's marker 0 moved ${moved.x.toFixed(1)},${moved.y.toFixed(1)} CSS pixels for a two-finger drag of ${dx},${dy}`);
      const along = (moved.x * dx + moved.y * dy) / 150;
      if (along > 20) {
        panned = true;
        break;
      }
    }
    check(panned, `${shape}: a two-finger drag moves the level map with the fingers`);
    await shot('3-map-panned');
  } catch (e) {
    await shot('failed').catch(() => {});
    fs.writeFileSync(path.join(artefacts, `${shape}-progress-console.txt`), page.console.join('\n'));
    throw e;
  }
  fs.writeFileSync(path.join(artefacts, `${shape}-progress-console.txt`), page.console.join('\n'));
}

const browser = await Browser.launch();
let code = 0;
try {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    await playOneShape(browser, w, h);
  }
  await progressSurvivesAReload(browser, 390, 844);
  console.log('all browser checks passed');
} catch (e) {
  console.log(e.message);
  code = 1;
} finally {
  await browser.close();
}
process.exit(code);
