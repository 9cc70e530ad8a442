// Keeps the site in the browser for playing offline, through its service worker (sw.js), and
// fetches kept files again when they turn out damaged. The worker takes the site's files through
// the browser's HTTP cache, where the first visit has just put them, so it is registered only
// once the page has loaded and the game's WebAssembly has arrived: on a slow link, it never holds
// up the first screen.
export function keepForOffline() {
  if (!('serviceWorker' in navigator)) {
    return;
  }
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      // The game plays on; only playing offline is lost.
      console.warn(`Quirlane cannot be kept for playing offline: ${error?.message ?? error}`);
    });
  };
  const module = document.querySelector('link[rel="preload"][as="fetch"]')?.href;
  const moduleArrived = () =>
    new Promise((resolve) => {
      if (!module) {
        resolve();
        return;
      }
      const observer = new PerformanceObserver((entries) => {
        if (entries.getEntriesByName(module).length > 0) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe({ type: 'resource', buffered: true });
    });
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') {
      resolve();
    } else {
      window.addEventListener('load', resolve, { once: true });
    }
  });
  loaded.then(moduleArrived).then(() => setTimeout(register, 0));
}

// The copies the browser keeps of the files `urls` (its cache's, and the offline copy's, which the
// worker replaces when it is asked past it) replaced by the server's own.
export async function fetchAgain(urls) {
  await Promise.all(
    urls.map(async (url) => {
      const response = await fetch(url, { cache: 'reload' });
      if (!response.ok) {
        throw new Error(`${url}: ${response.status} ${response.statusText}`);
      }
      // Read whole, so that the copy kept is the whole file.
      await response.arrayBuffer();
    }),
  );
}
