// Checking an answer that another program wrote: funnels-explain --check's
// verdict and messages, and the answer's text with the place of each
// departure marked.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { render } = self.funnelsTextView;
  const { withFile } = self.funnelsSave;

  const kindOf = { error: 'error', warning: 'warning', note: 'note' };

  // The answer's name in the folder: its own, unless the input has it.
  function answerName(answer, input) {
    return answer.name === input.name ? `answer-${answer.name}` : answer.name;
  }

  async function showCheck(input, answer, exact) {
    const name = answerName(answer, input);
    const tool = self.funnelsTool;
    const files = { [input.name]: tool.given(input), [name]: tool.given(answer) };
    const options = ['--check', name, ...(exact ? ['--exact'] : [])];
    const text = await tool.run(files, withFile(options, input.name));
    const jsonRun = await tool.run(files, withFile([...options, '--json'], input.name));
    let json = null;
    try {
      json = JSON.parse(jsonRun.out);
    } catch {
      // No verdict as JSON: the words alone are shown.
    }
    const marks = [];
    const places = new Map();
    for (const departure of (json && json.departures) || []) {
      if (typeof departure.offset !== 'number')
        continue;
      const kind = kindOf[departure.severity] || 'error';
      marks.push({ offset: departure.offset, kind, label: `${kind}: ${departure.message}` });
      places.set(`${departure.line}:${departure.column}`, departure.offset);
    }
    $('answer-name').textContent = name;
    // An answer the tool gave no verdict of as JSON (it failed on its own)
    // is neither read nor shown, as an input is not.
    const shown = json ? render($('answer-text'), await tool.bytesOf(answer), marks, [], 'answer')
                       : self.funnelsReport.unshown($('answer-text'), answer);
    $('verdict-text').textContent = text.out;
    self.funnelsReport.showMessages($('verdict-messages'), text.err, name, places, 'answer',
                                    $('answer-text'));
    $('verdict-status').textContent = String(text.status);
    $('verdict').hidden = false;
    await shown.done;
  }

  self.funnelsAnswer = { showCheck };
})();
