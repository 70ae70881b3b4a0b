# speech_log.py - what was really heard: speech-dispatcher's log, read into
# utterances with how far each one played.
#
# Orca sends each utterance as SSML with a mark before every word
# (<mark name="from:to"/>, offsets into the utterance). speech-dispatcher
# logs the message when it is queued, when it goes to the synthesiser, each
# mark as the audio reaches it (the audio plays into a PulseAudio sink in
# real time), and the end. So a word was heard when a later mark, or the
# end, was reached; an utterance cut by the next key press stops short.
import html
import re
from datetime import datetime

_STAMP = re.compile(r"^\[(\w{3} \w{3} +\d+ \d\d:\d\d:\d\d \d{4}) : (\d+)\] speechd: +(.*)$")
_QUEUED = re.compile(r"^Queueing message \|(.*)\| with priority")
_SENT = re.compile(r"^Command sent to output module: \|(<speak>.*</speak>)\|")
_MARK = re.compile(r"^speak_queue reporting index mark \|(.*)\|\.$")
_END = "speak_queue playback thread reporting end."
_CANCEL = re.compile(r"^\d+:DATA:\|CANCEL ")
_TAG = re.compile(r"<[^>]*>")
_WORD_MARK = re.compile(r'<mark name="(\d+):(\d+)"/>')


def _stamp(match):
    when = datetime.strptime(match.group(1), "%a %b %d %H:%M:%S %Y").timestamp()
    return when + int(match.group(2)) / 1e6


def plain(ssml):
    """The words of an SSML message, as Orca wrote them."""
    return html.unescape(_TAG.sub("", ssml))


class Utterance:
    def __init__(self, ssml, queued):
        self.ssml = ssml
        self.text = plain(ssml)
        self.queued = queued       # when Orca handed it over
        self.started = None        # when it went to the synthesiser
        self.marks = {}            # offset of a word -> when its audio began
        self.ended = None          # when the whole of it had played

    def heard_until(self):
        """How many characters of the text were surely heard."""
        if self.ended is not None:
            return len(self.text)
        reached = [start for start in self.marks]
        if not reached:
            return 0
        # The last word reached may have been cut in the middle.
        return max(reached)

    def heard_in_full(self, start, end):
        """Whether text[start:end] played to its end."""
        if self.ended is not None:
            return True
        return any(offset >= end for offset in self.marks)

    def sound_of(self, offset):
        """When the word holding `offset` began to play, or None if it
        never did."""
        words = [start for start in _word_offsets(self.ssml) if start <= offset]
        return self.marks.get(max(words)) if words else None

    def __repr__(self):
        state = "full" if self.ended is not None else "cut at %d" % self.heard_until()
        return "%r (%s)" % (self.text, state)


def _word_offsets(ssml):
    return {int(m.group(1)) for m in _WORD_MARK.finditer(ssml)}


def read(path):
    """The utterances in a speech-dispatcher log (log level 5), in order."""
    queued = []   # waiting to be played, in order
    last = 0.0
    playing = None
    done = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = _STAMP.match(line.rstrip("\n"))
            if not match:
                continue
            when, what = _stamp(match), match.group(3)
            # The log writes the second before the microseconds, so a line
            # written as a second turns shows the old second: it is the next.
            if when < last - 0.5:
                when += 1
            last = when
            m = _QUEUED.match(what)
            if m and m.group(1).startswith("<speak>"):
                utterance = Utterance(m.group(1), when)
                queued.append(utterance)
                done.append(utterance)
                continue
            if _CANCEL.match(what):
                # A key press: what plays stops, what waits is dropped.
                queued.clear()
                playing = None
                continue
            m = _SENT.match(what)
            if m:
                # Messages play in the order queued. Their words may differ
                # (symbols are spelt out: "6*7" goes as "6 star 7"), their
                # marks do not.
                marks = _word_offsets(m.group(1))
                playing = None
                while queued:
                    candidate = queued.pop(0)
                    if _word_offsets(candidate.ssml) == marks:
                        playing = candidate
                        playing.started = when
                        break
                continue
            if playing is None:
                continue
            m = _MARK.match(what)
            if m:
                name = m.group(1)
                if name.startswith("__spd_"):
                    if name != "__spd_begin":
                        playing.ended = when
                else:
                    start = name.split(":")[0]
                    # A late mark of a message cut before is not this one's.
                    if start.isdigit() and int(start) in _word_offsets(playing.ssml):
                        playing.marks.setdefault(int(start), when)
                continue
            if what == _END:
                if playing.ended is None:
                    playing.ended = when
                playing = None
    return done
