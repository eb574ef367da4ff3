// Driving the browser shell like a player: headless Chromium through the
// DevTools protocol, or Firefox ESR through WebDriver BiDi (the installed
// ones; PAILOOM_WEB_BROWSER=firefox picks Firefox), clicks and keys as input
// events, the canvas read back pixel for pixel and compared with frames
// composed by the native helper. Each test gets its own browser context (its
// own storage).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PAGE_LACKS, menuWithout } from '../../web/build/page_resources.mjs';
import { serve } from '../../web/build/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(here, '../..');
export const SITE = process.env.PAILOOM_WEB_SITE || join(ROOT, 'build/web/site');
export const ORACLE = process.env.PAILOOM_WEB_ORACLE || join(ROOT, 'build/native/tests/web/web_frame_oracle');
export const BOT = process.env.PAILOOM_WEB_BOT || join(ROOT, 'build/native/tests/web/web_board_bot');
export const RES = process.env.PAILOOM_RES_DIR || join(ROOT, 'res');
export const BROWSER = process.env.PAILOOM_WEB_BROWSER || 'chromium';
if (!['chromium', 'firefox'].includes(BROWSER))
  throw new Error(`PAILOOM_WEB_BROWSER is ${BROWSER}: chromium or firefox`);
export const ARTIFACTS = join(ROOT, 'build/web/test-artifacts', BROWSER);

export const ID = {
  QUIT: 105, NEW: 32771, UNDO: 32772, HINT: 32773, HIGHSCORE: 32774, GRAVITY: 32775, VERSION: 32776,
  EASY: 32777, NORMAL: 32778, SOUND_ON: 32779, SOUND_OFF: 32780, MINI: 32781, LARGE: 32782,
  JAPANESE: 32785, ENGLISH: 32786,
};
export const GEOMETRY = {
  [ID.MINI]: { left: 80, top: 5, pitchW: 17, pitchH: 22, client: [482, 189] },
  [ID.LARGE]: { left: 30, top: 90, pitchW: 34, pitchH: 44, client: [692, 524] },
};

function onPath(variables, names) {
  for (const name of variables) if (process.env[name]) return process.env[name];
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const exe of names)
      if (dir && existsSync(join(dir, exe))) return join(dir, exe);
  throw new Error(`${names[0]} not found on PATH; set ${variables[0]}`);
}

export function chromiumPath() { return onPath(['PAILOOM_CHROMIUM', 'CHROME_PATH'], ['chromium', 'chromium-browser']); }
export function firefoxPath() { return onPath(['PAILOOM_FIREFOX'], ['firefox-esr', 'firefox']); }

/* A sound server of the test's own with a sink that plays into nothing:
   without one, headless Firefox never lets an AudioContext run (Chromium
   has a fake output of its own). Ends with the browser. */
async function soundServer(dir) {
  mkdirSync(dir, { recursive: true });
  const socket = join(dir, 'native');
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '--disable-shm=yes', '--log-level=error', '--load=module-null-sink',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: dir }, stdio: 'ignore' });
  const failed = new Promise((done, fail) => {
    server.once('error', (e) => fail(new Error(`pulseaudio cannot start (${e.message}); install pulseaudio`)));
    server.once('exit', (code) => fail(new Error(`pulseaudio ended at once (exit ${code})`)));
  });
  const ready = (async () => {
    while (!existsSync(socket)) await new Promise((done) => setTimeout(done, 20));
  })();
  await Promise.race([ready, failed]);
  failed.catch(() => {});
  server.removeAllListeners('exit');
  return { address: `unix:${socket}`, stop: () => server.kill() };
}

/* The browser's own language unless a suite asks for another: the
   program's first language, which the tests written before English expect. */
export const BROWSER_LANGUAGE = 'ja-JP';

/* Starts the chosen browser headless on `profile` (a folder that outlives the
   browser when the caller keeps it), one device pixel a CSS pixel, sound
   allowed only after a gesture, nothing fetched but what a page asks for,
   `language` its user interface's language (navigator.language). */
