// The solver's worker: a second instance of the page's module, made from the
// compiled module the page posts first, answering one search at a time, so
// the page's own thread keeps drawing while the solver works. Messages in:
// { wasm, build } once, then { question } (SolverQuestion's bytes); out:
// { reply } (SolverReply's bytes) or { error }, or { stale } at once when the
// page is of another build. An instance whose memory grew in a search is
// dropped after its answer and made anew from the compiled module:
// WebAssembly memory never shrinks, and a hard search leaves tens of MiB.
import { Reply } from './module_layout.js';
import createPailoom from './pailoom.js';

/* This worker's build, written in by web/build/stamp_worker.mjs, as in the page. */
const BUILD = 'pailoom-build:________________';

let compiled = null;
let loaded = null;

function load(wasm) {
  let complaint = '';
  return createPailoom({
    page: {},
    print: () => {},
    printErr: (text) => { complaint = text; },
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm))
        .catch((e) => { complaint = String(e?.message || e); });
      return {};
    },
  }).catch((e) => { throw new Error(complaint || String(e?.message || e)); });
}

function solve(module, question) {
  const start = module.HEAPU8.length;
  const at = module._malloc(question.length);
  module.HEAPU8.set(question, at);
  const reply = module._pw_solve(at);
  module._free(at);
  // HEAPU8 read after the search: the memory may have grown during it.
  const bytes = module.HEAPU8.slice(reply, reply + Reply.BYTES);
  if (module.HEAPU8.length > start) fresh();
  return bytes;
}

/* A new instance for the next question; the old one's memory goes with it. */
function fresh() {
  loaded = load(compiled);
  loaded.catch(() => {});
}

self.onmessage = async ({ data }) => {
  if (data.wasm) {
    // The module of another build would not match this loader.
    if (data.build !== BUILD) {
      self.postMessage({ stale: true });
      return;
    }
    compiled = data.wasm;
    fresh();
    return;
  }
  try {
    if (!loaded) throw new Error('the solver has no module');
    const reply = solve(await loaded, data.question);
    self.postMessage({ reply }, [reply.buffer]);
  } catch (e) {
    self.postMessage({ error: String(e?.message || e) });
  }
};
