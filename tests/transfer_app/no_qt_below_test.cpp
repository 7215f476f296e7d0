// The library, its C interface, the agents and the service's program never link a Qt GUI
// library (the library and agents no Qt at all).
#include <cstdio>

#include "app_fixture.h"

namespace hxr::transfer::apptest {
namespace {

std::string Needed(const std::string& file) {
    std::string out;
    const std::string command = "readelf -d '" + file + "' 2>&1";
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST(NoQtBelowTest, ReadelfShowsWhatEachFileNeeds) {
    for (const char* file :
         {"libHxrLinkEngine.so", "libHxrLinkApi.so", "HxrLinkAgent", "HxrLinkListener"}) {
        const std::string needed = Needed(std::string(HXR_BIN_DIR) + "/" + file);
        EXPECT_NE(needed.find("(NEEDED)"), std::string::npos) << file << "\n" << needed;
        EXPECT_EQ(needed.find("Qt"), std::string::npos) << file << "\n" << needed;
    }
    const std::string app = Needed(HXR_BIN_DIR "/HxrTransfer");
    EXPECT_NE(app.find("libQt6Core"), std::string::npos) << app;
    EXPECT_EQ(app.find("libQt6Gui"), std::string::npos) << app;
    EXPECT_EQ(app.find("libQt6Widgets"), std::string::npos) << app;
}

}  // namespace
}  // namespace hxr::transfer::apptest
