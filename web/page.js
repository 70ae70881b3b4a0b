// page.js - the calculator page: the line, the caption under it and the
// history, over the session core (session.js and the WebAssembly module).
//
// Everything from outside (what is typed, the link's fragment, the stored
// history, and the reasons that quote them) goes into the page as text
// only: textContent, value and title, never markup.
'use strict';

(function () {
  const kHistoryKey = 'pelmor.history';
  // A stored history that cannot be read is kept here for a person to look at.
  const kSetAsideKey = 'pelmor.history.bad';

  const text1 = document.getElementById('text1');
  const label1 = document.getElementById('label1');
  const reasonText = document.getElementById('reason');
  const helpButton = document.getElementById('help');
  const reference = document.getElementById('reference');
  const referenceText = document.getElementById('reference-text');
  // What a screen reader hears, when the controller says so; the label
  // itself is no live region, or every keystroke would be read out.
  const announcement = document.getElementById('announcement');
  // How long an announcement stays in the reading order after it is said.
  const kAnnouncementStays = 5000;
  let session = null;
  let tickTimer = 0;
  let announceTimer = 0;
  let before = '';  // the line before the change now reported
  let lineCut = false;  // whether that line was cut at the limit
  let editing = false;  // the page's own edit of the line is under way

  // Shows the controller's state: the caption, the reason (or a sign) in
  // view, and the reason as the caption's tooltip.
  function show() {
    label1.textContent = session.caption();
    const second = session.secondLine();
    if (reasonText.textContent !== second) reasonText.textContent = second;
    const note = session.note();
    if (label1.title !== note) label1.title = note;
    scheduleTick();
  }

  // The Change handler, for every change of the line; `cut` when the box
  // cut a paste at its limit.
  function changed(cut) {
    session.changed(performance.now(), text1.value, cut);
    before = text1.value;
    lineCut = cut;
    show();
  }

  // Orca drops a live-region text as a duplicate when it equals the text
  // inserted last, the label's new caption included ("42" typed, then "42"
  // announced), or the announcement before it. So every announcement ends
  // in one or two no-break spaces, in turn, which are not heard: it never
  // equals the caption, nor the one before it (Enter, F1 said again).
  let announceMark = false;
  function announce(text) {
    announceMark = !announceMark;
    const marked = text + (announceMark ? '\u00a0' : '\u00a0\u00a0');
    announcement.textContent = '';
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => {
      announcement.textContent = marked;
      announceTimer = setTimeout(() => { announcement.textContent = ''; }, kAnnouncementStays);
    }, 50);
  }

  // An edit of the box's own, which its undo takes back.
  // A pasted line that was cut stays cut when it is read into the notation.
  function applyEdit(edit) {
    text1.focus();
    text1.setSelectionRange(edit.from, edit.to);
    editing = true;
    try {
      if (!document.execCommand('insertText', false, edit.text)) {
        text1.setRangeText(edit.text, edit.from, edit.to, 'end');
        changed(lineCut);
      }
    } finally {
      editing = false;
    }
  }

  function react(reaction) {
    if (reaction.line !== undefined) showLine(reaction.line);
    if (reaction.edit !== undefined) applyEdit(reaction.edit);
    if (reaction.selectAll) text1.select();
    show();
    if (reaction.say !== undefined) announce(reaction.say);
    if (reaction.showReference) showReference(true);
    return reaction;
  }

  function scheduleTick() {
    clearTimeout(tickTimer);
    const due = session.due();
    if (due !== null) tickTimer = setTimeout(() => react(session.tick(performance.now())),
                                             Math.max(0, due - performance.now()));
  }

  // The reference is a table in text: a line that wraps on a narrow screen
  // goes on under its own description column, not under the names, so
  // each line is a block of its own, hung at that column.
  function fillReference() {
    const lines = session.reference.split('\n');
    // Where a description starts: after the last run of two or more spaces;
    // an indented line whose name runs into it goes on under the column
    // most lines use.
    const starts = lines.map(line => {
      const gap = /^(.*\S)?\s{2,}(?=\S)/.exec(line);
      return gap ? gap[0].length : 0;
    });
    const counts = new Map();
    for (const start of starts) if (start > 0) counts.set(start, (counts.get(start) || 0) + 1);
    const column = [...counts].reduce((best, entry) => entry[1] > best[1] ? entry : best, [0, 0])[0];
    lines.forEach((line, i) => {
      const block = document.createElement('span');
      block.className = 'reference-line';
      block.textContent = line;
      const hang = line.startsWith(' ') ? Math.max(starts[i], column) : starts[i];
      block.style.setProperty('--hang', String(hang));
      referenceText.append(block);
    });
  }

  function showReference(open) {
    if (referenceText.childElementCount === 0) fillReference();
    reference.hidden = !open;
    helpButton.setAttribute('aria-expanded', String(open));
    helpButton.textContent = open ? 'Hide notation' : 'Notation';
    if (open) referenceText.focus();
  }

  // The stored history, oldest first. Storage may be missing or refused (a
  // private window, a file page in some browsers): the history then lives
  // as long as the page. A stored value that is not a list of lines is set
  // aside, and a fresh history starts.
  function loadHistory() {
    let stored = null;
    try {
      stored = window.localStorage.getItem(kHistoryKey);
    } catch (e) {
      return [];
    }
    if (stored === null) return [];
    try {
      const entries = JSON.parse(stored);
      if (Array.isArray(entries) && entries.every(entry => typeof entry === 'string')) return entries;
    } catch (e) {
      // set aside below
    }
    try {
      window.localStorage.setItem(kSetAsideKey, stored);
      window.localStorage.removeItem(kHistoryKey);
    } catch (e) {
      // nothing more to do: the history starts afresh in memory
    }
    console.warn('Pelmor: the stored history could not be read; it is kept as "' + kSetAsideKey +
                 '" and a fresh history starts.');
    return [];
  }

  function saveHistory(entries) {
    try {
      window.localStorage.setItem(kHistoryKey, JSON.stringify(entries));
    } catch (e) {
      // storage full or refused: the history stays in memory
    }
  }

  // The expression a link carries after "#", percent-escapes undone where
  // they are well formed ("50%*2" stays as it is).
  function fragmentText() {
    const raw = window.location.hash.slice(1);
    try {
      return decodeURIComponent(raw);
    } catch (e) {
      return raw;
    }
  }

  // A line the controller chose (recalled, or from a link): it knows it
  // already, and whether it was cut, so it is not told again.
  function showLine(text) {
    text1.value = text;
    text1.setSelectionRange(text.length, text.length);
    before = text;
  }

  function nothingSelected() {
    return text1.selectionStart === text1.selectionEnd;
  }

  function enter() {
    session.history = loadHistory();  // with what other tabs entered
    react(session.enter(performance.now()));
    saveHistory(session.history);
    // The address now carries the line, so that it can be shared.
    if (text1.value === '') return;
    try {
      window.history.replaceState(null, '', '#' + encodeURIComponent(text1.value));
    } catch (e) {
      // an unpaired surrogate has no link
    }
  }

  function onKeyDown(event) {
    if (session === null || event.isComposing) return;
    const modified = event.altKey || event.metaKey || event.shiftKey;
    const now = performance.now();
    if (event.key === 'Enter' && !modified) {
      event.preventDefault();
      if (event.ctrlKey) react(session.fix(now)); else enter();
    } else if (event.key === 'F1' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      // The page's help, not the browser's.
      event.preventDefault();
      react(session.help(now));
    } else if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !modified && !event.ctrlKey) {
      event.preventDefault();
      react(event.key === 'ArrowUp' ? session.older(now) : session.newer(now));
    } else if (event.key === 'Escape' && !modified && !event.ctrlKey) {
      event.preventDefault();
      if (text1.value !== '') {
        // Cleared as an edit of the box's own, so undo brings the line back.
        text1.select();
        if (!document.execCommand('delete')) {
          text1.value = '';
          changed(false);
        }
      }
    } else if ((event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C') &&
               nothingSelected() && !session.hasResult) {
      // While the banner shows there is nothing to copy: the clipboard keeps what it has.
      event.preventDefault();
      react(session.copy(now));
    }
  }

  // Copy with nothing selected copies the result.
  function onCopy(event) {
    if (session === null || !nothingSelected() || !session.hasResult) return;
    const reaction = react(session.copy(performance.now()));
    event.clipboardData.setData('text/plain', reaction.copy);
    event.preventDefault();
  }

  function onInput(event) {
    const old = before;
    // The box's maxLength cuts a longer paste without a word; the
    // controller is told so.
    const outside = event.inputType === 'insertFromPaste' || event.inputType === 'insertFromDrop';
    const cut = editing ? lineCut :
        outside && text1.value.length >= session.longestLine && pastedLength > 0 &&
        old.length - selectedLength + pastedLength > session.longestLine;
    changed(cut);
    if (!outside) return;
    const now = text1.value;
    let head = 0;
    while (head < old.length && head < now.length && old[head] === now[head]) ++head;
    let tail = 0;
    while (tail < old.length - head && tail < now.length - head &&
           old[old.length - 1 - tail] === now[now.length - 1 - tail]) ++tail;
    react(session.pasted(performance.now(), head, now.length - tail));
  }

  // How much a paste brings and replaces, to tell a cut paste.
  let pastedLength = 0, selectedLength = 0;
  function onPaste(event) {
    pastedLength = event.clipboardData ? event.clipboardData.getData('text/plain').length : 0;
    selectedLength = text1.selectionEnd - text1.selectionStart;
  }

  function start(module) {
    session = new PelmorSession(module);
    // As long a line as the windows' text box holds; a longer paste is cut there.
    text1.maxLength = session.longestLine;
    session.history = loadHistory();
    const fromLink = fragmentText();
    if (fromLink !== '') react(session.arrived(performance.now(), fromLink)); else changed(false);
    performance.mark('pelmor-first-result');  // the start-up time, for the benchmarks
    text1.addEventListener('input', onInput);
    text1.addEventListener('paste', onPaste);
    text1.addEventListener('keydown', onKeyDown);
    text1.addEventListener('copy', onCopy);
    helpButton.addEventListener('click', () => showReference(reference.hidden));
    reference.addEventListener('keydown', event => {
      if (event.key === 'Escape' || event.key === 'F1') {
        event.preventDefault();
        showReference(false);
        text1.focus();
      }
    });
    window.addEventListener('hashchange', () => react(session.arrived(performance.now(), fragmentText())));
    // Another tab entered a line: Up finds it here too.
    window.addEventListener('storage', event => {
      if (event.key === kHistoryKey) session.history = loadHistory();
    });
    document.documentElement.dataset.ready = 'true';
  }

  PelmorSession.load().then(start, error => {
    label1.textContent = 'Pelmor could not start: ' + error;
  });

  // The hosted site keeps working offline after the first visit.
  if (document.documentElement.dataset.site !== undefined && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }
})();
