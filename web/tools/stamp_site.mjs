// Stamps the site from its built sources: the files a version loads get names of their own
// content (quirlane.wasm becomes quirlane.<hash>.wasm), every file that names one of them is
// rewritten to the new name, the page and the service worker are given the version's list, and
// each text and WebAssembly file gets its precompressed copies (.gz and .br).
//
// So a browser never runs two versions' files together: a page names exactly the files of its
// own version, which no later version can change under the same names, and the service worker
// of each version keeps that version's files whole in a cache of its own.
//
//   node stamp_site.mjs <sources folder> <site folder>
//
// The site folder is replaced as a whole. Plain node, no package: the build runs it, and the
// tests run it on changed copies of the sources.
import { createHash } from 'node:crypto';
import {
  existsSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  mkdirSync,
  writeFileSync,
} from 'node:fs';
import { basename, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';

// The files that get content names: everything a page loads as code, style or picture. The
// worker keeps its stable name, as the browser looks for updates there; the page, its manifest
// and the licences keep theirs, as people and browsers ask for them by name.
const hashedTypes = new Set(['.js', '.css', '.wasm', '.svg', '.png']);
const workerName = 'sw.js';
const pageName = 'index.html';
const manifestName = 'manifest.webmanifest';
const compressedTypes = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest']);
// Files kept byte for byte: they name no other file, and are no text to read or rewrite.
const binaryTypes = new Set(['.wasm', '.png']);
// In the worker's source, where the stamp writes this version's list.
const sitePlaceholder = '__QUIRLANE_SITE__';
const versionMeta = /<meta name="quirlane-version" content="[^"]*">/g;

function fail(message) {
  throw new Error(`stamp_site: ${message}`);
}

function contentHash(bytes, length) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, length);
}

function escapedForRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// How a file of type `type` names another: a script in a string literal ("x.js", 'x.js' or
// `x.js`, also as './x.js', as modules import each other), a style sheet also as url(x.svg). A
// name in a comment's parentheses, "(fit.js)", is no reference, and must neither rename the file
// nor tie it to the file it names.
function referencePattern(type, name, flags) {
  const quoted = `(["'\`](?:\\./)?)${escapedForRegExp(name)}(["'\`])`;
  const inUrl = `(url\\(\\s*["']?)${escapedForRegExp(name)}(["']?\\s*\\))`;
  return new RegExp(type === '.css' ? `${quoted}|${inUrl}` : quoted, flags);
}

// The names of `names` that `text`, a file of type `type`, refers to.
function quotedNames(text, type, names) {
  return names.filter((name) => referencePattern(type, name, '').test(text));
}

function replaceQuoted(text, type, name, hashedName) {
  return text.replace(
    referencePattern(type, name, 'g'),
    (whole, open, close, urlOpen, urlClose) =>
      `${open ?? urlOpen}${hashedName}${close ?? urlClose}`,
  );
}

function hashedNameOf(name, bytes) {
  const type = extname(name);
  return `${basename(name, type)}.${contentHash(bytes, 10)}${type}`;
}

// The page's own references (src="..." and href="..."), each checked to name a file of the site.
function rewritePage(page, names, renamed) {
  const rewritten = page.replace(/\b(src|href)="([^"]*)"/g, (whole, attribute, value) => {
    if (/^([a-z][a-z0-9+.-]*:|\/\/|#)/i.test(value)) {
      // A link to elsewhere loads nothing; a source from elsewhere would.
      if (attribute === 'src') {
        fail(`${pageName} loads ${value}, outside the site`);
      }
      return whole;
    }
    if (value.startsWith('/')) {
      fail(`${pageName} names ${value} from the server's root: the site must work from any folder`);
    }
    if (!names.includes(value)) {
      fail(`${pageName} names ${value}, which the site does not hold`);
    }
    return `${attribute}="${renamed.get(value) ?? value}"`;
  });
  if ((page.match(versionMeta) ?? []).length !== 1) {
    fail(`${pageName} needs one <meta name="quirlane-version" content=""> for the version's stamp`);
  }
  return (version) =>
    rewritten.replace(versionMeta, `<meta name="quirlane-version" content="${version}">`);
}

function rewriteManifest(text, renamed) {
  let manifest;
  try {
    manifest = JSON.parse(text);
  } catch (error) {
    fail(`${manifestName} is not JSON: ${error.message}`);
  }
  for (const icon of manifest.icons ?? []) {
    if (!renamed.has(icon.src)) {
      fail(`${manifestName} names the icon ${icon.src}, which the site does not hold`);
    }
    icon.src = renamed.get(icon.src);
  }
  return `${JSON.stringify(manifest, null, 2)}\n`;
}

