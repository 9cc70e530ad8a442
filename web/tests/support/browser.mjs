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

export async function launchChromium() {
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
  return chromium.launch({ executablePath: chromiumOnPath(), headless: true, args });
}
