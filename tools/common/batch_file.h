// Command lines of a batch file: one command a line, words separated by blanks, a word in
// double quotes may hold blanks ("\" is a path separator of terminal paths, never an escape).
// Empty lines and lines starting with "#" are skipped.
#pragma once

#include <string>
#include <vector>

namespace hxtools {

struct BatchLine {
    int number = 0;  // 1-based line number in the file
    std::vector<std::string> words;
};

struct BatchFile {
    std::vector<BatchLine> lines;
    std::string error;  // non-empty: the file could not be read or a line is malformed
};

// "-" reads standard input.
BatchFile ReadBatchFile(const std::string& path);
// Splits one line; false for an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words);

}  // namespace hxtools
