/*
 * Feeds key changes into the fixture's input and steps frames, while subscribed handlers append
 * words to one trace string. A held key raises its handler in each stepped frame, a press only in
 * the first. Handlers are kept per key, and the key stays in the watched set until its last
 * handler leaves.
 */
#include "game/runtime/Input/InputKeys.h"

#include "tests/game/runtime/RuntimeFixture.h"

#include <string>

using Core::InputKeys;
using Orvo::KeyId;

namespace {

struct InputKeysTest : Core::Testing::RuntimeFixture {
    std::string trace;
};

TEST_F(InputKeysTest, HeldKeysRaiseEveryFrameAndPressesOnlyInTheirFrame) {
    InputKeys::EventInputKey().Subscribe(KeyId::A, [this] { trace += "heldA "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyId::A, [this] { trace += "downA "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyId::B, [this] { trace += "downB "; });
    input.PushKey(KeyId::A, true);
    Step();
    Step();
    input.PushKey(KeyId::A, false);
    Step();
    // The release is pushed before the third step, so that frame adds nothing. B is subscribed but
    // not pushed, so a raise for the wrong key would show as downB.
    EXPECT_EQ(trace, "heldA downA heldA ");
}

TEST_F(InputKeysTest, RemovingOneOfTwoHandlersKeepsTheKeyWatched) {
    Orvo::Delegate<void()> first([this] { trace += "first "; });
    Orvo::Delegate<void()> second([this] { trace += "second "; });
    InputKeys::EventInputKeyDown().Subscribe(KeyId::Escape, first);
    InputKeys::EventInputKeyDown().Subscribe(KeyId::Escape, second);
    InputKeys::EventInputKeyDown().Unsubscribe(KeyId::Escape, first);
    EXPECT_TRUE(InputKeys::KeysDown().contains(KeyId::Escape));
    input.PushKey(KeyId::Escape, true);
    Step();
    EXPECT_EQ(trace, "second ");
    InputKeys::EventInputKeyDown().Unsubscribe(KeyId::Escape, second);
    EXPECT_FALSE(InputKeys::KeysDown().contains(KeyId::Escape));
}

} // namespace
