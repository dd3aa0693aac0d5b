// The picture of the graph: the DOT that funnels-explain --dot writes, laid
// out and drawn by Graphviz compiled to WebAssembly (viz-js), as an SVG in
// the page. Every node is the group Graphviz writes, titled with the node's
// number; a click or Enter on it asks for that node's certificate.
(function () {
  'use strict';

  let viz = null;

  function graphviz() {
    if (!viz)
      viz = self.Viz.instance();
    return viz;
  }

  // Draws `dot` into `container`; each node calls onNode(number). Returns
  // the SVG as Graphviz wrote it, to save, or null when Graphviz could not
  // draw it (its messages shown instead).
  async function draw(container, dot, onNode) {
    container.replaceChildren();
    const drawn = (await graphviz()).render(dot, { format: 'svg' });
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

  self.funnelsPicture = { draw, graphviz };
})();
