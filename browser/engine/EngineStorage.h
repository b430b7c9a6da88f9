// Whether what pages store can be kept on disk this run. The installation's
// data folder ("webdata") that is a file, a folder the user cannot enter or
// write, or holds a cookie store the user cannot write, keeps nothing: pages
// then run with their cookies and stored data in memory, for this run only.
// A cache folder the user cannot use (platform/userfolders.h) leaves pages
// without the engine's cache. The engine's sandbox would not start with such
// a folder to take in, and a cookie store that cannot be written would lose
// every cookie at the end of the run without a word; the user is told once
// per run instead.
#pragma once

#include <string>
#include <vector>

// Why the data folder cannot keep pages' cookies and stored data, empty when
// it can. The first question makes the folder (for the user alone) and finds
// the answer, which stands for the run.
const std::string& EngineDataProblem();

// What the user is told, one line for each problem (empty when there is
// none): the log gets each line, and one message holds them all.
std::vector<std::string> EngineStorageNotes();
