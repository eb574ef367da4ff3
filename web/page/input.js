// Keys and presses: the keyboard to the boxes or the menus, a press on the
// canvas to the frame pixel under it, the board's keys to its cursor, and
// the first gesture to the sound.
import { boardKey } from './keys.js';

export function attachInput({ canvas, menus, boxes, sound, playing, press, key }) {
  // The board takes the keys from the start; Tab can come back to it.
  canvas.tabIndex = 0;
  canvas.focus({ preventScroll: true });
  window.addEventListener('keydown', (e) => {
    sound.unlock();
    // A key a box took (its Enter or Escape closes it before the event
    // reaches here) is not the board's too.
    if (e.defaultPrevented || boxes.open || !playing()) return;
    if (e.altKey && (e.key === '?' || e.key === '/')) {
      e.preventDefault(); // the program's two accelerators do nothing
      return;
    }
    if (menus.key(e)) {
      e.preventDefault();
      return;
    }
    const board = menus.isOpen ? null : boardKey(e);
    if (board === null) return;
    e.preventDefault(); // no scrolling, no button pressed
    if (key) key(board);
  });
  // Presses are decided by the element at the exact point pressed, never by
  // the event's target: for a tap the browser moves the target to a title
  // up to several pixels away, and a tap on the board's top edge would open
  // a menu. The point itself stays true.
  window.addEventListener('pointerdown', (e) => {
    sound.unlock();
    if (boxes.open || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const under = document.elementFromPoint(e.clientX, e.clientY) || e.target;
    if (menus.press(under)) {
      e.preventDefault();
      return;
    }
    menus.close();
    if (under !== canvas) return;
    e.preventDefault();
    if (playing()) press(...framePixel(canvas, e.clientX, e.clientY));
  }, true);
  window.addEventListener('pointerup', (e) => {
    if (boxes.open || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const under = document.elementFromPoint(e.clientX, e.clientY) || e.target;
    if (menus.release(under)) e.preventDefault();
  }, true);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}

/* The frame pixel under a point of the page: the canvas shows each frame
   pixel as a square of whole device pixels. */
export function framePixel(canvas, clientX, clientY) {
  const rect = canvas.getBoundingClientRect();
  return [Math.floor(((clientX - rect.left) * canvas.width) / rect.width),
    Math.floor(((clientY - rect.top) * canvas.height) / rect.height)];
}
