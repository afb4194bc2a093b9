// Bundles the page's script: node tools/bundle.mjs <out.js>
// quavert.js stays a module of its own beside the bundle, which the page
// imports as Node does; the worklet's source goes in as text, for a module
// made from a Blob.
import * as esbuild from 'esbuild';
import { fileURLToPath } from 'node:url';

const out = process.argv[2];
if (!out) {
  console.error('usage: node tools/bundle.mjs <out.js>');
  process.exit(1);
}

const module = {
  name: 'quavert-module',
  setup(build) {
    build.onResolve({ filter: /(^|\/)quavert\.js$/ }, () => ({ path: './quavert.js', external: true }));
  },
};

await esbuild.build({
  entryPoints: [fileURLToPath(new URL('../page/main.js', import.meta.url))],
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  loader: { '.worklet.js': 'text' },
  plugins: [module],
  outfile: out,
  logLevel: 'warning',
});