export function stampSite(sourceFolder, siteFolder) {
  const from = resolve(sourceFolder);
  const to = resolve(siteFolder);
  if (from === to) {
    fail('the site must be written to another folder than its sources');
  }
  const names = readdirSync(from, { withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => entry.name)
    .filter((name) => !name.endsWith('.gz') && !name.endsWith('.br'))
    .sort();
  for (const needed of [pageName, workerName]) {
    if (!names.includes(needed)) {
      fail(`${join(from, needed)} is missing`);
    }
  }
  const sources = new Map(names.map((name) => [name, readFileSync(join(from, name))]));
  const hashed = names.filter((name) => name !== workerName && hashedTypes.has(extname(name)));

  // Each hashed file named only once the files it names have their own names: the module's
  // name for its WebAssembly is part of the module's content.
  const renamed = new Map();
  const output = new Map();
  const naming = new Set();
  const nameFile = (name) => {
    if (renamed.has(name)) {
      return;
    }
    if (naming.has(name)) {
      fail(`${name} names itself through the files it names`);
    }
    naming.add(name);
    let bytes = sources.get(name);
    if (!binaryTypes.has(extname(name))) {
      let text = bytes.toString('utf8');
      const type = extname(name);
      for (const named of quotedNames(
        text,
        type,
        hashed.filter((other) => other !== name),
      )) {
        nameFile(named);
        text = replaceQuoted(text, type, named, renamed.get(named));
      }
      bytes = Buffer.from(text, 'utf8');
    }
    renamed.set(name, hashedNameOf(name, bytes));
    output.set(renamed.get(name), bytes);
  };
  hashed.forEach(nameFile);

  const stampPage = rewritePage(sources.get(pageName).toString('utf8'), names, renamed);
  for (const name of names) {
    if (name === pageName || name === workerName || renamed.has(name)) {
      continue;
    }
    output.set(
      name,
      name === manifestName
        ? Buffer.from(rewriteManifest(sources.get(name).toString('utf8'), renamed))
        : sources.get(name),
    );
  }
  // A file with a content name that nothing names is loaded by no page: most likely a page file
  // not yet linked from index.html, said so rather than stopping the build.
  const named = new Set();
  const everyText = [...output.entries()]
    .filter(([name]) => !binaryTypes.has(extname(name)))
    .map(([, bytes]) => bytes.toString('utf8'))
    .concat(stampPage(''));
  for (const hashedName of renamed.values()) {
    if (everyText.some((text) => text.includes(hashedName))) {
      named.add(hashedName);
    }
  }
  for (const [name, hashedName] of renamed) {
    if (!named.has(hashedName)) {
      console.warn(`stamp_site: warning: nothing in the site names ${name}`);
    }
  }

  // The version: the whole list, each file by its content, so that any change makes a new one.
  const files = [pageName, ...[...output.keys()].sort()];
  const version = contentHash(
    files
      .map(
        (name) =>
          `${name} ${contentHash(name === pageName ? Buffer.from(stampPage('')) : output.get(name), 64)}\n`,
      )
      .join(''),
    12,
  );
  output.set(pageName, Buffer.from(stampPage(version), 'utf8'));
  const worker = sources.get(workerName).toString('utf8');
  if (worker.split(sitePlaceholder).length !== 2) {
    fail(`${workerName} needs ${sitePlaceholder} once, where the stamp writes the version's list`);
  }
  output.set(
    workerName,
    Buffer.from(worker.replace(sitePlaceholder, JSON.stringify({ version, files })), 'utf8'),
  );

  // Written beside, then put in place of the old site as a whole.
  const next = `${to}.next`;
  rmSync(next, { recursive: true, force: true });
  mkdirSync(next, { recursive: true });
  for (const [name, bytes] of output) {
    writeFileSync(join(next, name), bytes);
    if (compressedTypes.has(extname(name))) {
      writeFileSync(join(next, `${name}.gz`), gzipSync(bytes, { level: 9 }));
      writeFileSync(
        join(next, `${name}.br`),
        brotliCompressSync(bytes, {
          params: {
            [zlibConstants.BROTLI_PARAM_QUALITY]: zlibConstants.BROTLI_MAX_QUALITY,
            [zlibConstants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            [zlibConstants.BROTLI_PARAM_MODE]:
              extname(name) === '.wasm'
                ? zlibConstants.BROTLI_MODE_GENERIC
                : zlibConstants.BROTLI_MODE_TEXT,
          },
        }),
      );
    }
  }
  if (existsSync(to)) {
    if (readdirSync(to).length > 0 && !existsSync(join(to, pageName))) {
      fail(`${to} holds files but no ${pageName}: not replacing what does not look like a site`);
    }
    rmSync(to, { recursive: true });
  }
  renameSync(next, to);
  return { version, files, renamed: Object.fromEntries(renamed) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 4) {
    console.error('usage: node stamp_site.mjs <sources folder> <site folder>');
    process.exit(2);
  }
  try {
    const { version, files } = stampSite(process.argv[2], process.argv[3]);
    console.log(`stamp_site: version ${version}, ${files.length} files in ${process.argv[3]}`);
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}
