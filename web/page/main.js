// The page's controls: opening an input (chosen, dropped or pasted), its
// report, the picture and a node's certificate, checking an answer. The
// tool runs on the page's thread (a Worker does not start from file://), so
// each run is told in the status line first and given a frame to show it.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { saveBytes, withFile } = self.funnelsSave;

  let current = null; // the input shown: {name, bytes}
  let answer = null; // the answer to check: {name, bytes}
  let svgText = null; // the picture as Graphviz wrote it

  function say(text) {
    $('status').textContent = text;
  }

  // Lets the browser paint what was said before the tool takes the thread.
  function painted() {
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }

  // How much of a file is read at once: Chromium reads no Blob larger than
  // 2 GB into one buffer, and a slice this size costs little memory beside
  // the buffer it goes into.
  const sliceBytes = 64 << 20;

  // A chosen or dropped file as the tool gets it, read a slice at a time
  // into one buffer. Of a file larger than the tool's memory can ever be,
  // only as much is read as that memory holds: the tool, which keeps every
  // byte it reads, runs out of memory before it reads past it, so its
  // report is the one the whole file gets, and the page holds no more than
  // the tool could. `size` is the file's own.
  async function fileInput(file) {
    const bytes = new Uint8Array(Math.min(file.size, self.funnelsTool.moduleMemoryLimit()));
    for (let at = 0; at < bytes.length; at += sliceBytes) {
      const slice = file.slice(at, Math.min(at + sliceBytes, bytes.length));
      bytes.set(new Uint8Array(await slice.arrayBuffer()), at);
    }
    return { name: file.name, bytes, size: file.size };
  }

  async function drawPicture() {
    const args = ['--dot', ...($('whole').checked ? ['--whole'] : [])];
    const dot = await self.funnelsTool.run({ [current.name]: current.bytes },
                                           withFile(args, current.name));
    svgText = await self.funnelsPicture.draw($('graph'), dot.out, showNode);
    $('picture').hidden = false;
  }

  async function showNode(node) {
    say(`Node ${node}: its certificate…`);
    await painted();
    const files = { [current.name]: current.bytes };
    const words = await self.funnelsTool.run(files, withFile(['--node', String(node)], current.name));
    const dot = await self.funnelsTool.run(files,
                                           withFile(['--dot', '--node', String(node)], current.name));
    $('node-title').textContent = `Node ${node}`;
    $('node-text').textContent = words.out + words.err;
    await self.funnelsPicture.draw($('node-graph'), dot.out, showNode);
    $('node').hidden = false;
    say(`Node ${node}: its certificate is shown.`);
  }

  // The moments the benchmark measures, as performance marks: a file
  // opened, its report shown, its picture drawn.
  function mark(name) {
    performance.clearMarks(name);
    performance.mark(name);
  }

  async function open(input) {
    current = input;
    say(`Reading ${input.name} (${input.size ?? input.bytes.length} bytes)…`);
    await painted();
    try {
      const { json, textShown } = await self.funnelsReport.showReport(input, open);
      $('node').hidden = true;
      $('check').hidden = false;
      if (json.node_count > 0 && !json.failure)
        await drawPicture();
      else
        $('picture').hidden = true;
      mark('funnels-picture-drawn');
      if (answer)
        await self.funnelsAnswer.showCheck(current, answer, $('exact').checked);
      say(`${input.name}: showing the rest of its text…`);
      await textShown;
      say(`${input.name}: read.`);
    } catch (error) {
      say(`${input.name}: the page could not run the tool: ${error.message}`);
    }
  }

  // A chosen or dropped file as fileInput() reads it, or null when the
  // browser will not read it, or not into memory, which is told of: the
  // page goes on.
  async function readFile(file) {
    say(`Reading ${file.name} (${file.size} bytes)…`);
    try {
      return await fileInput(file);
    } catch (error) {
      say(`${file.name}: the page could not read the file: ${error.message}`);
      return null;
    }
  }

  async function openFile(file) {
    const input = await readFile(file);
    if (input)
      await open(input);
  }

  // Makes `zone` take a file dropped on it, outlined while one is dragged
  // over it; `take` gets the file.
  function dropZone(zone, take) {
    const over = (event) => {
      event.preventDefault();
      zone.classList.add('dragging');
    };
    zone.addEventListener('dragenter', over);
    zone.addEventListener('dragover', over);
    zone.addEventListener('dragleave', () => zone.classList.remove('dragging'));
    zone.addEventListener('drop', async (event) => {
      event.preventDefault();
      zone.classList.remove('dragging');
      if (event.dataTransfer.files.length > 0)
        await take(event.dataTransfer.files[0]);
    });
  }

  // Pasted text, its line ends put back to CR LF when the switch says so.
  function pasted() {
    let text = $('paste-text').value;
    if ($('crlf').checked)
      text = text.replace(/\r?\n/g, '\r\n');
    return { name: $('paste-name').value || 'TRAVIK.BE', bytes: new TextEncoder().encode(text) };
  }

  function wire() {
    $('input-file').addEventListener('change', async (event) => {
      mark('funnels-opened');
      if (event.target.files.length > 0)
        await openFile(event.target.files[0]);
    });
    dropZone($('open'), (file) => {
      mark('funnels-opened');
      return openFile(file);
    });
    $('read-pasted').addEventListener('click', () => {
      mark('funnels-opened');
      open(pasted());
    });
    $('whole').addEventListener('change', () => current && drawPicture());
    $('save-svg').addEventListener('click', () => {
      if (svgText)
        saveBytes(`${current.name}.svg`, new TextEncoder().encode(svgText), 'image/svg+xml');
    });
    const check = async () => {
      if (!answer || !current)
        return;
      say(`Checking ${answer.name}…`);
      await painted();
      await self.funnelsAnswer.showCheck(current, answer, $('exact').checked);
      say(`${answer.name}: checked.`);
    };
    const checkFile = async (file) => {
      const read = await readFile(file);
      if (!read)
        return;
      answer = read;
      await check();
    };
    $('answer-file').addEventListener('change', async (event) => {
      if (event.target.files.length > 0)
        await checkFile(event.target.files[0]);
    });
    dropZone($('check'), checkFile);
    $('exact').addEventListener('change', check);
    // Compiling the module while the user chooses a file.
    self.funnelsTool.compiledModule();
    say('Ready: open a file.');
  }

  wire();
})();
