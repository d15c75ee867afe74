#include "game/runtime/Input/InputKeys.h"

#include "tests/game/runtime/RuntimeFixture.h"

#include <string>

using Core::InputKeys;
using Orvo::KeyCode;

namespace {

struct InputKeysTest : Core::Testing::RuntimeFixture {
    std::string trace;
};

TEST_F(InputKeysTest, HeldKeysRaiseEveryFrameAndPressesOnlyInTheirFrame) {
    InputKeys::EventInputKey().Subscribe(KeyCode::A, [this] { trace += "heldA "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyCode::A, [this] { trace += "downA "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyCode::B, [this] { trace += "downB "; });
    input.PushKey(KeyCode::A, true);
    Step();
    Step();
    input.PushKey(KeyCode::A, false);
    Step();
    EXPECT_EQ(trace, "heldA downA heldA ");
}

TEST_F(InputKeysTest, RemovingOneOfTwoHandlersKeepsTheKeyWatched) {
    Orvo::Delegate<void()> first([this] { trace += "first "; });
    Orvo::Delegate<void()> second([this] { trace += "second "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyCode::Escape, first);
    InputKeys::EventInputKeyDown().Subscribe(KeyCode::Escape, second);
    InputKeys::EventInputKeyDown().Unsubscribe(KeyCode::Escape, first);
    EXPECT_TRUE(InputKeys::KeysDown().contains(KeyCode::Escape));
    input.PushKey(KeyCode::Escape, true);
    Step();
    EXPECT_EQ(trace, "second ");
    InputKeys::EventInputKeyDown().Unsubscribe(KeyCode::Escape, second);
    EXPECT_FALSE(InputKeys::KeysDown().contains(KeyCode::Escape));
}

} // namespace
