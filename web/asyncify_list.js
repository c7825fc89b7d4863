// The functions of a page's program that can be on the stack when it waits,
// for Asyncify's only-list: every other function runs as compiled, without
// the unwinding and rewinding checks at its calls.
//   node web/asyncify_list.js PROGRAM.wat OUT.txt WAIT_IMPORT... [-- NEVER...]
// PROGRAM.wat is wasm-dis's text of the program linked with its names and
// Asyncify left to its own analysis (the same functions as the page's link:
// Asyncify runs last). A function is listed when it calls a wait, or calls
// one that is listed, or makes an indirect call through a signature that a
// listed function of the table has (wasm checks that signature at the call,
// so no other function can be called there). The NEVER patterns ('*' is any
// text) name functions known not to wait: they and what only they reach are
// left out. A listed name that is missing at the link leaves its function
// uninstrumented, so the list is written from the same objects at every link.
'use strict';
const fs = require('fs');

function unescapeName(name) {
    return name.replace(/\\([0-9a-fA-F]{2})/g, (m, hex) => String.fromCharCode(parseInt(hex, 16)));
}

function pattern(glob) {
    const escaped = glob.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*');
    return new RegExp('^' + escaped + '$');
}

function main() {
    const args = process.argv.slice(2);
    const split = args.indexOf('--');
    const [watFile, outFile, ...waits] = split < 0 ? args : args.slice(0, split);
    const never = (split < 0 ? [] : args.slice(split + 1)).map(pattern);
    if (!watFile || !outFile || waits.length === 0) {
        console.error('usage: asyncify_list.js PROGRAM.wat OUT.txt WAIT_IMPORT... [-- NEVER...]');
        process.exit(2);
    }
    const text = fs.readFileSync(watFile, 'utf8');
    const waitSet = new Set(waits);
    // Each function's signature, its direct callees and the signatures it
    // calls indirectly.
    const funcs = new Map();
    const imports = new Set();
    const table = new Set();
    let current = null;
    const sigOf = (params, results) => params.join(' ') + '=>' + results.join(' ');
    // The value types of a header's (param $name type) or (param type...)
    // and (result type...) groups.
    const types = (header, group) =>
        [...header.matchAll(new RegExp(`\\(${group} ((?:\\$[^\\s)]+ )?[^)]*)\\)`, 'g'))].flatMap(
            (g) => g[1].split(' ').filter((t) => !t.startsWith('$')));
    const typeSigs = new Map();
    for (const line of text.split('\n')) {
        let m;
        if ((m = /^ \(type \$([^\s)]+) \(func(.*)$/.exec(line))) {
            typeSigs.set(m[1], sigOf(types(m[2], 'param'), types(m[2], 'result')));
            continue;
        }
        if ((m = /^ \(import "[^"]*" "[^"]*" \(func \$([^\s)]+)/.exec(line))) {
            imports.add(unescapeName(m[1]));
            continue;
        }
        if ((m = /^ \(func \$([^\s)]+)(.*)$/.exec(line))) {
            current = {
                name: unescapeName(m[1]),
                sig: sigOf(types(m[2], 'param'), types(m[2], 'result')),
                calls: new Set(),
                indirect: new Set()
            };
            funcs.set(current.name, current);
            continue;
        }
        if ((m = /^ \(elem [^$]*(\$.*)\)$/.exec(line))) {
            for (const e of m[1].split(' ')) {
                table.add(unescapeName(e.slice(1)));
            }
            current = null;
            continue;
        }
        if (current === null) {
            continue;
        }
        if ((m = /\(call \$([^\s)]+)/.exec(line))) {
            current.calls.add(unescapeName(m[1]));
        } else if ((m = /\(call_indirect (?:\$\S+ )?\(type \$([^\s)]+)\)/.exec(line))) {
            current.indirect.add(m[1]);
        }
    }
    // A signature not declared among the types could be any: such a call
    // is taken to reach every waiting function of the table.
    const typeSig = (type) => typeSigs.get(type);
    for (const w of waitSet) {
        if (!imports.has(w)) {
            console.error(`asyncify_list: ${w} is not an import of ${watFile}`);
            process.exit(1);
        }
    }
    if (![...funcs.values()].some((f) => waits.some((w) => f.calls.has(w)))) {
        console.error(`asyncify_list: no function of ${watFile} calls ${waits.join(' or ')}`);
        process.exit(1);
    }
    const isNever = (name) => never.some((p) => p.test(name));
    const listed = new Set();
    const waitingSigs = new Set();
    for (let changed = true; changed;) {
        changed = false;
        for (const f of funcs.values()) {
            if (listed.has(f.name) || isNever(f.name)) {
                continue;
            }
            const waits = [...f.calls].some((c) => waitSet.has(c) || listed.has(c)) ||
                [...f.indirect].some((t) => typeSig(t) === undefined ? waitingSigs.size > 0 :
                                                                    waitingSigs.has(typeSig(t)));
            if (waits) {
                listed.add(f.name);
                if (table.has(f.name)) {
                    waitingSigs.add(f.sig);
                }
                changed = true;
            }
        }
    }
    // emcc reads '.' as a space, '#' as '&' and '?' as ',' in these lists;
    // '*' stands for them. A name with '*' (a pointer's too) is a pattern to
    // Asyncify, which takes the first pattern that matches a function: one
    // that another pattern matches is left out, so that every pattern
    // written matches, and the link can check that each one did.
    const entries = [...listed].sort().map((name) => ({name, entry: name.replace(/[.#?]/g, '*')}));
    const kept = new Set(entries);
    for (const e of entries) {
        for (const other of kept) {
            if (other !== e && other.entry.includes('*') && pattern(other.entry).test(e.name)) {
                kept.delete(e);
                break;
            }
        }
    }
    fs.writeFileSync(outFile, [...kept].map((e) => e.entry).join('\n') + '\n');
}

main();
