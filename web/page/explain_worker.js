// The explain tool's runs off the page's thread: a Worker made from this
// script, file_bytes.js, explain_runner.js and the module's glue, carried in
// the page as text (a Worker starts from a blob: URL made in the page, and
// from no file:// one), after Graphviz's bundle, carried the same way. It
// takes the compiled module once, then a run at a time: of each file, its
// bytes, or the chosen file unread, which it reads itself (so that a file
// too large for the tool is read once, here, and not by the page), or the
// key of one it holds from the run before; it answers each run with its
// result, and a run of a picture with the picture laid out by Graphviz too,
// so that the page's thread only puts it in.
(function () {
  'use strict';

  let compiled = null;
  let memoryLimit = 0;
  let viz = null;
  const utf8 = new TextDecoder('utf-8');

  // Graphviz, made once: when the module arrives, so that it is ready by
  // the first picture.
  function graphviz() {
    if (!viz)
      viz = self.Viz.instance();
    return viz;
  }

  // The picture a run wrote as DOT, as Graphviz draws it as SVG: {status,
  // output, errors}, as viz-js gives them.
  async function drawn(result) {
    const { status, output, errors } = (await graphviz()).render(utf8.decode(result.stdout),
                                                                 { format: 'svg' });
    return { status, output, errors: errors.map(({ level, message }) => ({ level, message })) };
  }
  // The files of the last run, by key, kept for the next.
  let held = new Map();

  async function filesOf(files) {
    const now = new Map();
    const named = {};
    for (const { name, key, given } of files) {
      let bytes = held.get(key);
      if (given instanceof Uint8Array)
        bytes = given;
      else if (given)
        bytes = await self.funnelsFileBytes.heldBytes(given, memoryLimit);
      if (!bytes)
        throw new Error(`the page named a file it never gave: ${name}`);
      now.set(key, bytes);
      named[name] = bytes;
    }
    held = now;
    return named;
  }

  // One message at a time, in order: a run's files are those it names when
  // it starts, whatever the runs before it still do.
  let queue = Promise.resolve();

  self.onmessage = (event) => {
    const message = event.data;
    if (message.compiled) {
      compiled = message.compiled;
      memoryLimit = message.memoryLimit;
      graphviz();
      return;
    }
    queue = queue.then(async () => {
      const { id, files, args, draw } = message;
      try {
        const named = await filesOf(files);
        const result = await self.funnelsRunner.runExplain(self.FunnelsExplain, compiled, named, args);
        if (draw)
          result.drawn = await drawn(result);
        self.postMessage({ id, result }, [result.stdout.buffer, result.stderr.buffer]);
      } catch (error) {
        self.postMessage({ id, error: String(error && error.message ? error.message : error) });
      }
    });
  };
})();
