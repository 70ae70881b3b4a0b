// session.js - the calculator's session core (the WebAssembly module) as a
// JavaScript object, for the page and the Node filter alike.
//
// Strings go into the module's memory unit by unit and come back the same
// way, so every UTF-16 code unit, an unpaired surrogate too, reaches the
// engine and the page exactly as typed: no text decoder in between.
'use strict';

class PelmorSession {
  constructor(module) {
    this.module = module;
  }

  // The module, started. The single file carries it gzip-compressed in
  // kEmbeddedModule (base64), a third of its size, and the browser unpacks
  // it; the site's loader fetches pelmor-module.wasm beside the script.
  static load() {
    if (typeof kEmbeddedModule === 'undefined') return createPelmorModule();
    const text = atob(kEmbeddedModule);
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) packed[i] = text.charCodeAt(i);
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked).arrayBuffer()
        .then(wasmBinary => createPelmorModule({ wasmBinary: wasmBinary }));
  }

  put(text) {
    const at = this.module._pelmor_input(text.length) >> 1;
    const heap = this.module.HEAPU16;  // after the call: memory may have grown
    for (let i = 0; i < text.length; i++) heap[at + i] = text.charCodeAt(i);
  }

  output() {
    const at = this.module._pelmor_output_data() >> 1;
    const end = at + this.module._pelmor_output_length();
    const heap = this.module.HEAPU16;
    let text = '';
    // In pieces: a call takes only so many arguments.
    for (let i = at; i < end; i += 8192)
      text += String.fromCharCode.apply(null, heap.subarray(i, Math.min(end, i + 8192)));
    return text;
  }

  get longestExpression() { return this.module._pelmor_longest_expression(); }

  // Evaluates `line`; true when it has a result.
  evaluate(line) {
    this.put(line);
    return this.module._pelmor_evaluate() !== 0;
  }
  // The result, or the banner when there is none.
  caption() { this.module._pelmor_caption(); return this.output(); }
  // Why there is no result: empty while there is one, and for an empty line.
  reason() { this.module._pelmor_reason(); return this.output(); }
  // What Copy puts on the clipboard: the result, or nothing (empty).
  resultToCopy() { this.module._pelmor_result_to_copy(); return this.output(); }

  // Why `line` cannot be evaluated, an empty line included (the filter's message).
  explanation(line) { this.put(line); this.module._pelmor_explanation(); return this.output(); }

  enter(line) { this.put(line); this.module._pelmor_enter(); }
  // Up and Down: the line to show, or null to leave the shown one.
  older(shown) { this.put(shown); return this.module._pelmor_older() ? this.output() : null; }
  newer() { return this.module._pelmor_newer() ? this.output() : null; }

  // When a screen reader hears what: the rule every front end shares, on
  // the page's clock (performance.now()). Each answer is the text to
  // announce, or null.
  announceChanged(now) { this.module._pelmor_announce_changed(now); }
  announceEnter() { return this.module._pelmor_announce_enter() ? this.output() : null; }
  announceTick(now) { return this.module._pelmor_announce_tick(now) ? this.output() : null; }
  // When the timer should fire next, or null for no timer.
  announceDue() {
    const due = this.module._pelmor_announce_due();
    return due < 0 ? null : due;
  }

  // The entries, oldest first.
  get history() {
    const entries = [];
    const count = this.module._pelmor_history_count();
    for (let i = 0; i < count; i++) {
      this.module._pelmor_history_entry(i);
      entries.push(this.output());
    }
    return entries;
  }
  set history(entries) {
    for (const entry of entries) {
      this.put(entry);
      this.module._pelmor_history_add();
    }
    this.module._pelmor_history_replace();
  }
}

if (typeof module !== 'undefined') module.exports = PelmorSession;
