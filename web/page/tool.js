// The explain tool as the page calls it: compiled once from the module its
// carrier script holds, then run as the command line runs it, its outputs
// decoded for display and kept as bytes for saving.
(function () {
  'use strict';

  let compiled = null;
  let memoryLimit = null;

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

  // WebAssembly's binary format: the size of a memory page, the id of the
  // section that declares the module's memories, the flag of limits that
  // carry a maximum, and where the first section starts (after the magic
  // number and the version).
  const wasmPageBytes = 65536;
  const memorySection = 5;
  const hasMaximum = 1;
  const firstSection = 8;

  // The most memory the module can ever have, in bytes, as its own memory
  // section declares it: no file larger than this can be held by the tool.
  function moduleMemoryLimit() {
    if (memoryLimit !== null)
      return memoryLimit;
    const bytes = moduleBytes();
    let at = firstSection;
    const leb = () => {
      let value = 0;
      for (let shift = 0; ; shift += 7) {
        const byte = bytes[at++];
        value += (byte & 0x7f) * 2 ** shift;
        if (byte < 0x80)
          return value;
      }
    };
    while (at < bytes.length) {
      const id = bytes[at++];
      const size = leb();
      if (id !== memorySection) {
        at += size;
        continue;
      }
      leb(); // the number of memories: one
      const flags = bytes[at++];
      const least = leb();
      // Without a maximum, a 32-bit module's memory ends at its addresses' end.
      const most = flags & hasMaximum ? leb() : 2 ** 32 / wasmPageBytes;
      if (most < least)
        throw new Error('the module declares a memory whose maximum is below its start');
      memoryLimit = most * wasmPageBytes;
      return memoryLimit;
    }
    throw new Error('the module declares no memory');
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

  self.funnelsTool = { run, compiledModule, moduleMemoryLimit };
})();
