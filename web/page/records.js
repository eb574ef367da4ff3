// The record's 98 bytes (or whatever is stored) in local storage, base64 of
// the bytes under the file's own name. The module decides what the bytes
// mean; storage that throws is a file that cannot be opened or written.
import { RECORD_KEY } from './module_layout.js';

export { RECORD_KEY };

export const Found = Object.freeze({ PRESENT: 'present', MISSING: 'missing', UNUSABLE: 'unusable' });

/* { found, bytes }: bytes only when PRESENT. */
export function loadRecord() {
  let text;
  try {
    text = window.localStorage.getItem(RECORD_KEY);
  } catch {
    return { found: Found.UNUSABLE };
  }
  if (text === null) return { found: Found.MISSING };
  try {
    return { found: Found.PRESENT, bytes: Uint8Array.from(atob(text), (c) => c.charCodeAt(0)) };
  } catch {
    return { found: Found.UNUSABLE };
  }
}

/* False when the storage refuses (disabled, full). */
export function saveRecord(bytes) {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return keepText(RECORD_KEY, btoa(binary));
}

/* The text kept under `key`, or null: nothing kept, or no storage. */
export function keptText(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/* False when the storage refuses (disabled, full); the player's choices
   then last as long as the page. */
export function keepText(key, text) {
  try {
    window.localStorage.setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

/* The player's language, apart from the record (whose 98 bytes keep their
   layout). index.html's early script reads it at the start (the build
   writes this key into it) and decides whether it names a language. */
export const LANGUAGE_KEY = 'Pailoom.language';

export const saveLanguage = (code) => keepText(LANGUAGE_KEY, code);
