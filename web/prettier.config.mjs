// The layout of the page's JavaScript and of its tests, tools and figures (.prettierignore says
// which files): prettier's own, with the lines, quotes and semicolons the code was written with.
export default {
  printWidth: 100,
  tabWidth: 2,
  singleQuote: true,
  semi: true,
  trailingComma: 'all',
  arrowParens: 'always',
};
