#!/usr/bin/env node
// filter.js - pelmor-cli's filter over the WebAssembly module, under Node:
// one expression a line on standard input (plain UTF-8, or with --json one
// JSON string a line), one result line each on standard output, the same
// exit statuses and the same messages on standard error (a blank line or
// one starting with "#" gets an empty result line and is no failure, except
// under --json, which stays exact). Used to check
// that the module answers exactly as the native programs do.
//
//   node web/filter.js [--json] [-q] < expressions
// The module is build/web/web/pelmor-single.js, or PELMOR_WEB_MODULE.
'use strict';

const fs = require('fs');
const path = require('path');
const PelmorSession = require('./session.js');

const kAllEvaluated = 0, kSomeNotEvaluated = 1, kTrouble = 2;

// An unpaired surrogate as U+FFFD, as pelmor-cli writes UTF-8 (Node before
// 20 has no toWellFormed).
function wellFormed(text) {
  return text.toWellFormed ? text.toWellFormed()
      : text.replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '\ufffd');
}

function printable(text) {
  // Control characters in the form --json reads, as pelmor-cli shows them.
  return wellFormed(text).replace(/[\u0000-\u001f\u007f]/g,
      c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

async function main() {
  const args = process.argv.slice(2);
  const json = args.includes('--json');
  const quiet = args.includes('-q') || args.includes('--quiet');
  const unknown = args.filter(a => !['--json', '-q', '--quiet'].includes(a));
  const diagnose = message => process.stderr.write(`pelmor-web-filter: ${message}\n`);
  if (unknown.length) {
    diagnose(`unknown option ${unknown[0]}`);
    return kTrouble;
  }
  const modulePath = process.env.PELMOR_WEB_MODULE ||
      path.join(__dirname, '..', 'build', 'web', 'web', 'pelmor-single.js');
  const session = new PelmorSession(await require(path.resolve(modulePath))());
  const longest = session.longestLine;
  const maxLineBytes = json ? 6 * longest + 256 : 3 * longest;

  const input = fs.readFileSync(0);
  const decoder = new TextDecoder('utf-8');  // each ill-formed part one U+FFFD, as pelmor-cli
  const out = [];
  let status = kAllEvaluated;
  let start = 0, lineNumber = 0;
  while (start < input.length) {
    let end = input.indexOf(10, start);
    const endedByNewline = end >= 0;
    if (!endedByNewline) end = input.length;
    let bytes = input.subarray(start, end);
    start = end + 1;
    ++lineNumber;
    if (endedByNewline && bytes.length > 0 && bytes[bytes.length - 1] === 13)
      bytes = bytes.subarray(0, bytes.length - 1);

    let expression = null;
    if (bytes.length <= maxLineBytes) {
      expression = decoder.decode(bytes);
      if (json) {
        let value;
        try { value = JSON.parse(expression); } catch (e) { value = undefined; }
        if (typeof value !== 'string') {
          process.stdout.write(out.join(''));
          diagnose(`line ${lineNumber}: not one JSON string`);
          return kTrouble;
        }
        expression = value;
      } else if (/^[ \t]*(#|$)/.test(expression)) {
        out.push('\n');  // a blank line or a "#" note: no expression, no failure
        continue;
      }
      if (expression.length > longest) expression = null;
    }
    let result = '';
    if (expression !== null) result = session.evaluate(expression) || '';
    out.push((json ? JSON.stringify(wellFormed(result)) : wellFormed(result)) + '\n');
    if (result === '') status = kSomeNotEvaluated;
    if (expression === null) {
      diagnose(`line ${lineNumber}: refused: longer than ${longest} characters`);
    } else if (result === '' && !quiet) {
      diagnose(`line ${lineNumber}: cannot evaluate: ${printable(session.explanation())}`);
    }
  }
  process.stdout.write(out.join(''));
  return status;
}

main().then(status => { process.exitCode = status; },
            error => { process.stderr.write(`pelmor-web-filter: ${error.stack || error}\n`); process.exitCode = kTrouble; });
