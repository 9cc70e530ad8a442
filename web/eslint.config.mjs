// ESLint's recommended rules over the page's scripts, its service worker, and the tests, tools and
// figures that run in node.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['page/**/*.js'],
    ignores: ['page/sw.js'],
    languageOptions: {
      // ES modules, each importing what it takes from the others: no globals between them.
      sourceType: 'module',
      globals: globals.browser,
    },
  },
  {
    files: ['page/sw.js'],
    languageOptions: {
      sourceType: 'script',
      // The stamp writes the version's list of files in its place.
      globals: { ...globals.serviceworker, __QUIRLANE_SITE__: 'readonly' },
    },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      // The tests and figures also hold functions that run in the page (page.evaluate).
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
