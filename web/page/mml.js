// The song text's colours: a tokenizer of the language for CodeMirror.
import { HighlightStyle, StreamLanguage, syntaxHighlighting } from '@codemirror/language';
import { tags } from '@lezer/highlight';

// Commands of one letter or two ($F, $K, $Q, PT, Po), acting on what follows.
const COMMAND = /^(\$[FKQ]?|P[To]?|[UolvqVGKp@tTM"`<>])/;
const NOTE = /^[a-g][+\-*]*/;
const LENGTH = /^(%?\d+|\.)+/;

function token(stream, state) {
  if (state.comment > 0) {
    // Block comments nest: each /* needs its */.
    while (!stream.eol()) {
      if (stream.match('/*')) ++state.comment;
      else if (stream.match('*/')) {
        if (--state.comment === 0) break;
      } else stream.next();
    }
    return 'comment';
  }
  if (stream.sol()) state.directive = false;
  if (state.directive) {
    stream.skipToEnd();
    return 'string';
  }
  if (stream.eatSpace()) return null;
  if (stream.sol() && stream.match(/^#[^\s@]*(@\d*)?/)) {
    state.directive = true;
    return 'meta';
  }
  if (stream.match('//')) {
    stream.skipToEnd();
    return 'comment';
  }
  if (stream.match('/*')) {
    state.comment = 1;
    return token(stream, state) ?? 'comment';
  }
  if (stream.match(NOTE)) return 'variableName';
  if (stream.match('r')) return 'atom';
  if (stream.match(COMMAND)) return 'keyword';
  if (stream.match(LENGTH) || stream.match(/^[+\-^,]?\d+/)) return 'number';
  if (stream.match(/^[[\]:]/)) return 'bracket';
  if (stream.match(/^[&^|]/)) return 'operator';
  stream.next();
  return 'invalid';
}

export const mmlLanguage = StreamLanguage.define({
  name: 'mml',
  startState: () => ({ comment: 0, directive: false }),
  copyState: (state) => ({ ...state }),
  token,
  languageData: { commentTokens: { line: '//', block: { open: '/*', close: '*/' } } },
});

export const mmlHighlight = syntaxHighlighting(HighlightStyle.define([
  { tag: tags.comment, color: '#6a737d', fontStyle: 'italic' },
  { tag: tags.meta, color: '#8250df', fontWeight: 'bold' },
  { tag: tags.string, color: '#0a3069' },
  { tag: tags.variableName, color: '#0550ae', fontWeight: 'bold' },
  { tag: tags.atom, color: '#57606a' },
  { tag: tags.keyword, color: '#cf222e' },
  { tag: tags.number, color: '#953800' },
  { tag: tags.bracket, color: '#116329', fontWeight: 'bold' },
  { tag: tags.operator, color: '#6639ba' },
  { tag: tags.invalid, color: '#d1242f' },
]));