export async function launchBrowser(profile, { browser = BROWSER, language = BROWSER_LANGUAGE } = {}) {
  if (browser === 'firefox') {
    const sound = await soundServer(`${profile}-sound`);
    const launched = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath(), headless: true,
      userDataDir: profile, defaultViewport: null, env: { ...process.env, PULSE_SERVER: sound.address },
      extraPrefsFirefox: {
        'layout.css.devPixelsPerPx': '1.0',
        'intl.accept_languages': language,
        'media.autoplay.default': 1,
        'media.autoplay.block-webaudio': true,
        'app.normandy.enabled': false,
        'network.connectivity-service.enabled': false,
        'network.captive-portal-service.enabled': false,
      } }).catch((e) => { sound.stop(); throw e; });
    launched.once('disconnected', () => {
      sound.stop();
      rmSync(`${profile}-sound`, { recursive: true, force: true });
    });
    return launched;
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
    '--force-device-scale-factor=1', `--lang=${language}`, `--accept-lang=${language}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    userDataDir: profile, defaultViewport: null, ignoreDefaultArgs: ['--enable-automation'] });
}

// Stands between the page and the browser's own objects, to see what the page
// asked for: sounds started and stopped (named by their file's size), boxes
// opened, and optionally storage that throws or a clock shifted forward.
function instrument(options) {
  // Without the offline copy every fetch reaches the page's own requests,
  // where a test can make it fail; the page then plays online only.
  if (options.worker === false && navigator.serviceWorker) {
    navigator.serviceWorker.register = () => Promise.reject(new Error('no offline copy in this test'));
  }
  // What the page's policy refused, as the browser reports it to the page.
  window.__violations = [];
  addEventListener('securitypolicyviolation', (e) => {
    window.__violations.push({ directive: e.violatedDirective, blocked: e.blockedURI, sample: e.sample });
  }, true);
  window.__sounds = [];
  window.__boxes = [];
  window.__waveFiles = {};
  const sizes = new WeakMap();
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (data, ...rest) {
    const size = data.byteLength;
    window.__waveFiles[size] = Array.from(new Uint8Array(data));
    return decode.call(this, data, ...rest).then((buffer) => { sizes.set(buffer, size); return buffer; });
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__sounds.push({ op: 'start', size: sizes.get(this.buffer), loop: this.loop, at: Date.now() });
    return start.apply(this, args);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (...args) {
    window.__sounds.push({ op: 'stop', size: sizes.get(this.buffer), loop: this.loop, at: Date.now() });
    return stop.apply(this, args);
  };
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function () {
    window.__boxes.push({ caption: this.querySelector('.caption')?.textContent,
      text: this.querySelector('p')?.textContent });
    return showModal.call(this);
  };
  const realNow = performance.now.bind(performance);
  window.__shift = 0;
  performance.now = () => realNow() + window.__shift;
  if (options.seedSeconds) {
    const realDate = Date.now;
    const began = realDate();
    Date.now = () => options.seedSeconds * 1000 + (realDate() - began);
  }
  if (options.storage === 'disabled') {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    });
  } else if (options.storage === 'full') {
    Storage.prototype.setItem = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  }
}

export class Suite {
  /* The browser and a server of `site` (the built site unless told);
     language: the browser's own (BROWSER_LANGUAGE unless told). */
  constructor(site = SITE, { language = BROWSER_LANGUAGE } = {}) {
    this.site = site;
    this.language = language;
  }

  async open() {
    this.server = await serve(this.site);
    this.port = this.server.address().port;
    this.base = `http://127.0.0.1:${this.port}/`;
    this.profile = mkdtempSync(join(tmpdir(), `pailoom-${BROWSER}-`));
    this.browser = await launchBrowser(this.profile, { language: this.language });
    return this;
  }

  async close() {
    await this.browser?.close();
    this.server?.close();
    this.server?.closeAllConnections();
    if (this.profile) rmSync(this.profile, { recursive: true, force: true });
  }

  /* Closes the browser and starts it again on the same profile, as a player
     quitting the browser and coming back; the server stays. */
  async relaunch() {
    await this.browser.close();
    this.browser = await launchBrowser(this.profile, { language: this.language });
  }

  /* The network off (the server gone: every request is refused) or on again
     at the same address, so the pages' origin stays the same. */
  async network(on) {
    if (!on) {
      await new Promise((done) => {
        this.server.close(done);
        this.server.closeAllConnections();
      });
      this.server = null;
    } else if (!this.server) {
      this.server = await serve(this.site, this.port);
    }
  }

  /* A fresh player; options: record (bytes stored before load, or a string
     stored as it is), language (a string kept as the player's language
     before load), storage ('disabled' | 'full'), seedSeconds, viewport,
     worker (false: the page may not install its offline copy),
     kept (other local storage items to set before load, by key),
     address (the fragment the page is opened at, '#normal-42' say),
     context (a browser context to visit in, such as an earlier player's or
     the browser's default one that keeps its storage in the profile; the
     player then closes only its page). */
  async player(t, options = {}) {
    const context = options.context || (await this.browser.createBrowserContext());
    const page = await context.newPage();
    const player = new Player(this, context, page, t, !options.context);
    await page.setViewport(options.viewport || { width: 900, height: 700 });
    page.on('pageerror', (e) => player.errors.push(e.message));
    // Failed loads are told by their responses, so the browser's own favicon
    // request on a plain-text page does not count.
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) player.errors.push(m.text());
    });
    page.on('response', (r) => {
      if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) player.errors.push(`${r.status()} ${r.url()}`);
    });
    if (options.record !== undefined || options.language !== undefined || options.kept !== undefined) {
      await page.goto(this.base + 'sw.js');
      const value = options.record === undefined ? null
        : typeof options.record === 'string' ? options.record : Buffer.from(options.record).toString('base64');
      await page.evaluate((record, language, kept) => {
        if (record !== null) localStorage.setItem('Pailoom2.hsc', record);
        if (language !== null) localStorage.setItem('Pailoom.language', language);
        for (const [key, text] of Object.entries(kept)) localStorage.setItem(key, text);
      }, value, options.language ?? null, options.kept ?? {});
    }
    await page.evaluateOnNewDocument(instrument,
      { storage: options.storage, seedSeconds: options.seedSeconds, worker: options.worker });
    await page.goto(this.base + (options.address ?? ''));
    await page.waitForSelector('body[data-ready]', { timeout: 10000 });
    return player;
  }
}

