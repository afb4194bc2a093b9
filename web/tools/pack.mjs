// Packs the example songs and the example voices into builtin.js, which
// quavert.js imports: node tools/pack.mjs <repository> <out.js>
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const [root, out] = process.argv.slice(2);
if (!root || !out) {
  console.error('usage: node tools/pack.mjs <repository> <out.js>');
  process.exit(1);
}

const examples = {};
const folder = join(root, 'examples');
for (const name of (await readdir(folder)).filter((n) => n.endsWith('.mml')).sort())
  examples[name] = await readFile(join(folder, name), 'utf8');

const voices = {};
const voiceFolder = join(folder, 'voices');
for (const name of (await readdir(voiceFolder)).sort())
  voices[name] = (await readFile(join(voiceFolder, name))).toString('base64');

await writeFile(out, `// Made by tools/pack.mjs from examples/: the example songs and voices.
export const examples = ${JSON.stringify(examples, null, 1)};
export const voices = ${JSON.stringify(voices, null, 1)};
`);
