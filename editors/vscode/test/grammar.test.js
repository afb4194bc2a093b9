// The TextMate grammar on a song, through the same TextMate engine and
// regular expressions (Oniguruma) that VS Code uses: each piece of the song
// gets the scope it should.
const fs = require('fs');
const path = require('path');
const assert = require('assert');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

async function main() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async () => textmate.parseRawGrammar(
      fs.readFileSync(path.join(__dirname, '../syntaxes/quavert.tmLanguage.json'), 'utf8'), 'quavert.tmLanguage.json'),
  });
  const grammar = await registry.loadGrammar('source.quavert');

  // The scope each piece of text gets, line by line.
  const song = [
    '#tempo 140',
    'U1 o4 l8 v+10 c4 d+8. e^^ f&g [2 PT80 $F+fc] // end',
    '/* a /* nested */ still */ r2',
    '#voice@5 drum.ptnoise',
  ];
  const scopes = new Map();
  let state = textmate.INITIAL;
  for (const line of song) {
    const result = grammar.tokenizeLine(line, state);
    for (const token of result.tokens) {
      const text = line.slice(token.startIndex, token.endIndex);
      if (text.trim()) scopes.set(text, token.scopes[token.scopes.length - 1]);
    }
    state = result.ruleStack;
  }
  const expected = {
    '#tempo': 'keyword.other.directive.quavert',
    '140': 'string.unquoted.value.quavert',
    'U': 'keyword.control.command.quavert',
    'l': 'keyword.control.command.quavert',
    '8': 'constant.numeric.length.quavert',
    'v+': 'keyword.control.command.quavert',
    '10': 'constant.numeric.quavert',
    'c': 'variable.other.note.quavert',
    '4': 'constant.numeric.length.quavert',
    'd+': 'variable.other.note.quavert',
    '8.': 'constant.numeric.length.quavert',
    '^^': 'constant.numeric.length.quavert',
    '&': 'keyword.operator.slur.quavert',
    '[': 'keyword.control.repeat.quavert',
    'PT': 'keyword.control.command.quavert',
    '$F+fc': 'keyword.control.command.quavert',
    '// end': 'comment.line.double-slash.quavert',
    ' still ': 'comment.block.quavert',
    'r': 'variable.other.note.quavert',
    '2': 'constant.numeric.length.quavert',
    '#voice': 'keyword.other.directive.quavert',
    '@5': 'constant.numeric.entry.quavert',
    'drum.ptnoise': 'string.unquoted.value.quavert',
  };
  for (const [text, scope] of Object.entries(expected)) assert.strictEqual(scopes.get(text), scope, text);
  console.log(`grammar: ${Object.keys(expected).length} pieces of a song scoped as expected`);
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
