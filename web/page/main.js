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

  async function fileInput(file) {
    return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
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
    say(`Reading ${input.name} (${input.bytes.length} bytes)…`);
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
        await open(await fileInput(event.target.files[0]));
    });
    const zone = $('open');
    zone.addEventListener('dragover', (event) => {
      event.preventDefault();
      zone.classList.add('dragging');
    });
    zone.addEventListener('dragleave', () => zone.classList.remove('dragging'));
    zone.addEventListener('drop', async (event) => {
      mark('funnels-opened');
      event.preventDefault();
      zone.classList.remove('dragging');
      if (event.dataTransfer.files.length > 0)
        await open(await fileInput(event.dataTransfer.files[0]));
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
    $('answer-file').addEventListener('change', async (event) => {
      if (event.target.files.length === 0)
        return;
      answer = await fileInput(event.target.files[0]);
      await check();
    });
    $('exact').addEventListener('change', check);
    // Compiling the module while the user chooses a file.
    self.funnelsTool.compiledModule();
    say('Ready: open a file.');
  }

  wire();
})();
