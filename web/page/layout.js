// Where the window goes and how large: the largest whole number of device
// pixels per frame pixel at which the menu bar and the frame fit the room
// the browser gives the page, the window centred in it on whole device
// pixels. The page is never larger than the room, so the browser never
// scrolls or zooms it out. Menus and boxes grow with the frame.
import { Command } from './bridge.js';
import { CATALOGUE } from './resources.js';

/* Sizes of the window's parts at a UI scale of 1, in CSS pixels. */
const BAR_HEIGHT = 19;
const SIDE_BAR_WIDTH = 84;
const BORDER = 2;
/* The least height of a touch target, in CSS pixels. */
const TOUCH_TARGET = 44;
/* Width of a tile's cell in each size, in frame pixels. */
const TILE_WIDTH = { [Command.ID_OPTION_MINI]: 17, [Command.ID_OPTION_LARGE]: 34 };
const FRAME = { [Command.ID_OPTION_MINI]: [482, 189], [Command.ID_OPTION_LARGE]: [692, 524] };
/* Every language's menu has as many titles. */
const TITLES = Object.values(CATALOGUE)[0].menu.length;

/* The arrangement for a frame of width x height in a room (CSS pixels) at
   `ratio` device pixels per CSS pixel: { factor, side, ui, bar, border,
   width, height } with factor 0 when even one device pixel per frame pixel
   does not fit. The bar runs along the top, or down the left side where
   only that lets a larger factor fit (a phone on its side). */
export function arrange(width, height, room, ratio, touch) {
  const snap = (v) => Math.round(v * ratio) / ratio;
  const border = snap(BORDER);
  const most = Math.floor(Math.min((room.width * ratio) / width, (room.height * ratio) / height));
  for (let factor = most; factor >= 1; factor--) {
    const scale = factor / ratio;
    const ui = Math.max(1, scale);
    const canvasWidth = width * scale;
    const canvasHeight = height * scale;
    const target = touch ? TOUCH_TARGET : 0;
    const top = snap(Math.max(target, BAR_HEIGHT * ui));
    const fits = (w, h) => w <= room.width && h <= room.height;
    if (fits(canvasWidth + 2 * border, top + canvasHeight + 2 * border))
      return { factor, side: false, ui, bar: top, border, width: canvasWidth + 2 * border,
        height: top + canvasHeight + 2 * border };
    const side = snap(SIDE_BAR_WIDTH * ui);
    const sideHeight = Math.max(canvasHeight, TITLES * Math.max(target, BAR_HEIGHT * ui));
    if (fits(side + canvasWidth + 2 * border, sideHeight + 2 * border))
      return { factor, side: true, ui, bar: side, border, width: side + canvasWidth + 2 * border,
        height: sideHeight + 2 * border };
  }
  return { factor: 0, side: false, ui: 1, bar: snap(Math.max(touch ? TOUCH_TARGET : 0, BAR_HEIGHT)), border,
    width: room.width, height: room.height };
}

/* True where the large frame shows its tiles no larger than the mini frame
   would on this screen, and turning the screen would show them larger: a
   phone held upright. */
export function largeGainsNothing(room, ratio, touch) {
  const tile = (mode, space) => TILE_WIDTH[mode] * arrange(...FRAME[mode], space, ratio, touch).factor;
  const turned = { width: room.height, height: room.width };
  return tile(Command.ID_OPTION_LARGE, room) <= tile(Command.ID_OPTION_MINI, room)
    && tile(Command.ID_OPTION_LARGE, turned) > tile(Command.ID_OPTION_LARGE, room);
}

/* True where mini is drawn at one device pixel per frame pixel and turning
   the screen would draw it larger (a small phone held upright). */
export function miniGainsByTurning(room, ratio, touch) {
  const factor = (space) => arrange(...FRAME[Command.ID_OPTION_MINI], space, ratio, touch).factor;
  return factor(room) === 1 && factor({ width: room.height, height: room.width }) > 1;
}

/* The note suggesting to turn the screen that applies to `mode` in this
   room: 'turn' (Large no larger than mini), 'turnMini' or null. */
export function turnNote(mode, room, ratio, touch) {
  if (!touch) return null;
  if (mode === Command.ID_OPTION_LARGE) return largeGainsNothing(room, ratio, touch) ? 'turn' : null;
  return miniGainsByTurning(room, ratio, touch) ? 'turnMini' : null;
}

export function isTouchScreen() {
  return window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
}

/* The room: the layout viewport, which the page never overflows. */
export function room() {
  const root = document.documentElement;
  return { width: root.clientWidth, height: root.clientHeight };
}

export class Layout {
  #window;
  #canvas;
  #onChange;
  #size = null;
  #known = null;

  /* onChange(arrangement, touch, sizeMode): called after every fit. */
  constructor(windowElement, canvas, onChange) {
    this.#window = windowElement;
    this.#canvas = canvas;
    this.#onChange = onChange;
    const refit = () => {
      this.#known = null;
      if (this.#size) this.fit(...this.#size);
    };
    window.addEventListener('resize', refit);
    window.visualViewport?.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
  }

  /* Reads the room now, for the next fit: read before the window's parts
     are built, it spares that fit a layout of them (the room does not
     depend on them, the page never overflowing it). */
  measure() { this.#known = room(); }

  /* Fits the window to a frame of width x height; at once, before the
     frame is drawn, so it never shows at the old factor. */
  fit(width, height, sizeMode) {
    this.#size = [width, height, sizeMode];
    const ratio = window.devicePixelRatio || 1;
    const touch = isTouchScreen();
    // Measured once: the page never overflows the room, so the styles set
    // below leave it as it is, and a second reading would only force a layout.
    const space = this.#known ?? room();
    this.#known = null;
    const a = arrange(width, height, space, ratio, touch);
    const w = this.#window;
    const style = document.documentElement.style;
    style.setProperty('--ui', String(a.ui));
    style.setProperty('--bar', `${a.bar}px`);
    style.setProperty('--border', `${a.border}px`);
    w.classList.toggle('side', a.side);
    w.classList.toggle('touch', touch);
    w.classList.toggle('too-small', a.factor === 0);
    w.classList.add('fitted');
    if (this.#canvas.width !== width || this.#canvas.height !== height) {
      this.#canvas.width = width;
      this.#canvas.height = height;
    }
    const snap = (v) => Math.round(v * ratio) / ratio;
    if (a.factor > 0) {
      this.#canvas.style.width = `${(width * a.factor) / ratio}px`;
      this.#canvas.style.height = `${(height * a.factor) / ratio}px`;
      w.style.width = `${a.width - 2 * a.border}px`;
      w.style.height = `${a.height - 2 * a.border}px`;
    } else {
      w.style.width = `${space.width - 2 * a.border}px`;
      w.style.height = `${space.height - 2 * a.border}px`;
    }
    w.style.left = `${snap(Math.max(0, (space.width - a.width) / 2))}px`;
    w.style.top = `${snap(Math.max(0, (space.height - a.height) / 2))}px`;
    this.#canvas.dataset.scale = String(a.factor);
    this.#onChange(a, touch, sizeMode);
    return a;
  }
}
