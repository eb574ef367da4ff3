// Keys and presses: the keyboard to the boxes or the menus, a press on the
// canvas to the frame pixel under it, and the first gesture to the sound.
export function attachInput({ canvas, menus, boxes, sound, playing, press }) {
  window.addEventListener('keydown', (e) => {
    sound.unlock();
    if (boxes.open || !playing()) return;
    if (e.altKey && (e.key === '?' || e.key === '/')) {
      e.preventDefault(); // the program's two accelerators do nothing
      return;
    }
    if (menus.key(e)) e.preventDefault();
  });
  window.addEventListener('pointerdown', () => sound.unlock(), true);
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !e.isPrimary) return;
    e.preventDefault();
    menus.close();
    if (boxes.open || !playing()) return;
    press(...framePixel(canvas, e.clientX, e.clientY));
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}

/* The frame pixel under a point of the page: the canvas shows each frame
   pixel as a square of whole device pixels. */
export function framePixel(canvas, clientX, clientY) {
  const rect = canvas.getBoundingClientRect();
  return [Math.floor(((clientX - rect.left) * canvas.width) / rect.width),
    Math.floor(((clientY - rect.top) * canvas.height) / rect.height)];
}
