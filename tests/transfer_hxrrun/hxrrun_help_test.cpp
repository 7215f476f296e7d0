// hxrrun --help names every command.
#include "hxrrun_fixture.h"

namespace hxrruntest {
namespace {

// Runs hxrrun --help and looks for each command's usage text on standard output, matched with its
// line break and indent so that a mention elsewhere doesn't count.
class HxrrunHelpTest : public HxrrunTest {};

TEST_F(HxrrunHelpTest, ListsEveryCommand) {
    const tooltest::Finished f = Run({"--help"});
    EXPECT_EQ(f.status, 0);
    for (const char* usage : {"\n  settings show", "\n  listen [--seconds S]", "\n  auto 1|2\n",
                              "\n  schedule 1|2 --now TIME [--runs K] [--save]\n",
                              "\n  resolve NAME [--attempts N] [--wait MS]\n"}) {
        EXPECT_NE(f.out.find(usage), std::string::npos) << usage;
    }
}

}  // namespace
}  // namespace hxrruntest
