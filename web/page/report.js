// The report on one input: the tool's words and messages beside the input's
// text with every place marked, the fixes it offers, the result bytes, the
// picture and the clean-data verdict. Every text is the tool's own output.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { render, finish, appendShown, placeId } = self.funnelsTextView;
  const { saveBytes, latin1Bytes, withFile } = self.funnelsSave;

  // Why funnels reads past a stretch, by the JSON's reason.
  const whyTold = {
    rest_of_line: (stretch) => `funnels reads past the rest of the line after ${stretch.after}`,
    after_ctrl_z: () => 'funnels reads nothing after the Ctrl-Z that ends the text',
    after_links: () => 'funnels has read all M links and reads no further',
    after_failure: () => 'funnels stopped reading before this, at the failure',
  };

  // The findings of a JSON report, the failure first, each with its kind.
  function findingsOf(json) {
    const findings = [];
    if (json.failure)
      findings.push({ finding: json.failure, kind: 'error' });
    for (const warning of json.warnings || [])
      findings.push({ finding: warning, kind: 'warning' });
    return findings;
  }

  // The marks of the findings and of their notes, each labelled with its
  // message.
  function marksOf(findings) {
    const marks = [];
    for (const { finding, kind } of findings) {
      if (typeof finding.offset === 'number')
        marks.push({ offset: finding.offset, kind, label: `${kind}: ${finding.message}` });
      for (const note of finding.notes || []) {
        if (typeof note.offset === 'number')
          marks.push({ offset: note.offset, kind: 'note', label: `note: ${note.message}` });
      }
    }
    return marks;
  }

  // What a token funnels takes is named on hover.
  function tokenTitle({ step, member, value }) {
    return `${step}${member === 'value' ? '' : `, ${member}`} = ${value}`;
  }

  function stretchTitle(stretch) {
    const tell = whyTold[stretch.why];
    return tell ? tell(stretch) : stretch.why;
  }

  // The stretches funnels reads past and the tokens it takes, as render()
  // shades and names them: the report's own lists, each title made when its
  // stretch of the text goes in.
  function rangesOf(json) {
    return [
      { kind: 'skipped', items: json.skipped || [], titleOf: stretchTitle },
      { kind: 'token', items: json.taken || [], titleOf: tokenTitle },
    ];
  }

  // The place, by line and column, of each mark: what a message's
  // FILE:LINE:COLUMN names.
  function placesOf(findings) {
    const places = new Map();
    for (const { finding } of findings) {
      for (const at of [finding, ...(finding.notes || [])]) {
        if (typeof at.offset === 'number')
          places.set(`${at.line}:${at.column}`, at.offset);
      }
    }
    return places;
  }

  // The tool's messages, one item a line, each line that names a place a
  // link to it in the text that `shown` shows under `prefix`.
  function showMessages(list, text, name, places, prefix, shown) {
    list.replaceChildren();
    for (const line of text.split('\n')) {
      if (line === '')
        continue;
      const item = document.createElement('li');
      const rest = line.startsWith(`${name}:`) ? line.slice(name.length + 1) : '';
      const place = /^(\d+):(\d+): (error|warning|note)/.exec(rest);
      const offset = place ? places.get(`${place[1]}:${place[2]}`) : undefined;
      if (offset === undefined) {
        item.textContent = line;
      } else {
        const link = document.createElement('a');
        link.href = `#${placeId(prefix, offset)}`;
        link.textContent = line;
        link.classList.add(`message-${place[3]}`);
        link.addEventListener('click', (event) => {
          event.preventDefault();
          finish(shown);
          const target = document.getElementById(placeId(prefix, offset));
          target.scrollIntoView({ block: 'center' });
          target.focus();
        });
        item.append(link);
      }
      list.append(item);
    }
  }

  // The bytes with each edit applied, and where each edit's text now stands.
  function applyEdits(bytes, edits) {
    const sorted = [...edits].sort((a, b) => a.offset - b.offset);
    const parts = [];
    const marks = [];
    let at = 0;
    let length = 0;
    for (const edit of sorted) {
      parts.push(bytes.subarray(at, edit.offset));
      length += edit.offset - at;
      const replacement = latin1Bytes(edit.replacement);
      marks.push({ offset: length, kind: 'edit',
                   label: replacement.length ? `inserted ${JSON.stringify(edit.replacement)}` : 'removed' });
      parts.push(replacement);
      length += replacement.length;
      at = edit.offset + edit.length;
    }
    parts.push(bytes.subarray(at));
    const mended = new Uint8Array(length + bytes.length - at);
    let put = 0;
    for (const part of parts) {
      mended.set(part, put);
      put += part.length;
    }
    return { mended, marks };
  }

  function showFixes(input, findings, reopen) {
    const list = $('fix-list');
    list.replaceChildren();
    $('mended').hidden = true;
    let offered = 0;
    for (const { finding } of findings) {
      const item = document.createElement('li');
      const about = document.createElement('p');
      about.textContent = finding.message;
      item.append(about);
      if (finding.fix) {
        const words = document.createElement('p');
        words.textContent = `fix: ${finding.fix.words}`;
        item.append(words);
        if ((finding.fix.edits || []).length > 0) {
          const button = document.createElement('button');
          button.type = 'button';
          button.textContent = 'Apply this fix';
          button.addEventListener('click', () => {
            const { mended, marks } = applyEdits(input.bytes, finding.fix.edits);
            render($('mended-text'), mended, marks, [], 'mended');
            $('mended').hidden = false;
            $('save-mended').onclick = () => saveBytes(input.name, mended);
            $('read-mended').onclick = () => reopen({ name: input.name, bytes: mended });
          });
          item.append(button);
        }
      }
      if (finding.decide) {
        const decide = document.createElement('p');
        decide.textContent = `to decide: ${finding.decide}`;
        item.append(decide);
      }
      if (finding.fix || finding.decide) {
        list.append(item);
        offered += 1;
      }
    }
    $('fixes').hidden = offered === 0;
  }

  // In place of a text that is not shown: what it is, as render() would
  // have given.
  function unshown(container, input) {
    container.textContent = `(${input.size ?? input.bytes.length} bytes, not shown: ` +
      'funnels-explain made no report of them)';
    return { placed: {}, done: Promise.resolve() };
  }

  // Runs the tool on `input` (as main.js makes one) and shows all it says.
  // The runs are asked for at once, the JSON first, so that the Worker runs
  // one while the page shows what another gave.
  async function showReport(input, reopen) {
    const tool = self.funnelsTool;
    const files = { [input.name]: tool.given(input) };
    const asked = [['--json'], [], ['--strict']].map((args) => tool.run(files, withFile(args, input.name)));
    // Each run is awaited in its turn: a failure of one that follows, if one
    // before it fails first, is told by that one's.
    for (const later of asked.slice(1))
      later.catch(() => {});
    // The JSON parsed as soon as it comes, while the Worker makes the words.
    const jsonRun = await asked[0];
    let json = null;
    try {
      json = JSON.parse(jsonRun.out);
    } catch {
      // No report as JSON (the tool failed): the words alone are shown.
    }
    const text = await asked[1];
    const held = tool.moduleMemoryLimit();
    if (json && (input.size ?? 0) > held)
      throw new Error(`the tool reported on the first ${held} bytes of a larger file`);
    const findings = findingsOf(json || {});
    $('input-name').textContent = input.name;
    // A file the tool made no report of (it failed on its own, out of
    // memory above all) is neither read nor shown: it is no text the report
    // marks, and may be larger than a page can show.
    const inputText = json
      ? render($('input-text'), await tool.bytesOf(input), marksOf(findings), rangesOf(json), 'input')
      : unshown($('input-text'), input);
    $('report-text').textContent = text.out;
    showMessages($('messages'), text.err, input.name, placesOf(findings), 'input', $('input-text'));
    $('report-status').textContent = String(text.status);
    $('report').hidden = false;
    // Marked at the frame that paints it, as the benchmark measures it.
    requestAnimationFrame(() => {
      performance.clearMarks('funnels-report-shown');
      performance.mark('funnels-report-shown');
    });

    showFixes(input, findings, reopen);

    const result = json && typeof json.result === 'string' ? latin1Bytes(json.result) : null;
    $('result').hidden = result === null;
    if (result) {
      $('result-bytes').replaceChildren();
      appendShown($('result-bytes'), result, 0, result.length);
      $('save-result').onclick = () => saveBytes('TRAVIK.KI', result);
    }

    $('json').hidden = json === null;
    $('save-json').onclick = () => saveBytes(`${input.name}.json`, jsonRun.stdout, 'application/json');

    const strict = await asked[2];
    $('strict-text').textContent = strict.out + strict.err;
    $('strict-status').textContent = String(strict.status);
    $('strict').hidden = false;
    return { json: json || {}, text, textShown: inputText.done };
  }

  self.funnelsReport = { showReport, showMessages, applyEdits, findingsOf, unshown };
})();
