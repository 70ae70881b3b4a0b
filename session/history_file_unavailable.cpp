// history_file_unavailable.cpp - the history file where there are no files:
// the web page, which keeps its history in the browser's storage instead.
// Leaving the file code out keeps the C++ library's file system and streams
// out of the WebAssembly module.
#include "history_file.h"

HistoryFile HistoryFile::ForUser(std::string) { return HistoryFile{}; }

std::vector<std::u16string> LoadHistory(HistoryFile&) { return {}; }

bool SaveToHistory(HistoryFile&, std::u16string_view, std::vector<std::u16string>&) { return false; }
