/*
 * Runs a read loop: a line comes edited from a terminal or plain from standard input, is split
 * into words, and is handled here or passed through ParseCommand to the runner. The loop ends at
 * quit, at the end of input, on a signal that stops the shell or when the link is lost. Line
 * editing and completion work through callbacks, so the typed line, the matches and the runner are
 * shared as globals, which allows one shell at a time.
 */
#include "tools/hxrlink/shell.h"

#include <editline/readline.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "tools/common/batch_file.h"
#include "tools/common/client_commands.h"
#include "tools/common/remote_path.h"

namespace fs = std::filesystem;

namespace hxlink {

namespace {

constexpr char kShellHelp[] =
    R"HELP(Commands (terminal paths are taken below the working folder unless they start
with \ or a drive such as A:):
  ls [PATH]             list a folder (default: the working folder) or a file
  cd PATH               change the working folder on the terminal
  pwd                   show the working folder on the terminal
  lcd DIR               change the local folder
  lls [DIR]             list a local folder
  put LOCAL... REMOTE   send files (-r on the command line sends folders)
  get REMOTE... [LOCAL] fetch files; wildcards * and ? match terminal names
  mv OLD NEW            rename or move on the terminal
  rm PATH               remove a file or an empty folder on the terminal
  help                  this text
  quit, exit            end the session (so does end of input)
)HELP";

// The runner the completion callback lists with (libedit's callbacks take no context).
CommandRunner* g_runner = nullptr;
// Filled and sorted by Complete, then handed out one by one by NextMatch.
std::vector<std::string> g_matches;

// rl_completion_matches calls this with state 0 for the first match and nonzero for the following
// ones, until it gets null. The library frees the strings it receives, hence the strdup.
char* NextMatch(const char* /*text*/, int state) {
    static size_t next = 0;
    if (state == 0) next = 0;
    if (next >= g_matches.size()) return nullptr;
    return ::strdup(g_matches[next++].c_str());
}

// Terminal names that complete `text`, found in the listing of its folder.
char** Complete(const char* text, int start, int /*end*/) {
    g_matches.clear();
    // The first word is a command: nothing to list on the terminal for it.
    if (start == 0 || g_runner == nullptr) return nullptr;
    const std::string typed(text);
    // Only the folder part is listed and only the name part is compared. The folder is put back in
    // front of each match below, because a match replaces the whole typed word.
    const std::string folder = hxtools::RemoteFolder(typed);
    const std::string prefix = hxtools::RemoteName(typed);
    std::vector<HXCOMM_FileInfo> entries;
    if (!g_runner->ListFolder(g_runner->Remote(folder.empty() ? "." : folder), &entries)) {
        return nullptr;
    }
    for (const HXCOMM_FileInfo& e : entries) {
        const std::string name =
            hxtools::RemoteName(std::string(e.filename, strnlen(e.filename, sizeof e.filename)));
        if (name.size() < prefix.size() || !hxtools::NameMatches(prefix + "*", name)) continue;
        // An entry with attribute 1 gets a trailing backslash, so that the next completion lists
        // inside it.
        g_matches.push_back(folder + name + (e.attribute == 1 ? "\\" : ""));
    }
    std::sort(g_matches.begin(), g_matches.end());
    // Nonzero keeps the library from falling back to local file names when nothing on the terminal
    // matches.
    rl_attempted_completion_over = 1;
    return g_matches.empty() ? nullptr : rl_completion_matches(text, &NextMatch);
}

// The line libedit's callback interface hands over.
bool g_line_done = false;
std::optional<std::string> g_line;

// Called from within rl_callback_read_char when a line is complete. The line belongs to this
// handler, so it is copied and freed here. g_line_done ends the loop in ReadEditedLine, and g_line
// then tells a typed line, even an empty one, from the end of input.
void LineDone(char* line) {
    g_line_done = true;
    if (line == nullptr) {
        g_line.reset();  // end of input
        return;
    }
    g_line = std::string(line);
    std::free(line);
}

// One edited line. The signals are taken by the watcher thread, so the input is read a key at a
// time while the watch is looked at: Ctrl-C drops the line and shows a fresh prompt; SIGTERM
// ends the input.
std::optional<std::string> ReadEditedLine(const std::string& prompt,
                                          hxtools::SignalWatch& signals) {
    g_line_done = false;
    g_line.reset();
    ::rl_callback_handler_install(prompt.c_str(), &LineDone);
    while (!g_line_done) {
        if (signals.Fired()) {
            ::rl_callback_handler_remove();
            // False means that the signal was not just an interrupt to be cleared, so the input
            // ends. Otherwise the handler, already removed, is installed again, which discards the
            // typed text and draws the prompt anew.
            if (!signals.ClearInterrupt()) return std::nullopt;
            std::printf("\n");
            std::fflush(stdout);
            ::rl_callback_handler_install(prompt.c_str(), &LineDone);
            continue;
        }
        // The wait is limited to 100 ms so that a signal is noticed soon even when no key is
        // pressed. After a timeout or an interrupted poll the loop simply goes round again.
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, 100) == 1) ::rl_callback_read_char();
    }
    ::rl_callback_handler_remove();
    // Empty lines stay out of the history, and at the end of input there is no line to add.
    if (g_line && !g_line->empty()) ::add_history(g_line->c_str());
    return g_line;
}

