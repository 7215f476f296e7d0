// The service name rule and the unit file: escaping, the packaged template, systemd's verdict.
#include "service/setup/unit_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "service/setup/service_name.h"
#include "setup_fixture.h"

namespace {

using hxr::setup::ExecStartValue;
using hxr::setup::IsValidServiceName;
using hxr::setup::RenderUnit;
using hxr::setup::UnitTemplate;
namespace fs = setuptest::fs;

TEST(ServiceName, OnlyWhatStaysInTheUnitFolder) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"HXR-FTSS", true},
        {"a:b_c.d-e9", true},
        {std::string(240, 'x'), true},
        {std::string(241, 'x'), false},
        {"", false},
        {"../x", false},
        {"a/b", false},
        {".hidden", false},
        {"-flag", false},
        {"with blank", false},
        {"tab\tname", false},
        {"dollar$", false},
        {"percent%i", false},
        {"サービス", false},
        {std::string("nul\0x", 5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidServiceName(c.name), c.valid) << c.name;
}

TEST(UnitText, ExecStartIsQuotedAndEscaped) {
    struct Case {
        const char* path;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"/opt/hxr/bin/HxrTransferService", "\"/opt/hxr/bin/HxrTransferService\""},
        {"/opt/a b/x", "\"/opt/a b/x\""},
        {"/opt/100%/x", "\"/opt/100%%/x\""},
        {"/opt/$HOME/x", "\"/opt/$HOME/x\""},
        {"/opt/q\"uote\\/x", "\"/opt/q\\\"uote\\\\/x\""},
        {"/opt/new\nline/x", std::nullopt},
        {"/opt/tab\t/x", std::nullopt},
        {"/opt/del\x7f/x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ExecStartValue(c.path), c.value) << c.path;
}

TEST(UnitText, PackagedTemplateIsTheCompiledOne) {
    const std::string packaged =
        setuptest::ReadFile(fs::path(HXR_SOURCE_DIR) / "packaging/systemd/hxr-transfer.service.in");
    EXPECT_EQ(std::string(UnitTemplate()), packaged);
    const std::string unit =
        *RenderUnit({"HX-R Series Data Transfer Server Service",
                     "HX-R Series Data Transfer Service", "/usr/bin/HxrTransferService"});
    std::string expected = packaged;
    expected.replace(expected.find("@DESCRIPTION@"), 13, "HX-R Series Data Transfer Service");
    expected.replace(expected.find("@DISPLAY_NAME@"), 14,
                     "HX-R Series Data Transfer Server Service");
    expected.replace(expected.find("@EXEC_START@"), 12, "\"/usr/bin/HxrTransferService\"");
    EXPECT_EQ(unit, expected);
    EXPECT_FALSE(RenderUnit({"x", "y", "/bad\npath"}));
}

// Runs systemd-analyze verify on a unit file; its output in *out.
int Verify(const fs::path& unit, std::string* out) {
    const std::string command = "systemd-analyze verify '" + unit.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof(buf), p)) *out += buf;
    const int st = p ? pclose(p) : -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(UnitText, SystemdAcceptsTheUnitAlsoInAnOddFolder) {
    if (system("command -v systemd-analyze >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "systemd-analyze is not installed (package systemd)";
    }
    setuptest::TargetFixture f;
    for (const fs::path& folder : {fs::path(HXR_BIN_DIR), f.Dir() / "a b%c$d"}) {
        fs::path program = folder / "HxrTransferService";
        if (folder != fs::path(HXR_BIN_DIR)) {
            fs::create_directories(folder);
            fs::copy_file(fs::path(HXR_BIN_DIR) / "HxrTransferService", program);
        }
        const fs::path unit = f.Dir() / "HXR-FTSS.service";
        setuptest::WriteFile(unit,
                             *RenderUnit({"HX-R Series Data Transfer Server Service",
                                          "HX-R Series Data Transfer Service", program.string()}),
                             fs::perms::owner_read | fs::perms::owner_write);
        std::string out;
        Verify(unit, &out);
        for (const std::string& line : setuptest::Lines(out)) {
            EXPECT_EQ(line.find("HXR-FTSS.service"), std::string::npos) << line;
        }
    }
}

}  // namespace
