// Frames a second of a busy battle in headless Chromium (a measurement, not
// a test): the bot plays the largest shipped level (level 29, nineteen towns)
// from its start, and after twenty seconds, while the battle is at its
// busiest, the frames are counted for ten seconds, in portrait and landscape.
// The level and flags come through the page's address (?args=, docs/web.md).
//
//   node --experimental-websocket battle_fps.mjs URL [LEVEL]
import { Browser, sleep } from './cdp.mjs';

const [url, level = '29'] = process.argv.slice(2);
const browser = await Browser.launch();
try {
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const page = await browser.newPage({ width, height, scale: 3 });
    await page.navigate(`${url}?args=--skip-intro=battle%20--bot%20--seed%201%20--level%20${level}`);
    await page.waitFor(`window.roadsiege && window.roadsiege.firstFrameAt && window.roadsiege.state().app.gameState === 'GameProgress'`,
      'the battle', 60000);
    await sleep(20000);
    const before = await page.eval('({ f: window.roadsiege.frames, t: performance.now() })');
    await sleep(10000);
    const after = await page.eval('({ f: window.roadsiege.frames, t: performance.now() })');
    const s = await page.eval('window.roadsiege.state()');
    const fps = ((after.f - before.f) * 1000) / (after.t - before.t);
    console.log(`${width}x${height} level ${level}: ${fps.toFixed(1)} frames a second, ${s.towns.length} towns, ${s.units.length} soldier groups on the roads (${s.result})`);
    await page.call('Page.close').catch(() => {});
  }
} finally {
  await browser.close();
}
