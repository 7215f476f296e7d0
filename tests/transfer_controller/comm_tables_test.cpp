// The state value the workers add up to, the error texts, and the one message-box routine.
#include <gtest/gtest.h>

#include "transfer/core/comm_state.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/texts.h"
#include "transfer_controller/controller_fixture.h"

namespace hxr::transfer::controller_test {
namespace {

// Covers how the workers' states fold into one value, how results map to error texts, and when a
// message box really appears. The first two are tables run through plain functions; the box tests
// script the answers and then check which boxes were shown, since a suppressed box still returns
// an answer.
struct StateRow {
    std::vector<int> states;
    int value;
};

TEST(CommStateValueTest, FollowsTheRulesInOrder) {
    // Precedence runs connected, handle, stopping, whatever the order in the list. Listening
    // counts only when all workers listen: two listening give 65, but one beside a worker without
    // a handle gives 0.
    const StateRow rows[] = {
        {{}, 0},
        {{kStateNoHandle, kStateNoHandle}, 0},
        {{kStateConnected}, 257},
        {{kStateListening, kStateConnected, kStateStopping}, 257},
        {{kStateHandle, kStateStopping}, 1},
        {{kStateHandle, kStateListening}, 1},
        {{kStateStopping, kStateListening}, 2},
        {{kStateStopping, kStateNoHandle}, 2},
        {{kStateListening, kStateListening}, 65},
        {{kStateListening, kStateNoHandle}, 0},
    };
    for (const StateRow& row : rows) {
        EXPECT_EQ(CommStateValue(row.states), row.value) << ::testing::PrintToString(row.states);
    }
}

TEST(CommErrorTextTest, MapsEveryListedResultAndNothingElse) {
    const std::pair<int, int> rows[] = {
        {-318, 9301}, {-315, 9302}, {-314, 9303}, {-313, 9304}, {-312, 9305},
        {-311, 9306}, {-310, 9307}, {-309, 9308}, {-308, 9309}, {-319, 9310},
        {-317, 9311}, {-320, 9313}, {-306, 9313}, {0, 0},       {-316, 0},
        {-303, 0},    {-305, 0},    {-307, 0},    {-321, 0},    {5, 0},
    };
    // A result without a number must also give an empty text. -306 and -320 share text 9313, which
    // carries the code itself.
    for (const auto& [result, number] : rows) {
        EXPECT_EQ(CommErrorTextNumber(result), number) << result;
        EXPECT_EQ(CommErrorText(result).isEmpty(), number == 0) << result;
    }
    EXPECT_EQ(CommErrorText(-315), QStringLiteral("指定された端末が見つかりませんでした。"));
    EXPECT_EQ(CommErrorText(-306), QStringLiteral("エラーが発生しました。(-306)"));
    EXPECT_EQ(CommErrorText(-320), QStringLiteral("エラーが発生しました。(-320)"));
}

TEST(MessageBoxServiceTest, AsksTheFaceOutsideServiceModeOnly) {
    {
        // No face: nobody can be asked, the default answers.
        EXPECT_EQ(MessageBoxService(QStringLiteral("q"), kMbYesNo, kIdNo), kIdNo);
    }
    ScriptedBoxes boxes;
    boxes.Expect(QStringLiteral("q"));
    // The answer equals the default passed in, so only the list of shown boxes proves that the
    // question was asked.
    EXPECT_EQ(MessageBoxService(QStringLiteral("q"), kMbYesNo, kIdYes), kIdYes);
    {
        ScopedServiceMode service(true);
        EXPECT_EQ(MessageBoxService(QStringLiteral("silent"), kMbYesNo, kIdNo), kIdNo);
    }
    EXPECT_EQ(boxes.shown(), QStringList{QStringLiteral("q")});
}

class ShowCommErrorTest : public ControllerTest {};

TEST_F(ShowCommErrorTest, ShowsTheTextAndRemembersTheFirstCode) {
    ScriptedBoxes boxes;
    auto c = MakeController();
    boxes.Expect(Text(9305));
    c->ShowCommError(-312);
    c->ShowCommError(-307);  // no text: no box, but the first code stays
    EXPECT_EQ(c->FirstError(), -312);
    c->SetShowErrorBoxes(false);
    c->ShowCommError(-315);  // boxes off
    // Holds to the end of the test. Boxes are switched on again below, so service mode alone keeps
    // -314 silent and the count stays at 1.
    ScopedServiceMode service(true);
    c->SetShowErrorBoxes(true);
    c->ShowCommError(-314);  // service mode
    EXPECT_EQ(boxes.shown().size(), 1);
}

}  // namespace
}  // namespace hxr::transfer::controller_test
