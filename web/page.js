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
  // What a screen reader hears, when the shared rule says so; the label
  // itself is no live region, or every keystroke would be read out.
  const announcement = document.getElementById('announcement');
  let session = null;
  let announceTimer = 0;

  // The Change handler: the caption for the whole line, and the reason for
  // the banner as the caption's tooltip and accessible description.
  function show() {
    session.evaluate(text1.value);
    label1.textContent = session.caption();
    const reason = session.reason();
    if (label1.title !== reason) {
      label1.title = reason;
      reasonText.textContent = reason;
    }
    session.announceChanged(performance.now());
    scheduleAnnouncement();
  }

  function announce(text) {
    if (text !== null) announcement.textContent = text;
  }

  function scheduleAnnouncement() {
    clearTimeout(announceTimer);
    const due = session.announceDue();
    if (due !== null) announceTimer = setTimeout(onAnnounceTimer, Math.max(0, due - performance.now()));
  }

  function onAnnounceTimer() {
    announce(session.announceTick(performance.now()));
    scheduleAnnouncement();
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

  function setLine(text) {
    text1.value = text;
    text1.setSelectionRange(text.length, text.length);
    show();
  }

  function nothingSelected() {
    return text1.selectionStart === text1.selectionEnd;
  }

  function enter() {
    session.history = loadHistory();  // with what other tabs entered
    session.enter(text1.value);
    announce(session.announceEnter());
    scheduleAnnouncement();
    saveHistory(session.history);
    text1.select();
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
    const modified = event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
    if (event.key === 'Enter' && !modified) {
      event.preventDefault();
      enter();
    } else if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !modified) {
      event.preventDefault();
      const recalled = event.key === 'ArrowUp' ? session.older(text1.value) : session.newer();
      if (recalled !== null) setLine(recalled);
    } else if ((event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C') &&
               nothingSelected() && session.resultToCopy() === '') {
      // While the banner shows there is nothing to copy: the clipboard keeps what it has.
      event.preventDefault();
    }
  }

  // Copy with nothing selected copies the result.
  function onCopy(event) {
    if (session === null || !nothingSelected()) return;
    const result = session.resultToCopy();
    if (result === '') return;
    event.clipboardData.setData('text/plain', result);
    event.preventDefault();
  }

  function start(module) {
    session = new PelmorSession(module);
    // As long a line as the windows' text box holds; a longer paste is cut there.
    text1.maxLength = session.longestExpression;
    session.history = loadHistory();
    const fromLink = fragmentText();
    if (fromLink !== '') text1.value = fromLink;
    show();
    performance.mark('pelmor-first-result');  // the start-up time, for the benchmarks
    text1.addEventListener('input', show);
    text1.addEventListener('keydown', onKeyDown);
    text1.addEventListener('copy', onCopy);
    window.addEventListener('hashchange', () => setLine(fragmentText()));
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
