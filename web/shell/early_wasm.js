// Joins the module's loader (emcc --pre-js): where index.html began
// compiling pailoom.wasm as soon as the page was parsed (self.pailoomEarly),
// the module is instantiated from that instead of being fetched and compiled
// again once the page's script has run. A failed fetch or compile ends the
// load as the loader's own failures do, its message naming the file.
if (typeof self !== 'undefined' && self.pailoomEarly && self.pailoomEarly.wasm && !Module['instantiateWasm']) {
  const compiled = self.pailoomEarly.wasm;
  Module['instantiateWasm'] = (imports, receive) => {
    compiled.then((module) => {
      // At once where the browser allows it: no task between the compile
      // and the first frame.
      let instance;
      try {
        instance = new WebAssembly.Instance(module, imports);
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        return WebAssembly.instantiate(module, imports).then((i) => receive(i, module));
      }
      receive(instance, module);
    })
      .catch((e) => {
        try {
          abort(String(e && e.message || e));
        } catch {
          // abort has rejected the module's promise; its throw goes no further.
        }
      });
    return {};
  };
}