export class Player {
  constructor(suite, context, page, t, ownContext = true) {
    this.suite = suite;
    this.context = context;
    this.page = page;
    this.t = t;
    this.ownContext = ownContext;
    this.errors = [];
  }

  async close(failed) {
    if (failed) {
      mkdirSync(ARTIFACTS, { recursive: true });
      const name = (this.t?.name || 'test').replace(/[^A-Za-z0-9_-]+/g, '_');
      await this.page.screenshot({ path: join(ARTIFACTS, `${name}.png`) }).catch(() => {});
    }
    if (this.ownContext) await this.context.close();
    else await this.page.close();
  }

  async size() { return this.page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]); }
  async sizeMode() { return (await this.size())[0] === GEOMETRY[ID.MINI].client[0] ? ID.MINI : ID.LARGE; }
  async frames() { return this.page.evaluate(() => Number(document.getElementById('screen').dataset.frames || 0)); }

  /* Reloads with the module's download held back: `loading` settles once
     `release()` lets it through. */
  async reloadHoldingModule() {
    let release;
    const held = new Promise((done) => { release = done; });
    await this.page.setRequestInterception(true);
    this.page.on('request', async (r) => {
      if (r.url().endsWith('/pailoom.wasm')) await held;
      r.continue();
    });
    return { loading: this.page.reload(), release };
  }

  /* Waits until a frame after `since` has been drawn and the page is idle. */
  async settle(since) {
    if (since !== undefined)
      await this.page.waitForFunction((n) => Number(document.getElementById('screen').dataset.frames) > n, { timeout: 5000 }, since);
    await this.page.evaluate(() => new Promise((done) => setTimeout(done, 20)));
  }

  async canvas() {
    const { width, height, data } = await this.page.evaluate(() => {
      const c = document.getElementById('screen');
      const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, data: btoa(binary) };
    });
    return { width, height, rgba: Buffer.from(data, 'base64') };
  }

  /* The board and counters the canvas shows, recognised by the native helper. */
  async read() {
    const image = await this.canvas();
    const mode = image.width === GEOMETRY[ID.MINI].client[0] ? ID.MINI : ID.LARGE;
    const line = execFileSync(ORACLE, ['read', String(mode), String(image.width), String(image.height)],
      { input: image.rgba, env: { ...process.env, PAILOOM_RES_DIR: RES } }).toString();
    const words = line.trim().split(/\s+/);
    const cells = words.slice(1, 201).map(Number);
    return { cells, tiles: Number(words[202]), clock: Number(words[204]), mode, image };
  }

  /* Pixels that differ between the canvas and the frame composed natively
     for `cells`, with the given counters; panels: the mini and large panel
     files in RES to compose with, when not the first language's; cursor:
     the cell { c, r } the keyboard cursor's frame is drawn around. */
  async differences(cells, tiles, clock, image, panels = null, cursor = null) {
    image = image || (await this.canvas());
    const mode = image.width === GEOMETRY[ID.MINI].client[0] ? ID.MINI : ID.LARGE;
    const expected = execFileSync(ORACLE, ['compose', String(mode), String(image.width), String(image.height),
      String(tiles), String(clock), ...cells.map(String)],
    { env: { ...process.env, PAILOOM_RES_DIR: RES, PAILOOM_WEB_PANELS: panels ? panels.join(' ') : '',
      PAILOOM_WEB_CURSOR: cursor ? `${cursor.c} ${cursor.r}` : '' },
      maxBuffer: 64 << 20 });
    let count = 0;
    let first = null;
    for (let i = 0; i < expected.length; i += 4) {
      if (expected[i] !== image.rgba[i] || expected[i + 1] !== image.rgba[i + 1] || expected[i + 2] !== image.rgba[i + 2]) {
        if (count++ === 0) first = { x: (i / 4) % image.width, y: Math.floor(i / 4 / image.width) };
      }
    }
    if (count && this.t) {
      mkdirSync(ARTIFACTS, { recursive: true });
      const name = (this.t.name || 'test').replace(/[^A-Za-z0-9_-]+/g, '_');
      writeFileSync(join(ARTIFACTS, `${name}.expected.rgba`), expected);
      writeFileSync(join(ARTIFACTS, `${name}.actual.rgba`), image.rgba);
    }
    return { count, first };
  }

  /* Page coordinates of a client pixel. */
  async at(x, y) {
    const rect = await this.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const [w, h] = await this.size();
    return { x: rect.left + ((x + 0.5) * rect.width) / w, y: rect.top + ((y + 0.5) * rect.height) / h };
  }

  async cellPoint(c, r) {
    const g = GEOMETRY[await this.sizeMode()];
    return this.at(g.left + g.pitchW * (c - 1) + Math.floor(g.pitchW / 2), g.top + g.pitchH * (r - 1) + Math.floor(g.pitchH / 2));
  }

  async clickCell(c, r, how = 'mouse') {
    const before = await this.frames();
    const p = await this.cellPoint(c, r);
    if (how === 'tap') await this.page.touchscreen.tap(p.x, p.y);
    else await this.page.mouse.click(p.x, p.y);
    return before;
  }

  /* A menu command through its access keys: Alt+menu key, then item key. */
  async menuKeys(menuKey, itemKey) {
    await this.page.keyboard.down('Alt');
    await this.page.keyboard.press(menuKey);
    await this.page.keyboard.up('Alt');
    await this.page.keyboard.press(itemKey);
  }

  /* A menu command with the mouse: its menu title, then the item. */
  async menuClick(id) {
    const menu = await this.page.$(`#menubar .item[data-id="${id}"]`);
    const title = await menu.evaluateHandle((e) => e.closest('.menu').querySelector('.title'));
    await title.click();
    await menu.click();
  }

  async box() {
    return this.page.evaluate(() => {
      const d = document.getElementById('box');
      if (!d.open) return null;
      return { caption: d.querySelector('.caption').textContent, text: d.querySelector('p').textContent,
        buttons: [...d.querySelectorAll('.buttons button')].map((b) => b.textContent),
        name: d.querySelector('input').hidden ? null : d.querySelector('input').value };
    });
  }

  async waitForBox(timeout = 5000) {
    await this.page.waitForFunction(() => document.getElementById('box').open, { timeout });
    return this.box();
  }

  async waitNoBox() { await this.page.waitForFunction(() => !document.getElementById('box').open, { timeout: 5000 }); }

  async record() {
    return this.page.evaluate(() => localStorage.getItem('Pailoom2.hsc'))
      .then((v) => (v === null ? null : Buffer.from(v, 'base64')));
  }

  async sounds() { return this.page.evaluate(() => window.__sounds); }
  /* The sounds asked for, once `count` `op`s ('start' | 'stop') of the file
     of `size` bytes are among them (sound output may take a while to open). */
  async waitForSound(op, size, count = 1) {
    await this.page.waitForFunction((op, size, count) =>
      window.__sounds.filter((s) => s.op === op && s.size === size).length >= count,
    { timeout: 5000, polling: 50 }, op, size, count);
    return this.sounds();
  }
  /* The bytes of the file of `size` bytes the page handed the browser to
     decode, or null. */
  async waveFile(size) {
    const bytes = await this.page.evaluate((size) => window.__waveFiles[size] ?? null, size);
    return bytes && Buffer.from(bytes);
  }
  async boxesShown() { return this.page.evaluate(() => window.__boxes); }
  /* Every sheet file the page loaded, once both of the `other` size
     ('mini_' or 'large_') have been asked for (after the first frame):
     whether it had arrived before the first frame, whether it was asked
     for after it. */
  async sheetLoads(other) {
    await this.page.waitForFunction((o) => performance.getEntriesByType('resource')
      .filter((e) => e.name.includes(`/res/${o}`)).length === 2, { timeout: 5000 }, other);
    return this.page.evaluate(() => {
      const first = performance.getEntriesByName('pailoom-first-frame')[0].startTime;
      return performance.getEntriesByType('resource').filter((e) => e.name.includes('/res/'))
        .map((e) => ({ file: e.name.split('/res/')[1], before: e.responseEnd <= first, after: e.startTime >= first }));
    });
  }
  /* The checked options; the language's mark is left to the language tests. */
  async checks() {
    return (await this.languageChecks()).filter((id) => id !== ID.JAPANESE && id !== ID.ENGLISH);
  }
  /* Every checked item, the language's among them. */
  async languageChecks() {
    return this.page.evaluate(() => [...document.querySelectorAll('#menubar .item[aria-checked="true"]')].map((e) => Number(e.dataset.id)));
  }
}

