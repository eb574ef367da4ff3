// The game in progress in local storage, base64 of the module's bytes under
// a key of its own, so the next visit continues it. The module decides what
// the bytes mean (a damaged value is a new deal) and when they change.
export const GAME_KEY = 'Pailoom.game';

/* The bytes kept, or null: nothing kept, no storage, or no base64. */
export function loadGame() {
  try {
    const text = window.localStorage.getItem(GAME_KEY);
    return text === null ? null : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  } catch {
    return null;
  }
}

/* Storage that refuses (disabled, full) keeps the game as long as the page. */
export function saveGame(bytes) {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  try {
    window.localStorage.setItem(GAME_KEY, btoa(binary));
  } catch {
    // nothing more to do: the game goes on
  }
}

export function removeGame() {
  try {
    window.localStorage.removeItem(GAME_KEY);
  } catch {
    // no storage, nothing kept
  }
}
