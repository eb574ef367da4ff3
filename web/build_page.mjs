// Puts the page together for the site: its ES modules, followed from the
// entry's imports, as one module file (one request instead of one a module,
// and one gzip stream), comments and indentation left out; and index.html
// with its stylesheet inlined, so nothing but the module, the WebAssembly and
// two sheets stands before the first frame. The sources stay separate
// modules. Acorn (Debian's node-acorn, which emscripten needs too) parses.
// Usage: node web/build_page.mjs bundle OUT_JS ENTRY DIR...
//        node web/build_page.mjs html OUT_HTML IN_HTML CSS
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { createRequire } from 'node:module';

const acorn = createRequire(import.meta.url)('acorn');
const PARSE = { ecmaVersion: 'latest', sourceType: 'module' };
// Each module's exports live in one constant of this name and its own.
const PREFIX = '__pailoom_module_';

/* A module's code without comments and indentation: tokens in their order,
   a line break wherever the source had one between two tokens (so automatic
   semicolons fall where they did), a space only where two tokens would
   otherwise run together. */
export function compact(source) {
  const out = [];
  let end = 0;
  let last = '';
  for (const token of acorn.tokenizer(source, PARSE)) {
    const text = source.slice(token.start, token.end);
    const gap = source.slice(end, token.start);
    const first = text[0];
    if (out.length && /[\n\u2028\u2029]/.test(gap)) out.push('\n');
    else if (out.length && gap && runTogether(last, first)) out.push(' ');
    out.push(text);
    last = text.at(-1);
    end = token.end;
  }
  return out.join('');
}

function runTogether(a, b) {
  const word = /[\w$\\\u0080-\uffff]/;
  if (word.test(a) && (word.test(b) || b === '#')) return true;
  if (/[0-9]/.test(a) && b === '.') return true;
  return (a === b && '+-/'.includes(a)) || (a === '/' && b === '*');
}

function moduleName(file) {
  return PREFIX + basename(file, '.js').replace(/[^\w$]/g, '_');
}

/* The modules the entry needs, each after the ones it imports, found in the
   first of `dirs` that has the file. */
function collect(entry, dirs) {
  const modules = new Map();
  const order = [];
  const visit = (file, chain) => {
    if (chain.includes(file)) throw new Error(`import cycle: ${[...chain, file].map((f) => basename(f)).join(' -> ')}`);
    if (modules.has(file)) return;
    const source = readFileSync(file, 'utf8');
    const tree = acorn.parse(source, PARSE);
    const module = { file, source, tree, name: moduleName(file), imports: new Map() };
    modules.set(file, module);
    for (const node of tree.body) {
      const from = node.source?.value;
      if (!from) continue;
      if (!from.startsWith('./')) throw new Error(`${basename(file)}: only ./ imports are bundled (${from})`);
      const found = [dirname(file), ...dirs].map((d) => join(d, from)).find((f) => existsSync(f));
      if (!found) throw new Error(`${basename(file)}: ${from} is in none of ${dirs.join(', ')}`);
      module.imports.set(from, found);
      visit(found, [...chain, file]);
    }
    order.push(module);
  };
  visit(entry, []);
  const names = new Set();
  for (const m of order) {
    if (names.has(m.name)) throw new Error(`two modules named ${basename(m.file)}`);
    names.add(m.name);
  }
  if (order.some((m) => m.source.includes(PREFIX))) throw new Error(`a module uses the name ${PREFIX}`);
  return { modules, order };
}

function dirname(file) {
  return file.slice(0, file.lastIndexOf('/') + 1) || '.';
}

/* One module as a function scope: its imports read from the constants of the
   modules before it, its exports returned as one frozen object. The modules
   have no cycles, so every import is complete when it is read. */
