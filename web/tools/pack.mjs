// Packs the example songs and the voices into builtin.js, which quavert.js
// imports: node tools/pack.mjs <repository> <out.js> <voice folder>...
// A voice's file name found in an earlier folder hides the later ones'.
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const [root, out, ...folders] = process.argv.slice(2);
if (!root || !out) {
  console.error('usage: node tools/pack.mjs <repository> <out.js> <voice folder>...');
  process.exit(1);
}

const examples = {};
const songs = join(root, 'examples');
for (const name of (await readdir(songs)).filter((n) => n.endsWith('.mml')).sort())
  examples[name] = await readFile(join(songs, name), 'utf8');

const voices = {};
for (const folder of folders) {
  for (const name of (await readdir(folder)).sort()) {
    if (!(name in voices)) voices[name] = (await readFile(join(folder, name))).toString('base64');
  }
}

await writeFile(out, `// Made by tools/pack.mjs: the example songs, the example voices and the voice set.
export const examples = ${JSON.stringify(examples, null, 1)};
export const voices = ${JSON.stringify(voices, null, 1)};
`);
