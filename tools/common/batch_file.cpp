#include "tools/common/batch_file.h"

#include <fstream>
#include <iostream>

namespace hxtools {

bool SplitWords(const std::string& line, std::vector<std::string>* words) {
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string::npos) return false;
                word.append(line, i + 1, close - i - 1);
                i = close + 1;
            } else {
                word.push_back(line[i++]);
            }
        }
        words->push_back(std::move(word));
    }
    return true;
}

BatchFile ReadBatchFile(const std::string& path) {
    BatchFile out;
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            out.error = "cannot read batch file \"" + path + "\"";
            return out;
        }
    }
    std::istream& in = path == "-" ? std::cin : file;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        BatchLine line;
        line.number = number;
        if (!SplitWords(text, &line.words)) {
            out.error = path + ":" + std::to_string(number) + ": unterminated quote";
            return out;
        }
        if (line.words.empty() || line.words.front().starts_with("#")) continue;
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace hxtools
