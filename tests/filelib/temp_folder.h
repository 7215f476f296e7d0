// A fresh folder per test, with helpers to lay out files in it; removed with everything below it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/filelib_XXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // buffer, and root_ is taken from it afterwards.
        if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = tmpl;
    }
    ~TempFolder() {
        // The error_code overloads report failures without throwing, which a destructor must not
        // do.
        std::error_code ec;
        // Read-only files must not keep the folder from going.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    // The destructor removes the folder, so a copy would delete it while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string operator/(const std::string& rel) const { return root_ + "/" + rel; }

    void Write(const std::string& rel, const std::string& content) const {
        std::filesystem::path p = root_ + "/" + rel;
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of the statement, so the contents are in the
        // file before the next call.
        std::ofstream(p, std::ios::binary) << content;
    }
    void MakeDir(const std::string& rel) const {
        std::filesystem::create_directories(root_ + "/" + rel);
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(root_ + "/" + rel, std::ios::binary);
        std::stringstream s;
        // A missing file reads as "" just like an empty one; use Exists to tell them apart.
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& rel) const {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as existing.
        return std::filesystem::exists(std::filesystem::symlink_status(root_ + "/" + rel, ec));
    }
    // Names in a folder, for spotting left-over temporary files.
    size_t CountEntries(const std::string& rel) const {
        // Counts one level, folders included, with "." and ".." left out.
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(root_ + "/" + rel)) ++n;
        return n;
    }

  private:
    std::string root_;
};
