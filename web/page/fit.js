// Fitting the console's 80x25 cells to the room the page leaves them: the largest font size, in
// half-pixel steps, at which the whole screen, every row and column of it, fits the area.
const step = 0.5;
const smallest = 4;
const largest = 64;

const onGrid = (size) => Math.min(largest, Math.max(smallest, Math.floor(size / step) * step));

// Keeps `screen`'s font sized to `area` from now on; returns the function that fits it at once.
export function keepFitted(screen, area) {
  const sizeAt = (size) => {
    screen.style.fontSize = `${size}px`;
    const box = screen.getBoundingClientRect();
    return { width: box.width, height: box.height };
  };
  // The area's size at the last fit and the size chosen for it: the same area gets the same
  // font, so a fit for an area that has not changed has nothing to do.
  let fitted = null;

  function fit() {
    const width = area.clientWidth;
    const height = area.clientHeight;
    if (width === 0 || height === 0 || (fitted?.width === width && fitted.height === height)) {
      return;
    }
    // The screen grows with its font, so one measure at a known size foretells the rest; cells
    // round to whole device pixels, so the guess can be a step or two off either way.
    const reference = 16;
    const atReference = sizeAt(reference);
    if (atReference.width === 0 || atReference.height === 0) {
      return;
    }
    const fits = (size) => {
      const shown = sizeAt(size);
      return shown.width <= width && shown.height <= height;
    };
    let size = onGrid(
      Math.min((width * reference) / atReference.width, (height * reference) / atReference.height),
    );
    while (size > smallest && !fits(size)) {
      size -= step;
    }
    while (size < largest && fits(size + step)) {
      size += step;
    }
    sizeAt(size);
    fitted = { width, height, size };
  }

  new ResizeObserver(fit).observe(area);
  fit();
  return fit;
}