function wrap(module, modules) {
  const { source, tree } = module;
  const cuts = [];  // [start, end, replacement]
  const head = [];
  const exported = [];
  const resolve = (node) => modules.get(module.imports.get(node.source.value)).name;
  for (const node of tree.body) {
    switch (node.type) {
      case 'ImportDeclaration': {
        const from = resolve(node);
        const named = [];
        for (const s of node.specifiers) {
          if (s.type === 'ImportNamespaceSpecifier') head.push(`const ${s.local.name} = ${from};`);
          else if (s.type === 'ImportDefaultSpecifier') named.push(`default: ${s.local.name}`);
          else named.push(s.imported.name === s.local.name ? s.local.name : `${s.imported.name}: ${s.local.name}`);
        }
        if (named.length) head.push(`const { ${named.join(', ')} } = ${from};`);
        cuts.push([node.start, node.end, '']);
        break;
      }
      case 'ExportNamedDeclaration': {
        if (node.source) throw new Error(`${basename(module.file)}: export ... from is not bundled`);
        if (node.declaration) {
          const d = node.declaration;
          const ids = d.type === 'VariableDeclaration' ? d.declarations.map((v) => {
            if (v.id.type !== 'Identifier') throw new Error(`${basename(module.file)}: exported patterns are not bundled`);
            return v.id.name;
          }) : [d.id.name];
          for (const id of ids) exported.push([id, id]);
          cuts.push([node.start, d.start, '']);
        } else {
          for (const s of node.specifiers) exported.push([s.exported.name, s.local.name]);
          cuts.push([node.start, node.end, '']);
        }
        break;
      }
      case 'ExportDefaultDeclaration': {
        const d = node.declaration;
        if (d.id) {
          exported.push(['default', d.id.name]);
          cuts.push([node.start, d.start, '']);
        } else {
          exported.push(['default', `${PREFIX}default`]);
          cuts.push([node.start, d.start, `const ${PREFIX}default = `]);
        }
        break;
      }
      case 'ExportAllDeclaration':
        throw new Error(`${basename(module.file)}: export * is not bundled`);
      default:
        break;
    }
  }
  let body = '';
  let at = 0;
  for (const [start, end, text] of cuts.sort((a, b) => a[0] - b[0])) {
    body += source.slice(at, start) + text;
    at = end;
  }
  body += source.slice(at);
  const returned = exported.map(([name, local]) => (name === local ? name : `${name}: ${local}`));
  return `const ${module.name} = (() => {\n${head.join('\n')}\n${body}\nreturn Object.freeze({ ${returned.join(', ')} });\n})();\n`;
}

export function bundle(entry, dirs) {
  const { modules, order } = collect(entry, dirs);
  const parts = order.map((m) => compact(wrap(m, modules)));
  const files = order.map((m) => basename(m.file)).join(', ');
  const text = `// The page's modules in one (web/build_page.mjs): ${files}.\n${parts.join('')}`;
  acorn.parse(text, PARSE);  // whatever went wrong above shows here, at build time
  return text;
}

/* index.html with `<link rel="stylesheet" href="CSS">` replaced by the sheet. */
export function inlineStyle(html, cssFile) {
  const link = `<link rel="stylesheet" href="${basename(cssFile)}">`;
  if (!html.includes(link)) throw new Error(`the page lacks ${link}`);
  const css = readFileSync(cssFile, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '').replace(/\n\s*/g, '\n').trim();
  return html.replace(link, () => `<style>\n${css}\n</style>`);
}

function writeIfChanged(file, text) {
  let old = null;
  try { old = readFileSync(file, 'utf8'); } catch { /* first build */ }
  if (old !== text) writeFileSync(file, text);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [what, out, ...rest] = process.argv.slice(2);
  if (what === 'bundle' && rest.length >= 1) writeIfChanged(out, bundle(rest[0], rest.slice(1)));
  else if (what === 'html' && rest.length === 2) writeIfChanged(out, inlineStyle(readFileSync(rest[0], 'utf8'), rest[1]));
  else {
    console.error('usage: node web/build_page.mjs bundle OUT_JS ENTRY DIR... | html OUT_HTML IN_HTML CSS');
    process.exit(2);
  }
}
