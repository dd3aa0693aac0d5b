// The picture of the graph: the DOT that funnels-explain --dot writes, laid
// out and drawn by Graphviz compiled to WebAssembly (viz-js) in the tool's
// Worker, as an SVG in the page. Every node is the group Graphviz writes,
// titled with the node's number; a click or Enter on it asks for that
// node's certificate.
(function () {
  'use strict';

  // Puts `drawn` (Graphviz's SVG of a run's DOT, as tool.js gives it) into
  // `container`; each node calls onNode(number). Returns the SVG as Graphviz
  // wrote it, to save, or null when Graphviz could not draw it (its
  // messages shown instead).
  function draw(container, drawn, onNode) {
    container.replaceChildren();
    if (drawn.status !== 'success') {
      const messages = document.createElement('pre');
      messages.textContent = drawn.errors.map((error) => error.message).join('\n');
      container.append(messages);
      return null;
    }
    // Graphviz's own SVG, parsed as SVG: a parsed document runs no script,
    // and the page's policy forbids any.
    const parsed = new DOMParser().parseFromString(drawn.output, 'image/svg+xml');
    const svg = document.importNode(parsed.documentElement, true);
    container.append(svg);
    if (onNode) {
      for (const group of svg.querySelectorAll('g.node')) {
        const title = group.querySelector('title');
        const number = title ? Number(title.textContent) : NaN;
        if (!Number.isInteger(number))
          continue;
        group.setAttribute('tabindex', '0');
        group.setAttribute('role', 'button');
        group.setAttribute('aria-label', `node ${number}: its certificate`);
        group.addEventListener('click', () => onNode(number));
        group.addEventListener('keydown', (event) => {
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            onNode(number);
          }
        });
      }
    }
    return drawn.output;
  }

  self.funnelsPicture = { draw };
})();
