// Fitting the terminal's 80x25 cells to the room the page leaves them: the largest font size, in
// half-pixel steps, at which the whole screen, every row and column of it, fits the area.
'use strict';

/* exported terminalFit */
const terminalFit = (() => {
  const rows = 25;
  const columns = 80;
  const step = 0.5;
  const smallest = 4;
  const largest = 64;

  const onGrid = (size) => Math.min(largest, Math.max(smallest, Math.floor(size / step) * step));

  // The size to open the terminal at, before it exists to be measured: a step above the fit that
  // the font's own metrics foretell. Each size the fit then tries costs the terminal a new
  // measurement of its font and new styles; opened there, the fit most often tries one size only,
  // the one below, and stays there, as the size it opened at is already known not to fit.
  // A guess and no more: the fit measures the terminal itself and finds the same size from any
  // starting point.
  function openingFontSize(area, fontFamily) {
    const reference = 16;
    const context = document.createElement('canvas').getContext('2d');
    if (!context) {
      return reference;
    }
    context.font = `${reference}px ${fontFamily}`;
    const metrics = context.measureText('W');
    const cellWidth = metrics.width / reference;
    const cellHeight = (metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) / reference;
    const foretold = Math.min(
      area.clientWidth / (columns * cellWidth),
      area.clientHeight / (rows * cellHeight),
    );
    return Number.isFinite(foretold) && foretold > 0 ? onGrid(foretold + step) : reference;
  }

  // Keeps `term`'s font sized to `area` from now on; returns the function that fits it at once.
  function attach(term, area) {
    const screen = () => term.element.querySelector('.xterm-screen');

    function screenSizeAt(size) {
      if (term.options.fontSize !== size) {
        term.options.fontSize = size;
      }
      const box = screen().getBoundingClientRect();
      return { width: box.width, height: box.height };
    }

    // The screen's size for each pixel of font size, measured once, at the size the terminal
    // opened with: each fit's first guess comes from it and from the area alone.
    let perPixel = null;
    // The area's size at the last fit and the size chosen for it: the same area gets the same
    // font, so a fit for an area that has not changed (the observer's first call, just after the
    // page's own) has nothing to do.
    let fitted = null;

    function fit() {
      const width = area.clientWidth;
      const height = area.clientHeight;
      if (width === 0 || height === 0) {
        return;
      }
      if (
        fitted?.width === width &&
        fitted.height === height &&
        term.options.fontSize === fitted.size
      ) {
        return;
      }
      // Whether the screen fits at each size measured during this fit, the one it has now first.
      const fitting = new Map();
      const measure = (size) => {
        const shown = screenSizeAt(size);
        fitting.set(size, shown.width <= width && shown.height <= height);
        return shown;
      };
      const current = term.options.fontSize;
      const atCurrent = measure(current);
      if (atCurrent.width === 0 || atCurrent.height === 0) {
        return;
      }
      perPixel ??= { width: atCurrent.width / current, height: atCurrent.height / current };
      const fits = (size) => fitting.get(size) ?? (measure(size), fitting.get(size));
      let size = onGrid(Math.min(width / perPixel.width, height / perPixel.height));
      // Cells round to whole device pixels, so the guess can be a step or two off either way.
      while (size > smallest && !fits(size)) {
        size -= step;
      }
      while (size < largest && fits(size + step)) {
        size += step;
      }
      screenSizeAt(size);
      fitted = { width, height, size };
    }

    new ResizeObserver(fit).observe(area);
    return fit;
  }

  return { openingFontSize, attach };
})();
