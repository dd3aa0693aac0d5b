// The page's controls: opening an input (chosen, dropped or pasted), its
// report, the picture and a node's certificate, checking an answer. The
// tool runs in a Worker (tool.js), and the page says in its status line
// what runs.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { saveBytes, withFile } = self.funnelsSave;

  // An input: {name, bytes} of a text, {name, size, file} of a chosen file.
  let current = null; // the input shown
  let answer = null; // the answer to check
  let svgText = null; // the picture as Graphviz wrote it

  function say(text) {
    $('status').textContent = text;
  }

  // Lets the browser paint what was said before the tool takes the thread.
  function painted() {
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }

  // A chosen or dropped file, as an input: not read yet, since the tool's
  // Worker reads it, and the page only once the tool has a report of it.
  function fileInput(file) {
    return { name: file.name, size: file.size, file };
  }

  // The picture of the input shown, as the tool writes it and Graphviz
  // draws it.
  function pictureDot() {
    const args = ['--dot', ...($('whole').checked ? ['--whole'] : [])];
    return self.funnelsTool.run({ [current.name]: self.funnelsTool.given(current) },
                                withFile(args, current.name), { draw: true });
  }

  async function drawPicture(asked = pictureDot()) {
    const dot = await asked;
    svgText = self.funnelsPicture.draw($('graph'), dot.drawn, showNode);
    $('picture').hidden = false;
  }

  async function showNode(node) {
    say(`Node ${node}: its certificate…`);
    await painted();
    const files = { [current.name]: self.funnelsTool.given(current) };
    const [words, dot] = await Promise.all([
      self.funnelsTool.run(files, withFile(['--node', String(node)], current.name)),
      self.funnelsTool.run(files, withFile(['--dot', '--node', String(node)], current.name), { draw: true }),
    ]);
    $('node-title').textContent = `Node ${node}`;
    $('node-text').textContent = words.out + words.err;
    self.funnelsPicture.draw($('node-graph'), dot.drawn, showNode);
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
      const reported = self.funnelsReport.showReport(input, open);
      // The picture's DOT asked for behind the report's runs, so that the
      // Worker makes it while the page shows the report; not drawn for a
      // report that has no graph to draw.
      const dot = pictureDot();
      dot.catch(() => {});
      const { json, textShown } = await reported;
      $('node').hidden = true;
      $('check').hidden = false;
      if (json.node_count > 0 && !json.failure)
        await drawPicture(dot);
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
        await open(fileInput(event.target.files[0]));
    });
    dropZone($('open'), (file) => {
      mark('funnels-opened');
      return open(fileInput(file));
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
      try {
        await self.funnelsAnswer.showCheck(current, answer, $('exact').checked);
        say(`${answer.name}: checked.`);
      } catch (error) {
        say(`${answer.name}: the page could not run the tool: ${error.message}`);
      }
    };
    const checkFile = (file) => {
      answer = fileInput(file);
      return check();
    };
    $('answer-file').addEventListener('change', async (event) => {
      if (event.target.files.length > 0)
        await checkFile(event.target.files[0]);
    });
    dropZone($('check'), checkFile);
    $('exact').addEventListener('change', check);
    // The module compiled and its Worker started while the user chooses a
    // file.
    self.funnelsTool.start().catch((error) => say(`The page could not start the tool: ${error.message}`));
    say('Ready: open a file.');
  }

  wire();
})();