// One line of input, without its end; nothing at the end of input.
std::optional<std::string> ReadLine(bool editing, const std::string& prompt,
                                    hxtools::SignalWatch& signals) {
    if (editing) return ReadEditedLine(prompt, signals);
    std::string text;
    // A last line without a newline is still returned; the call after it reports the end of input.
    if (!std::getline(std::cin, text)) return std::nullopt;
    return text;
}

// The names are collected before anything is printed. That allows sorting, and an error halfway
// through the folder gives just the error line instead of a partial list.
void ListLocal(const std::string& dir) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        names.push_back(it->path().filename().string() + (it->is_directory() ? "/" : ""));
    }
    if (ec) {
        std::fprintf(stderr, "hxrlink: lls %s: %s\n", dir.c_str(), ec.message().c_str());
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) std::printf("%s\n", n.c_str());
    std::fflush(stdout);
}

}  // namespace

HXCOMM_RESULT RunShell(CommandRunner& runner, ApiSession& session,
                       const hxtools::ToolOptions& options, const std::string& port_label,
                       hxtools::SignalWatch& signals) {
    const bool editing = ::isatty(STDIN_FILENO) == 1;
    if (editing) {
        g_runner = &runner;
        rl_readline_name = "hxrlink";
        // The library's default set also breaks words at backslashes. With this one a path such as
        // \DATA\A reaches Complete as a single word.
        rl_basic_word_break_characters = const_cast<char*>(" \t\n\"");
        rl_completer_word_break_characters = const_cast<char*>(" \t\n\"");
        rl_attempted_completion_function = &Complete;
        if (!options.quiet) {
            std::printf("Connected to terminal \"%s\" on %s. Type help for the commands.\n",
                        session.terminal_name().c_str(), port_label.c_str());
            std::fflush(stdout);
        }
    }
    runner.set_cwd("\\");
    // Stays HXCOMM_OK unless a command fails and leaves the session disconnected.
    HXCOMM_RESULT link = HXCOMM_OK;
    // Checked before each prompt, so a lost link ends the shell without asking for another line.
    while (session.connected()) {
        const std::optional<std::string> line =
            ReadLine(editing, editing ? "hxrlink " + runner.cwd() + "> " : "", signals);
        if (!line) break;
        std::vector<std::string> words;
        if (!hxtools::SplitWords(*line, &words)) {
            std::fprintf(stderr, "hxrlink: unterminated quote\n");
            continue;
        }
        if (words.empty() || words[0].starts_with("#")) continue;
        const std::string& verb = words[0];
        if (verb == "quit" || verb == "exit" || verb == "bye") break;
        if (verb == "help" || verb == "?") {
            std::fputs(kShellHelp, stdout);
            std::fflush(stdout);
        } else if (verb == "pwd") {
            std::printf("%s\n", runner.cwd().c_str());
            std::fflush(stdout);
        } else if (verb == "cd") {
            // Without an argument cd goes to the root. The separator added at the end marks the
            // argument as a folder. The working folder changes only after IsFolder has accepted
            // the path, so a failed cd leaves it as it was.
            const std::string to = runner.Remote(words.size() > 1 ? words[1] + "\\" : "\\");
            if (runner.IsFolder(to)) {
                runner.set_cwd(hxtools::RemoteJoin(hxtools::WithoutTrailingSeparator(to), ""));
            } else {
                std::fprintf(stderr, "hxrlink: cd %s: not a folder on the terminal\n",
                             words.size() > 1 ? words[1].c_str() : "\\");
            }
        } else if (verb == "lcd") {
            // Without an argument the target is HOME. chdir moves the whole process, so a later
            // lls without an argument lists the new folder.
            const char* to = words.size() > 1 ? words[1].c_str() : std::getenv("HOME");
            if (to == nullptr || ::chdir(to) != 0) {
                std::fprintf(stderr, "hxrlink: lcd %s: %s\n", to ? to : "", std::strerror(errno));
            }
        } else if (verb == "lls") {
            ListLocal(words.size() > 1 ? words[1] : std::string());
        } else {
            // A bare "ls" becomes "ls .", so the parser is given the working folder as the path.
            if (verb == "ls" && words.size() == 1) words.push_back(".");
            hxtools::Command c;
            const std::string error =
                hxtools::ParseCommand(words, hxtools::kCmdAll | hxtools::kCmdMany, &c);
            if (!error.empty()) {
                std::fprintf(stderr, "hxrlink: %s (type help for the commands)\n", error.c_str());
                continue;
            }
            const HXCOMM_RESULT r = runner.Run(c);
            // A failed rm with the link still up leaves link at HXCOMM_OK; a get that fails
            // because the link went down sets it, and the loop condition then ends the shell.
            if (r != HXCOMM_OK && !session.connected() && link == HXCOMM_OK) link = r;
        }
        // Ctrl-C cancelled the command; the shell goes on while the link is up.
        if (signals.Fired() && (!editing || !signals.ClearInterrupt())) break;
    }
    // The runner belongs to the caller, so no later completion may reach it through this pointer.
    g_runner = nullptr;
    if (editing) std::printf("\n");
    return link;
}

}  // namespace hxlink
