// Boards as the suite reads them, and the bot's answers about them. A board
// is the 200 cell codes in column-major order (index = column * 10 + row), 72
// for an empty cell. The reasoning itself (paths, pairs, the fall, the
// searches) is the tests' native one, asked through web_board_bot, the same
// the bot under Wine uses; it is written apart from the rules, so a fault in
// either shows as a disagreement.
import { execFileSync } from 'node:child_process';
import { BOT } from './harness.mjs';

export const EMPTY = 72;
export const COLUMNS = 20;
export const ROWS = 10;
export const index = (c, r) => c * ROWS + r;
export const kind = (code) => (code >= 36 && code < 72 ? code - 36 : code);

export function tilesOf(board) {
  const out = [];
  for (let c = 1; c <= 18; c++) for (let r = 1; r <= 8; r++) if (board[index(c, r)] !== EMPTY) out.push({ c, r });
  return out;
}

function ask(...args) {
  const words = execFileSync(BOT, args.map(String)).toString().trim().split(/\s+/);
  return { word: words[0], numbers: words.slice(1).map(Number) };
}

function movesOf(numbers) {
  const out = [];
  for (let i = 0; i + 3 < numbers.length; i += 4)
    out.push([{ c: numbers[i], r: numbers[i + 1] }, { c: numbers[i + 2], r: numbers[i + 3] }]);
  return out;
}

/* Every joinable pair, in the order of the scan (first tile column by column). */
export function pairs(board) {
  return movesOf(ask('pairs', ...board).numbers);
}

/* The board once the pair is removed, highlights taken off; with the fall. */
export function afterMove(board, [a, b], gravity) {
  return ask('after', gravity ? 1 : 0, a.c, a.r, b.c, b.r, ...board).numbers;
}

/* Moves that empty the board, or null when none was found within the bound. */
export function solve(board, gravity = false, maxNodes = 20000) {
  const { word, numbers } = ask('solve', gravity ? 1 : 0, maxNodes, ...board);
  return word === 'moves' ? movesOf(numbers) : null;
}

/* Moves into a board with tiles and no pair left, or null. */
export function findDeadEnd(board, gravity = false, maxNodes = 20000) {
  const { word, numbers } = ask('dead-end', gravity ? 1 : 0, maxNodes, ...board);
  return word === 'moves' ? movesOf(numbers) : null;
}
