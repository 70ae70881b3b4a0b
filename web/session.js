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

  get longestLine() { return this.module._pelmor_longest_line(); }
  // The notation's reference, as pelmor-cli --help ends with it.
  get reference() { this.module._pelmor_reference(); return this.output(); }

  // --- the filter: one line at a time ---

  // Evaluates `line`: its result, or null when it has none.
  evaluate(line) {
    this.put(line);
    return this.module._pelmor_evaluate() ? this.output() : null;
  }
  // Why the last evaluated line has none, an empty line included (the filter's message).
  explanation() { this.module._pelmor_explanation(); return this.output(); }

  // --- the page's events, on the page's clock (performance.now()) ---
  // Each answers what to do besides showing the state again: { line, edit:
  // { from, to, text }, selectAll, say, copy, showReference }, absent parts
  // left out.

  changed(now, line, cut) { this.put(line); this.module._pelmor_changed(now, cut ? 1 : 0); }
  pasted(now, from, to) { return this.reaction(this.module._pelmor_pasted(now, from, to)); }
  arrived(now, text) { this.put(text); return this.reaction(this.module._pelmor_arrived(now)); }
  enter(now) { return this.reaction(this.module._pelmor_enter(now)); }
  older(now) { return this.reaction(this.module._pelmor_older(now)); }
  newer(now) { return this.reaction(this.module._pelmor_newer(now)); }
  copy(now) { return this.reaction(this.module._pelmor_copy(now)); }
  help(now) { return this.reaction(this.module._pelmor_help(now)); }
  fix(now) { return this.reaction(this.module._pelmor_fix(now)); }
  tick(now) { return this.reaction(this.module._pelmor_tick(now)); }

  reaction(bits) {
    const m = this.module;
    const r = {};
    if (bits & 1) { m._pelmor_reaction_line(); r.line = this.output(); }
    if (bits & 2) {
      m._pelmor_reaction_edit_text();
      r.edit = { from: m._pelmor_reaction_edit_from(), to: m._pelmor_reaction_edit_to(), text: this.output() };
    }
    if (bits & 4) r.selectAll = true;
    if (bits & 8) { m._pelmor_reaction_say(); r.say = this.output(); }
    if (bits & 16) { m._pelmor_reaction_copy(); r.copy = this.output(); }
    if (bits & 32) r.showReference = true;
    return r;
  }

  // --- what the page shows ---

  // The result, or the banner when there is none.
  caption() { this.module._pelmor_caption(); return this.output(); }
  // The reason in view (once the typing paused), or a sign such as "Copied 42".
  secondLine() { this.module._pelmor_second_line(); return this.output(); }
  // Why there is no result, at once: the caption's tooltip.
  note() { this.module._pelmor_note(); return this.output(); }
  get hasResult() { return this.module._pelmor_has_result() !== 0; }
  // When the timer should fire next, or null for no timer.
  due() {
    const due = this.module._pelmor_due();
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
