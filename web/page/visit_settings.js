// The visit's settings, kept in the tab's session storage; where the browser keeps a page from
// storing anything (its site data blocked), the settings last as long as the page.
const kept = new Map();

export function setting(key) {
  try {
    return sessionStorage.getItem(key);
  } catch {
    return kept.get(key) ?? null;
  }
}

export function keepSetting(key, value) {
  kept.set(key, value);
  try {
    sessionStorage.setItem(key, value);
  } catch {
    // Kept for this page only.
  }
}
