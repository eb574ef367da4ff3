// The bot's command line as the suite reads it: cells in column-major order,
// pairs and moves as column and row, and boards it must refuse. No browser.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { BOT } from './harness.mjs';
import { EMPTY, afterMove, findDeadEnd, index, pairs, solve } from './solver.mjs';

/* A board from { 'c,r': code } (the rest empty). */
function board(tiles) {
  const cells = new Array(200).fill(EMPTY);
  for (const [at, code] of Object.entries(tiles)) {
    const [c, r] = at.split(',').map(Number);
    cells[index(c, r)] = code;
  }
  return cells;
}

// Kind 5 in column 3, rows 4 and 6, with a wall of kind 9 between them: they
// join around the wall only in columns and rows, so a swapped index shows.
const walled = board({ '3,4': 5, '3,5': 9, '3,6': 5 });

test('pairs, removals and searches read cells column by column', () => {
  assert.deepEqual(pairs(walled), [[{ c: 3, r: 4 }, { c: 3, r: 6 }]]);
  assert.deepEqual(afterMove(walled, [{ c: 3, r: 4 }, { c: 3, r: 6 }], false), board({ '3,5': 9 }));
  assert.deepEqual(afterMove(walled, [{ c: 3, r: 4 }, { c: 3, r: 6 }], true), board({ '3,8': 9 }));
  // A highlighted tile is its kind for a move, and the highlight goes.
  const lit = board({ '1,1': 7 + 36, '2,1': 7, '5,5': 2 + 36 });
  assert.deepEqual(pairs(lit), [[{ c: 1, r: 1 }, { c: 2, r: 1 }]]);
  assert.deepEqual(afterMove(lit, [{ c: 1, r: 1 }, { c: 2, r: 1 }], false), board({ '5,5': 2 }));

  const two = board({ '1,1': 0, '2,1': 0, '9,8': 3, '9,7': 3 });
  const moves = solve(two);
  assert.equal(moves.length, 2);
  assert.deepEqual(afterMove(afterMove(two, moves[0], false), moves[1], false), board({}));
  assert.equal(findDeadEnd(two), null, 'a board every order clears has no dead end');

  // Crossed pairs behind each other never go; the free pair goes first.
  const crossed = board({ '1,1': 1, '2,2': 1, '2,1': 9, '1,2': 9, '5,1': 2, '6,1': 2 });
  assert.equal(solve(crossed), null);
  assert.deepEqual(findDeadEnd(crossed), [[{ c: 5, r: 1 }, { c: 6, r: 1 }]]);
});

const cells = (n, code = EMPTY) => new Array(n).fill(String(code));
const refused = [
  ['no command', []],
  ['an unknown command', ['hint', ...cells(200)]],
  ['a board of 199 codes', ['pairs', ...cells(199)]],
  ['a board of 201 codes', ['pairs', ...cells(201)]],
  ['a code above 72', ['pairs', ...cells(199), '73']],
  ['a negative code', ['pairs', '-1', ...cells(199)]],
  ['a code that is not a number', ['pairs', '7x', ...cells(199)]],
  ['gravity other than 0 or 1', ['solve', '2', '100', ...cells(200)]],
  ['a bound of no positions', ['solve', '0', '0', ...cells(200)]],
  ['a cell off the grid', ['after', '0', '20', '1', '1', '1', ...cells(200)]],
  ['a row off the grid', ['after', '0', '1', '10', '1', '1', ...cells(200)]],
];

test('the bot refuses what is not a board or a move', () => {
  for (const [what, args] of refused) {
    const run = spawnSync(BOT, args);
    assert.equal(run.status, 2, `${what}: exit status`);
    assert.equal(run.stdout.length, 0, `${what}: no answer`);
    assert.match(run.stderr.toString(), /usage/, `${what}: says how to call it`);
  }
});
