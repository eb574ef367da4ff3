// The page's side of the solver: the worker that searches (started at the
// first question, from the module the page has already compiled), and the
// choice of only clearable deals, kept in local storage beside the record
// (never in its 98 bytes).
import { keepText, keptText } from './records.js';

/* Where the choice is kept: '1' on, anything else or nothing off. */
/* This page's build, written in by web/build/stamp_worker.mjs, as in the worker. */
const BUILD = 'pailoom-build:________________';

export const SOLVABLE_ONLY_KEY = 'Pailoom.solvableOnly';

export const loadSolvableOnly = () => keptText(SOLVABLE_ONLY_KEY) === '1';
export const saveSolvableOnly = (on) => keepText(SOLVABLE_ONLY_KEY, on ? '1' : '0');

/* The compiled module: index.html's early compile, or the file again (then
   from the offline copy or the browser's cache). */
function compiled() {
  const early = self.pailoomEarly?.wasm;
  if (early) return early;
  return fetch('pailoom.wasm').then((r) => {
    if (!r.ok) throw new Error(`pailoom.wasm: HTTP ${r.status}`);
    return r.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes));
}

export class SolverWorker {
  #worker = null;
  #waiting = [];

  /* Resolves with the reply's bytes; one question at a time is asked, in turn. */
  ask(question) {
    return new Promise((resolve, reject) => {
      this.#waiting.push({ resolve, reject });
      this.#start().then((worker) => worker.postMessage({ question }))
        .catch((e) => this.#fail(e));
    });
  }

  #start() {
    if (!this.#worker) {
      this.#worker = compiled().then((wasm) => {
        const worker = new Worker('solver.js', { type: 'module' });
        worker.onmessage = ({ data }) => {
          if (data.stale) {
            // A worker of the next build (its service worker took over
            // during this visit) cannot run this page's module: the page
            // of that build is loaded in its place.
            worker.terminate();
            location.reload();
            return;
          }
          const next = this.#waiting.shift();
          if (!next) return;
          if (data.error !== undefined) next.reject(new Error(data.error));
          else next.resolve(data.reply);
        };
        worker.onerror = (e) => {
          e.preventDefault();
          worker.terminate();
          this.#worker = null;
          this.#fail(new Error(`solver.js: ${e.message || 'the worker failed'}`));
        };
        worker.postMessage({ wasm, build: BUILD });
        return worker;
      });
      // The next question tries again.
      this.#worker.catch(() => { this.#worker = null; });
    }
    return this.#worker;
  }

  #fail(error) {
    for (const w of this.#waiting.splice(0)) w.reject(error);
  }
}