/* Runs body with a player; on failure a screenshot is left in ARTIFACTS.
   Whatever the test did, the page's policy refused nothing on the page it
   ends on (a test that plants a refusal clears the list). */
export async function withPlayer(suite, t, options, body) {
  const player = await suite.player(t, options);
  let failed = true;
  try {
    await body(player);
    const refused = await player.page.evaluate(() => window.__violations ?? []).catch(() => []);
    assert.deepEqual(refused, [], 'the page\'s policy refused nothing');
    failed = false;
  } finally {
    await player.close(failed);
  }
}

/* The oracle's board for a seed. */
export function dealFor(seed, difficulty) {
  const line = execFileSync(ORACLE, ['deal', String(seed), String(difficulty)]).toString();
  return line.trim().split(/\s+/).slice(1).map(Number);
}

/* The 98-byte record written out from its layout, for comparisons. */
export function recordBytes({ entries = [], options = [ID.NORMAL, ID.SOUND_ON, ID.MINI] } = {}) {
  const bytes = [0x12, 0xf0];
  for (let i = 0; i < 6; i++) {
    const e = entries[i] || { seconds: 9999, name: Buffer.from('nobody') };
    const s = e.seconds >>> 0;
    bytes.push(s & 0xff, (s >>> 8) & 0xff, (s >>> 16) & 0xff, s >>> 24);
    const name = Buffer.alloc(10);
    Buffer.from(e.name).copy(name, 0, 0, 10);
    bytes.push(...name);
  }
  for (const o of options) bytes.push(o & 0xff, (o >>> 8) & 0xff, (o >>> 16) & 0xff, o >>> 24);
  return Buffer.from(bytes);
}

