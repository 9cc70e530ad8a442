// Fitting the terminal's 80x25 cells to the room the page leaves them: the largest font size, in
// half-pixel steps, at which the whole screen, every row and column of it, fits the area.
'use strict';

// Keeps `term`'s font sized to `area` from now on; returns the function that fits it at once.
function fitTerminalToArea(term, area) {
  const step = 0.5;
  const smallest = 4;
  const largest = 64;
  // The screen's size at a known font size, measured once: the first guess at each fit comes from
  // it and from the area alone, so that a fit never depends on the sizes that came before.
  const reference = 16;
  const screen = () => term.element.querySelector('.xterm-screen');

  function screenSizeAt(size) {
    if (term.options.fontSize !== size) {
      term.options.fontSize = size;
    }
    const box = screen().getBoundingClientRect();
    return { width: box.width, height: box.height };
  }

  let perPixel = null;  // the screen's size for each pixel of font size, at the reference size

  function fit() {
    const width = area.clientWidth;
    const height = area.clientHeight;
    if (width === 0 || height === 0) {
      return;
    }
    if (perPixel === null) {
      const atReference = screenSizeAt(reference);
      if (atReference.width === 0 || atReference.height === 0) {
        return;
      }
      perPixel = { width: atReference.width / reference, height: atReference.height / reference };
    }
    const fits = (size) => {
      const shown = screenSizeAt(size);
      return shown.width <= width && shown.height <= height;
    };
    const guess = Math.min(width / perPixel.width, height / perPixel.height);
    let size = Math.min(largest, Math.max(smallest, Math.floor(guess / step) * step));
    // Cells round to whole device pixels, so the guess can be a step or two off either way.
    while (size > smallest && !fits(size)) {
      size -= step;
    }
    while (size < largest && fits(size + step)) {
      size += step;
    }
    screenSizeAt(size);
  }

  new ResizeObserver(fit).observe(area);
  return fit;
}
