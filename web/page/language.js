// Which of the resource script's languages the page speaks: the player's
// kept choice, else the browser's own language where the catalogue has it,
// else the fallback. index.html's early script decides it, once, before any
// module runs (it fetches that language's panels at once); the page reads
// its answer from the document.
import { CATALOGUE, FALLBACK } from './resources.js';

/* A kept value that names a language of the catalogue exactly, or null. */
export function knownLanguage(value) {
  return typeof value === 'string' && Object.hasOwn(CATALOGUE, value) ? value : null;
}

/* The language at the start: the one index.html's early script chose. */
export function startLanguage() {
  return knownLanguage(document.documentElement.lang) ?? FALLBACK;
}

/* The language a menu command chooses, or null for any other command. */
export function languageOfCommand(id) {
  return Object.keys(CATALOGUE).find((code) => CATALOGUE[code].command === id) ?? null;
}

export function commandOfLanguage(code) { return CATALOGUE[code].command; }
