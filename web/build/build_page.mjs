// Puts the page together for the site: its ES modules, followed from the
// entry's imports, as one minified module file (one request instead of one
// a module, and one gzip stream), and index.html with its stylesheet inlined
// and its inline script and sheet minified, so nothing but the module, the
// WebAssembly and two sheets stands before the first frame. The sources stay
// separate modules. esbuild (web/build/bundler, installed by make deps-web) bundles
// and minifies.
// Usage: node web/build/build_page.mjs bundle OUT_JS ENTRY DIR...
//        node web/build/build_page.mjs html OUT_HTML IN_HTML CSS DIR
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

function loadEsbuild() {
  try {
    return createRequire(fileURLToPath(new URL('bundler/', import.meta.url)))('esbuild');
  } catch {
    throw new Error('esbuild is missing: make deps-web (or npm ci in web/build/bundler) installs it');
  }
}
const esbuild = loadEsbuild();
// What both browsers the page is tested in run as it stands.
const TARGET = 'es2022';

/* The entry and every module it imports, as one ES module. An import
   ./x.js is found beside the importing file, else in the first of `dirs`
   that holds it (the build's generated modules). */
export async function bundle(entry, dirs) {
  const besideOrGenerated = {
    name: 'generated',
    setup(build) {
      build.onResolve({ filter: /^\.\// }, (args) => {
        for (const dir of [args.resolveDir, ...dirs.map((d) => resolve(d))]) {
          const file = join(dir, args.path);
          if (existsSync(file)) return { path: file };
        }
        return { errors: [{ text: `${args.path} is neither beside ${basename(args.importer)} nor in ${dirs.join(', ')}` }] };
      });
    },
  };
  const result = await esbuild.build({
    entryPoints: [entry], bundle: true, minify: true, format: 'esm', target: TARGET, write: false,
    legalComments: 'none', logLevel: 'silent', plugins: [besideOrGenerated],
  });
  return result.outputFiles[0].text;
}

/* The early script's panel file suffix of every language of `catalogue`
   (the page's resources module): what follows "mini_panel" in its file. */
export function panelSuffixes(catalogue) {
  return Object.fromEntries(Object.entries(catalogue).map(([code, { sheets }]) => {
    const m = sheets[0].match(/^res\/mini_panel(.*)\.bmp$/);
    if (!m) throw new Error(`the mini panel of ${code} is not res/mini_panel*.bmp: ${sheets[0]}`);
    const large = `res/large_panel${m[1]}.bmp`;
    if (sheets[2] !== large) throw new Error(`the large panel of ${code} is not ${large}: ${sheets[2]}`);
    return [code, m[1]];
  }));
}

/* What index.html's early script shares with the page's modules, from
   where each is defined: the modules themselves (in `pageDir`), bundled with
   the build's generated ones in `dirs` (resources.js, module_layout.js). */
export async function earlyValues(pageDir, dirs) {
  const load = async (file) => {
    const entry = [pageDir, ...dirs].map((d) => join(d, file)).find((f) => existsSync(f)) ?? join(pageDir, file);
    return import(`data:text/javascript,${encodeURIComponent(await bundle(entry, dirs))}`);
  };
  const [{ CATALOGUE, Command, FALLBACK }, { RECORD_KEY, Record }, { LANGUAGE_KEY }, { messages }] =
    await Promise.all(['resources.js', 'module_layout.js', 'records.js', 'messages.js'].map((f) => load(f)));
  return {
    panels: panelSuffixes(CATALOGUE), fallback: FALLBACK, languageKey: LANGUAGE_KEY, recordKey: RECORD_KEY,
    sizeModeAt: Record.SIZE_MODE, large: Command.ID_OPTION_LARGE,
    fromFile: Object.fromEntries(Object.keys(CATALOGUE).map((code) => [code, messages(code).fromFile])),
  };
}

/* The page's Content-Security-Policy for `html` as built: only its own
   files; the module compiled ('wasm-unsafe-eval'), the solver's worker and
   the offline copy's; the inline scripts and the sheet named by the
   hashes of their bytes, so that no other inline code runs and no event
   attribute does. Nothing else is fetched, framed, sent or based. */
export function policy(html) {
  const hashes = (re) => [...html.matchAll(re)]
    .map(([, code]) => `'sha256-${createHash('sha256').update(code, 'utf8').digest('base64')}'`).join(' ');
  return [
    "default-src 'none'",
    `script-src 'self' 'wasm-unsafe-eval' ${hashes(/<script>([\s\S]*?)<\/script>/g)}`,
    `style-src ${hashes(/<style>([\s\S]*?)<\/style>/g)}`,
    "img-src 'self'", "connect-src 'self'", "worker-src 'self'", "manifest-src 'self'",
    "base-uri 'none'", "form-action 'none'", "object-src 'none'",
  ].join('; ');
}

/* index.html with `<link rel="stylesheet" href="CSS">` replaced by the
   sheet, PAILOOM_EARLY by `early` (earlyValues), comments left out, the
   inline scripts and the sheet minified, and PAILOOM_POLICY by the policy
   of what is then left inline. */
export function page(html, cssFile, early) {
  const link = `<link rel="stylesheet" href="${basename(cssFile)}">`;
  if (!html.includes(link)) throw new Error(`the page lacks ${link}`);
  if (!html.includes('PAILOOM_EARLY')) throw new Error('the page lacks PAILOOM_EARLY');
  html = html.replace('PAILOOM_EARLY', () => JSON.stringify(early));
  const minify = (code, loader) =>
    esbuild.transformSync(code, { loader, minify: true, target: TARGET, charset: 'utf8' }).code.trim();
  const css = minify(readFileSync(cssFile, 'utf8'), 'css');
  if (!html.includes('content="PAILOOM_POLICY"')) throw new Error('the page lacks its policy\'s content="PAILOOM_POLICY"');
  const tags = html.replace(/<!--[\s\S]*?-->|<script>[\s\S]*?<\/script>/g, '');
  if (/<[^>]*\son[a-z]+\s*=/i.test(tags)) throw new Error('the page has an event attribute, which its policy refuses');
  html = html
    .replace(link, () => `<style>${css}</style>`)
    .replace(/<!--[\s\S]*?-->\n?/g, '')
    .replace(/<script>([\s\S]*?)<\/script>/g, (_, code) => `<script>${minify(code, 'js')}</script>`);
  return html.replace('PAILOOM_POLICY', () => policy(html));
}

function writeIfChanged(file, text) {
  let old = null;
  try { old = readFileSync(file, 'utf8'); } catch { /* first build */ }
  if (old !== text) writeFileSync(file, text);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [what, out, ...rest] = process.argv.slice(2);
  try {
    if (what === 'bundle' && rest.length >= 1) writeIfChanged(out, await bundle(rest[0], rest.slice(1)));
    else if (what === 'html' && rest.length === 3) {
      const early = await earlyValues(dirname(resolve(rest[0])), [rest[2]]);
      writeIfChanged(out, page(readFileSync(rest[0], 'utf8'), rest[1], early));
    }
    else {
      console.error('usage: node web/build/build_page.mjs bundle OUT_JS ENTRY DIR... | html OUT_HTML IN_HTML CSS DIR');
      process.exit(2);
    }
  } catch (e) {
    console.error(`build_page: ${e.errors?.map((m) => m.text).join('; ') || e.message}`);
    process.exit(1);
  }
}
