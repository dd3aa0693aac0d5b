// The explain tool as the page calls it: compiled once from the module its
// carrier script holds, then run as the command line runs it, its outputs
// decoded for display and kept as bytes for saving.
(function () {
  'use strict';

  let compiled = null;

  function moduleBytes() {
    const text = atob(self.funnelsExplainWasm);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
      bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function compiledModule() {
    if (!compiled)
      compiled = WebAssembly.compile(moduleBytes());
    return compiled;
  }

  const utf8 = new TextDecoder('utf-8');

  // Runs funnels-explain with `args` over `files` (name to Uint8Array);
  // resolves to {status, stdout, stderr, out, err}: the texts and the bytes.
  async function run(files, args) {
    // Each run in a task of its own: between two runs the page paints and
    // answers, since a run holds the thread it runs on.
    await new Promise((resolve) => setTimeout(resolve, 0));
    const result = await self.funnelsRunner.runExplain(
      self.FunnelsExplain, await compiledModule(), files, args);
    return Object.assign(result, {
      out: utf8.decode(result.stdout),
      err: utf8.decode(result.stderr),
    });
  }

  self.funnelsTool = { run, compiledModule };
})();
