// Debian's chromium, headless, driven through playwright-core.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

function chromiumOnPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error("chromium is not on PATH: install Debian's chromium package");
  }
}

// How Debian's chromium is started, headless: for chromium.launch, and for a persistent context
// with a profile on disk.
export function chromiumOptions() {
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
  ];
  // Chromium's sandbox refuses to run as root, as CI does.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return { executablePath: chromiumOnPath(), headless: true, args };
}

export async function launchChromium() {
  return chromium.launch(chromiumOptions());
}
