// Helpers of the message tests: byte vectors written from the field tables, and a debug log
// in a fresh temporary folder that can be read back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "linkengine/session/comm_term.h"

namespace msgtest {

using Bytes = std::vector<uint8_t>;

// Appends little-endian integers and wire texts to a hand-built vector.
class Wire {
  public:
    Wire& U8(uint8_t v) { return Put(v, 1); }
    Wire& U16(uint16_t v) { return Put(v, 2); }
    Wire& U32(uint32_t v) { return Put(v, 4); }
    Wire& I32(int32_t v) { return Put(static_cast<uint32_t>(v), 4); }
    Wire& U64(uint64_t v) { return Put(v, 8); }
    // i32 length, the characters, a NUL.
    Wire& Text(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return U8(0);
    }
    Wire& Raw(const Bytes& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    Bytes Done() const { return bytes_; }

  private:
    Wire& Put(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

// A session whose debug log goes to a file of its own temporary folder.
class LoggedTerm {
  public:
    LoggedTerm() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hxr-msg-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        path_ = dir_ + "/session.log";
        term_.Log().Open(path_.c_str());
    }
    ~LoggedTerm() {
        term_.Log().Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    CommTerm& Term() { return term_; }
    DebugLog& Log() { return term_.Log(); }

    // The log's text with byte-order marks and the zero bytes of a UTF-16 form removed, so
    // the comparison does not depend on the file's encoding.
    std::string Text() const {
        std::ifstream in(path_, std::ios::binary);
        std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string out;
        for (unsigned char c : raw)
            if (c != 0 && c != 0xFF && c != 0xFE && c != 0xEF && c != 0xBB && c != 0xBF)
                out.push_back(static_cast<char>(c));
        return out;
    }

  private:
    std::string dir_;
    std::string path_;
    CommTerm term_;
};

}  // namespace msgtest
