// A small driver of headless Chromium over its DevTools protocol: start the
// browser, open a page with a phone's screen and touch, evaluate script in
// it, touch it, take screenshots. Node's own WebSocket (node
// --experimental-websocket) talks to the browser; nothing else is needed.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class Browser {
  static async launch(executable = process.env.CHROMIUM || '/usr/bin/chromium') {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'roadsiege-chromium-'));
    const args = [
      '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      // WebGL on the CPU: headless machines have no GPU.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // Frames at the display's rate even when nothing looks at the page.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', 'about:blank',
    ];
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    const portFile = path.join(profile, 'DevToolsActivePort');
    for (let i = 0; i < 300 && !fs.existsSync(portFile); i++) {
      if (child.exitCode !== null) {
        throw new Error(`chromium ended at start: ${stderr}`);
      }
      await sleep(100);
    }
    const [port, wsPath] = fs.readFileSync(portFile, 'utf8').trim().split('\n');
    const browser = new Browser(child, profile);
    await browser.connect(`ws://127.0.0.1:${port}${wsPath}`);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
  }

  connect(url) {
    return new Promise((resolve, reject) => {
      this.ws = new WebSocket(url);
      this.ws.onopen = () => resolve();
      this.ws.onerror = (e) => reject(new Error(`DevTools connection failed: ${e.message || e}`));
      this.ws.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.id !== undefined) {
          const waiter = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) {
            waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
          } else {
            waiter.resolve(message.result);
          }
        } else {
          for (const listener of this.listeners) {
            listener(message);
          }
        }
      };
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) {
      message.sessionId = sessionId;
    }
    this.ws.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  async newPage({ width, height, scale }) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, scale);
    await page.call('Page.enable');
    await page.call('Runtime.enable');
    const portrait = height >= width;
    await page.call('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile: true,
      screenOrientation: { type: portrait ? 'portraitPrimary' : 'landscapePrimary', angle: portrait ? 0 : 90 },
    });
    await page.call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try {
      await this.send('Browser.close');
    } catch (e) {
      // Already gone.
    }
    for (let i = 0; i < 50 && this.child.exitCode === null; i++) {
      await sleep(100);
    }
    if (this.child.exitCode === null) {
      this.child.kill('SIGKILL');
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, scale) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.scale = scale;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) {
        return;
      }
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push(`exception: ${message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text}`);
      }
    });
  }

  call(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    await this.call('Page.navigate', { url });
  }

  async reload() {
    await this.call('Page.reload', { ignoreCache: false });
  }

  // The value of an expression (awaited when it is a promise).
  async eval(expression) {
    const result = await this.call('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) {
      throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  // Polls `expression` until it is truthy; its value, or an error naming
  // `what` after `timeoutMs`.
  async waitFor(expression, what, timeoutMs = 30000) {
    const start = Date.now();
    for (;;) {
      let value;
      try {
        value = await this.eval(expression);
      } catch (e) {
        value = undefined;
      }
      if (value) {
        return value;
      }
      if (Date.now() - start > timeoutMs) {
        throw new Error(`timed out waiting for ${what}`);
      }
      await sleep(50);
    }
  }

  // Touches in CSS pixels; one finger per point.
  async touch(type, points) {
    await this.call('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // Held for a few frames, so that the press and the release never fall
  // into one frame of a slow (software-drawn) page.
  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await sleep(250);
    await this.touch('touchEnd', []);
  }

  // One finger from `from` to `to` in `steps` moves over about `ms`.
  async drag(from, to, steps = 15, ms = 1200) {
    await this.touch('touchStart', [from]);
    await sleep(250);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await sleep(ms / steps);
    }
    await sleep(250);
    await this.touch('touchEnd', []);
  }

  // Two fingers, each from its start to its end point, in `steps` moves.
  async twoFingers(starts, ends, steps = 15, ms = 1200) {
    await this.touch('touchStart', starts);
    await sleep(250);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', starts.map((p, k) => ({
        x: p.x + (ends[k].x - p.x) * t, y: p.y + (ends[k].y - p.y) * t })));
      await sleep(ms / steps);
    }
    await sleep(250);
    await this.touch('touchEnd', []);
  }

  async screenshot(file) {
    const { data } = await this.call('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

export { sleep };
