// The request parser alone: which bytes make which requests, however they arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/remote/remote_request_parser.h"

namespace {

using hxr::transfer::remote::Request;
using hxr::transfer::remote::RequestParser;
using hxr::transfer::remote::RequestText;

constexpr Request H = Request::kHello;
constexpr Request E = Request::kExecute;
constexpr Request A = Request::kAreYouOk;

struct Case {
    const char* name;
    std::vector<std::string> segments;
    std::vector<Request> want;
};

std::string Long(std::string piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const std::vector<Case> kCases = {
    {"each request", {"Hello This is Client\tPlease Execute\tAre you OK\t"}, {H, E, A}},
    {"split after This", {"Hello This", " is Client\t"}, {H}},
    {"byte by byte", {"A", "r", "e", " ", "y", "o", "u", " ", "O", "K", "\t"}, {A}},
    {"CR LF before the tab", {"Are you OK\r\n\t"}, {A}},
    {"CR LF NUL anywhere", {std::string("\r\nPle\0ase\r Exe\ncute\t\r\n", 22)}, {E}},
    {"wrong case", {"hello this is client\tPLEASE EXECUTE\tare you ok\t"}, {}},
    {"no tab", {"Are you OK\r\nAre you OK\n"}, {}},
    {"blank instead of tab", {"Please Execute "}, {}},
    {"answers sent back", {"Hello This is Host OK\tI am Busy Now\tOK\tComplete OK\t"}, {}},
    {"doubled first letter", {"HHello This is Client\t"}, {H}},
    {"doubled across segments", {"PP", "lease Execute\t"}, {E}},
    {"broken match starts the next", {"Hello ThAre you OK\t"}, {A}},
    {"near misses then a request", {Long("Please Execut!", 50) + "Please Execute\t"}, {E}},
    {"long garbage", {Long("xyz\x01\xff", 2000)}, {}},
    {"same request twice", {"Are you OK\tAre you OK\t"}, {A, A}},
};

TEST(RequestParser, TableOfStreams) {
    for (const Case& c : kCases) {
        RequestParser parser;
        std::vector<Request> got;
        for (const std::string& segment : c.segments) {
            for (const Request r : parser.Feed(segment)) got.push_back(r);
            EXPECT_LT(parser.Partial().size(), RequestText(H).size()) << c.name;
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(RequestParser, PartialIsDroppedWhenNoRequestCanMatch) {
    RequestParser parser;
    EXPECT_TRUE(parser.Feed("Hello Th").empty());
    EXPECT_EQ(parser.Partial(), "Hello Th");
    EXPECT_TRUE(parser.Feed("x").empty());
    EXPECT_EQ(parser.Partial(), "");
    EXPECT_TRUE(parser.Feed("Are").empty());
    EXPECT_EQ(parser.Partial(), "Are");
}

TEST(RequestParser, TextsAreExact) {
    EXPECT_EQ(RequestText(H), "Hello This is Client\t");
    EXPECT_EQ(RequestText(E), "Please Execute\t");
    EXPECT_EQ(RequestText(A), "Are you OK\t");
}

}  // namespace
