// Helpers for the tests of the page on real screens: emulated phones and
// tablets (size, density, orientation and touch through puppeteer, over
// DevTools or WebDriver BiDi), taps, and the window's geometry on the page.
import { GEOMETRY } from './harness.mjs';

/* Emulated screens: CSS size, device pixel ratio, touch. */
export const SCREENS = {
  phonePortrait: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phoneLandscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  smallPhone: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  smallestPhone: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  laptop: { width: 1366, height: 768, deviceScaleFactor: 1 },
  fourK: { width: 1920, height: 1080, deviceScaleFactor: 2 },
};

/* A touch at page point (x, y): start and end, as a finger gives them
   (DevTools touch events in Chromium, touch pointer actions over WebDriver
   BiDi in Firefox). */
export async function tap(p, x, y) {
  await p.page.touchscreen.tap(x, y);
}

/* Turns the screen: the other side up, as the device rotates. */
export async function rotate(p, screen) {
  await p.page.setViewport({ ...screen, isLandscape: screen.width > screen.height });
}

/* The window and canvas as laid out, in CSS pixels, and the page's room. */
export async function geometry(p) {
  return p.page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const canvas = document.getElementById('screen');
    const root = document.documentElement;
    return {
      ratio: window.devicePixelRatio,
      room: { width: root.clientWidth, height: root.clientHeight },
      inner: { width: window.innerWidth, height: window.innerHeight },
      scroll: { width: root.scrollWidth, height: root.scrollHeight, x: window.scrollX, y: window.scrollY },
      zoom: window.visualViewport ? window.visualViewport.scale : 1,
      window: box(document.getElementById('window')),
      menubar: box(document.getElementById('menubar')),
      canvas: { ...box(canvas), frameWidth: canvas.width, frameHeight: canvas.height },
      canvasVisible: getComputedStyle(canvas).visibility !== 'hidden' && getComputedStyle(canvas).display !== 'none',
      status: document.getElementById('status').hidden ? null : document.getElementById('status').textContent,
      note: document.getElementById('note').hidden ? null : document.getElementById('note').textContent,
      noteBox: box(document.getElementById('note')),
    };
  });
}

/* Device pixels per frame pixel, across and down (equal when crisp). */
export function devicePixelsPerFramePixel(g) {
  return [(g.canvas.width * g.ratio) / g.canvas.frameWidth, (g.canvas.height * g.ratio) / g.canvas.frameHeight];
}

/* Page point of the centre of cell (c, r), from the layout just read. */
export function cellCentre(g, mode, c, r) {
  const k = GEOMETRY[mode];
  const fx = k.left + k.pitchW * (c - 1) + k.pitchW / 2;
  const fy = k.top + k.pitchH * (r - 1) + k.pitchH / 2;
  return { x: g.canvas.left + (fx * g.canvas.width) / g.canvas.frameWidth,
    y: g.canvas.top + (fy * g.canvas.height) / g.canvas.frameHeight };
}

/* Waits for a frame drawn after `since` frames. */
export async function nextFrame(p, since) {
  await p.page.waitForFunction((n) => Number(document.getElementById('screen').dataset.frames) > n,
    { timeout: 5000 }, since);
}

/* Runs `init` in the page before its scripts from now on, and loads it again. */
export async function reloadWith(p, init, arg) {
  await p.page.evaluateOnNewDocument(init, arg);
  await p.page.reload();
  await p.page.waitForSelector('body[data-ready]', { timeout: 10000 });
}

/* Whether the page takes its screen for a touch screen. A browser that can
   emulate the size and density but not touch (Firefox over WebDriver BiDi
   here) leaves the touch-only layout untested. */
export async function seesTouch(p) {
  return p.page.evaluate(() => window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);
}