/* The MENU of the resource script's LANGUAGE block `name` (the first block
   when none is named), read here apart from the page's own reading, as
   [{text, items: [{text, id} | null]}] with the & kept; the page, as the
   Windows program, ends the Options menu with every language in its own
   name, Japanese first, and leaves out the commands it does not offer. */
export function resourceMenu(name) {
  const ids = {};
  for (const m of readFileSync(join(ROOT, 'game/command_ids.h'), 'utf8').matchAll(/#define (ID_\w+) (\d+)/g))
    ids[m[1]] = Number(m[2]);
  const rc = readFileSync(join(ROOT, 'res/pailoom.rc'), 'utf8');
  const from = name ? rc.indexOf(`LANGUAGE ${name},`) : 0;
  if (from < 0) throw new Error(`no block ${name}`);
  const start = rc.indexOf('IDR_MAINMENU MENU', from);
  const block = rc.slice(start, rc.indexOf('IDR_MAINMENU ACCELERATORS', start));
  const menus = [];
  for (const line of block.split('\n')) {
    let m;
    if ((m = line.match(/POPUP "([^"]*)"/))) menus.push({ text: m[1], items: [] });
    else if (/MENUITEM SEPARATOR/.test(line)) menus.at(-1).items.push(null);
    else if ((m = line.match(/MENUITEM "([^"]*)",\s*(\w+)/))) menus.at(-1).items.push({ text: m[1], id: ids[m[2]] });
  }
  menus.find((m) => m.items.some((i) => i?.id === ID.GRAVITY))
    .items.push(null, { text: '日本語', id: ID.JAPANESE }, { text: 'English', id: ID.ENGLISH });
  return menuWithout(menus, PAGE_LACKS.map((n) => ids[n]));
}
