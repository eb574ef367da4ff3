// Which of the resource script's languages the page speaks: the player's
// kept choice, else the browser's own language where the catalogue has it,
// else English.
import { CATALOGUE } from './resources.js';

/* Where no choice is kept and the browser's language is not one of ours. */
export const FALLBACK = 'en' in CATALOGUE ? 'en' : Object.keys(CATALOGUE)[0];

/* The language of a tag such as "ja", "ja-JP" or "en-US": its first
   subtag, in any case, where the catalogue has it; else the fallback. */
export function languageForTag(tag) {
  const code = String(tag ?? '').split(/[-_]/)[0].toLowerCase();
  return Object.hasOwn(CATALOGUE, code) ? code : FALLBACK;
}

/* A kept value that names a language of the catalogue exactly, or null. */
export function knownLanguage(value) {
  return typeof value === 'string' && Object.hasOwn(CATALOGUE, value) ? value : null;
}

/* The language at the start: `kept` (the stored choice) when it is one of
   ours, else that of the browser's first language. */
export function startLanguage(kept, browser = navigator) {
  return knownLanguage(kept) ?? languageForTag(browser.languages?.[0] ?? browser.language);
}

/* The language a menu command chooses, or null for any other command. */
export function languageOfCommand(id) {
  return Object.keys(CATALOGUE).find((code) => CATALOGUE[code].command === id) ?? null;
}

export function commandOfLanguage(code) { return CATALOGUE[code].command; }
