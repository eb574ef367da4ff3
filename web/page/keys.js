// The board's keys: arrows move the cursor cell, Space or Enter acts on it
// as a press would, Escape drops the selection. The numbers are the
// module's cursor keys (pw_key). Only keys the menus leave alone come here.
export const BoardKey = Object.freeze({ LEFT: 0, RIGHT: 1, UP: 2, DOWN: 3, ACT: 4, DROP: 5 });

const KEYS = {
  ArrowLeft: BoardKey.LEFT,
  ArrowRight: BoardKey.RIGHT,
  ArrowUp: BoardKey.UP,
  ArrowDown: BoardKey.DOWN,
  ' ': BoardKey.ACT,
  Enter: BoardKey.ACT,
  Escape: BoardKey.DROP,
};

/* The board key of a keydown, or null; with Alt, Ctrl or Meta held a key
   is the browser's or the menus'. */
export function boardKey(e) {
  if (e.altKey || e.ctrlKey || e.metaKey) return null;
  return KEYS[e.key] ?? null;
}
