// The suite's own reasoning about boards, written apart from the rules so a
// fault in either shows as a disagreement. A board is the 200 cell codes in
// column-major order (index = column * 10 + row), 72 for an empty cell.
export const EMPTY = 72;
export const COLUMNS = 20;
export const ROWS = 10;
export const index = (c, r) => c * ROWS + r;
export const kind = (code) => (code >= 36 && code < 72 ? code - 36 : code);

/* Two different tiles of one kind joined by at most three straight segments
   over empty cells of the grid, the tiles themselves excepted. */
export function joinable(board, a, b) {
  if (a.c === b.c && a.r === b.r) return false;
  const ka = board[index(a.c, a.r)];
  const kb = board[index(b.c, b.r)];
  if (ka === EMPTY || kb === EMPTY || kind(ka) !== kind(kb)) return false;
  const steps = [[1, 0], [-1, 0], [0, 1], [0, -1]];
  // Breadth-first over (cell, segments used), one straight run per step.
  let frontier = [[a.c, a.r]];
  const seen = new Set([`${a.c},${a.r}`]);
  for (let segment = 0; segment < 3; segment++) {
    const next = [];
    for (const [c, r] of frontier) {
      for (const [dc, dr] of steps) {
        let x = c + dc;
        let y = r + dr;
        while (x >= 0 && y >= 0 && x < COLUMNS && y < ROWS) {
          if (x === b.c && y === b.r) return true;
          if (board[index(x, y)] !== EMPTY) break;
          const key = `${x},${y}`;
          if (!seen.has(key)) { seen.add(key); next.push([x, y]); }
          x += dc;
          y += dr;
        }
      }
    }
    frontier = next;
  }
  return false;
}

export function tilesOf(board) {
  const out = [];
  for (let c = 1; c <= 18; c++) for (let r = 1; r <= 8; r++) if (board[index(c, r)] !== EMPTY) out.push({ c, r });
  return out;
}

export function pairs(board) {
  // Only tiles of one kind can pair: group them first.
  const byKind = new Map();
  for (const t of tilesOf(board)) {
    const k = kind(board[index(t.c, t.r)]);
    if (!byKind.has(k)) byKind.set(k, []);
    byKind.get(k).push(t);
  }
  const out = [];
  for (const group of byKind.values())
    for (let i = 0; i < group.length; i++)
      for (let j = i + 1; j < group.length; j++) if (joinable(board, group[i], group[j])) out.push([group[i], group[j]]);
  return out;
}

/* Each column's tiles drop to the bottom of the field, keeping their order. */
export function fall(board) {
  const out = board.slice();
  for (let c = 1; c <= 18; c++) {
    const stack = [];
    for (let r = 1; r <= 8; r++) if (board[index(c, r)] !== EMPTY) stack.push(board[index(c, r)]);
    for (let r = 8; r >= 1; r--) out[index(c, r)] = stack.length ? stack.pop() : EMPTY;
  }
  return out;
}

export function afterMove(board, [a, b], gravity) {
  const out = board.slice();
  out[index(a.c, a.r)] = EMPTY;
  out[index(b.c, b.r)] = EMPTY;
  return gravity ? fall(out) : out;
}

/* Moves that reach a board where `goal` holds, depth first, at most maxNodes boards. */
function search(board, gravity, goal, maxNodes) {
  const seen = new Set();
  let nodes = 0;
  const path = [];
  const visit = (b) => {
    if (goal(b)) return true;
    if (++nodes > maxNodes) return false;
    const key = b.join(',');
    if (seen.has(key)) return false;
    seen.add(key);
    for (const move of pairs(b)) {
      path.push(move);
      if (visit(afterMove(b, move, gravity))) return true;
      path.pop();
    }
    return false;
  };
  return visit(board) ? path.slice() : null;
}

export function solve(board, gravity = false, maxNodes = 20000) {
  return search(board, gravity, (b) => tilesOf(b).length === 0, maxNodes);
}

/* Moves that leave tiles and no pair, from seeded random playouts: random
   play runs into a dead end on most boards within a few tries. */
export function findDeadEnd(board, gravity = false, tries = 200, seed = 1) {
  let state = seed >>> 0 || 1;
  const random = (n) => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 16) % n;
  };
  for (let k = 0; k < tries; k++) {
    const moves = [];
    let b = board;
    for (;;) {
      const options = pairs(b);
      if (options.length === 0) break;
      const move = options[random(options.length)];
      moves.push(move);
      b = afterMove(b, move, gravity);
    }
    if (tilesOf(b).length > 0) return moves;
  }
  return null;
}
