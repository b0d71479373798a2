/*
 * Checks a static key-value front over engine::StoredSettings. A setter writes under "sync_" plus
 * the key, arrays as Base64 text of a type byte and its payload, and then calls the listener
 * registered for that key. The tests write through one side and read through the other, so they
 * fix the stored form as well as the round trip. The store and the listeners are shared static
 * state, so a test counts on finding neither keys nor listeners left by another.
 */
#include "simulation/SyncManager.h"

#include "engine/core/Base64.h"
#include "engine/core/Errors.h"
#include "engine/core/StoredSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using sim::SyncManager;

TEST(SyncManagerTest, IntArrayIsStoredAsTypeByteThenLittleEndianValues)
{
    SyncManager::SetIntArray("levelsBeaten", {1, 258});
    // One type byte leads the whole array, then four bytes per element: 1 + 4 * 2 = 9. 258 is
    // 0x0102, stored as 02 01 00 00, so a swapped byte order would show.
    const std::vector<std::uint8_t> expected{0x01, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(engine::StoredSettings::Instance().GetString("sync_levelsBeaten"), engine::Base64Encode(expected));
    EXPECT_EQ(SyncManager::GetIntArray("levelsBeaten"), (std::vector<int>{1, 258}));
}

TEST(SyncManagerTest, EveryKindUsesThePrefixedKeyAndRoundTrips)
{
    SyncManager::SetInt("i", -7);
    SyncManager::SetFloat("f", 0.1f);
    SyncManager::SetString("s", "text");
    SyncManager::SetBool("b", true);
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied.
    SyncManager::SetIntArray("ia", {0, -1, 2147483647, -2147483647 - 1});
    // The explicit length 10 (3 + 1 + 6) keeps the embedded zero; without it the string would end
    // at "nul". It shows that strings are stored by length and not by terminator.
    SyncManager::SetStringArray("sa", {"", "a", "mit Ümlaut", std::string("nul\0inside", 10)});

    const auto& store = engine::StoredSettings::Instance();
    for (const char* key : {"i", "f", "s", "b", "ia", "sa"}) {
        EXPECT_TRUE(store.HasKey(std::string("sync_") + key)) << key;
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // A bool is kept as the int 1 or 0, so it can be read back through the store's GetInt.
    EXPECT_EQ(store.GetInt("sync_b"), 1);
    EXPECT_EQ(SyncManager::GetInt("i"), -7);
    EXPECT_EQ(SyncManager::GetFloat("f"), 0.1f);
    EXPECT_EQ(SyncManager::GetString("s"), "text");
    // The default is the opposite of the stored value, so a read that missed the key would fail
    // here.
    EXPECT_TRUE(SyncManager::GetBool("b", false));
    EXPECT_EQ(SyncManager::GetIntArray("ia"), (std::vector<int>{0, -1, 2147483647, -2147483647 - 1}));
    EXPECT_EQ(SyncManager::GetStringArray("sa"),
              (std::vector<std::string>{"", "a", "mit Ümlaut", std::string("nul\0inside", 10)}));

    SyncManager::SetBool("b", false);
    EXPECT_EQ(store.GetInt("sync_b"), 0);
    EXPECT_FALSE(SyncManager::GetBool("b", true));
}

TEST(SyncManagerTest, MissingKeysGiveDefaultsAndEmptyArraysWithoutErrors)
{
    rs::test::LogCapture log;
    EXPECT_EQ(SyncManager::GetInt("none", 5), 5);
    EXPECT_EQ(SyncManager::GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(SyncManager::GetString("none", "d"), "d");
    EXPECT_TRUE(SyncManager::GetBool("none", true));
    EXPECT_TRUE(SyncManager::GetIntArray("none").empty());
    EXPECT_TRUE(SyncManager::GetStringArray("none").empty());
    // An empty array still leaves a key and, by the format above, a lone type byte. That sets it
    // apart from an empty text, which is reported as corrupt further down.
    SyncManager::SetIntArray("empty", {});
    EXPECT_TRUE(SyncManager::GetIntArray("empty").empty());
    EXPECT_TRUE(SyncManager::HasKey("empty"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// storedText goes into the store as it stands, asStringArray picks the getter that reads it, and
// expectedError must equal the whole logged line.
struct BadArrayCase {
    const char* name;
    std::string storedText;
    bool asStringArray;
    std::string expectedError;
};

// Takes raw bytes so that a case can hold blocks the setters would not produce.
std::string Block(std::vector<std::uint8_t> bytes)
{
    return engine::Base64Encode(bytes);
}

TEST(SyncManagerTest, RejectedArraysAreReportedAndReadAsEmpty)
{
    // The first block has 7 bytes, where whole ints need 5 or 9. In a string block a four-byte
    // length follows type byte 2: one case claims 9 characters with 2 left, another ends inside
    // the length. The length of four 0xFF bytes is -1 when read as signed, so a bounds check must
    // not let it pass as small.
    const std::vector<BadArrayCase> cases{
        {"int length not 1+4n", Block({1, 1, 0, 0, 0, 2, 1}), false, "Corrupt preference file for sync_k"},
        {"int empty block", "", false, "Corrupt preference file for sync_k"},
        {"int wrong type byte", Block({2, 1, 0, 0, 0}), false, "sync_k is not a Int32 array"},
        {"int not Base64", "%%not base64%%", false, "Corrupt preference file for sync_k"},
        {"string wrong type byte", Block({1, 1, 0, 0, 0}), true, "sync_k is not a String array"},
        {"string length past end", Block({2, 9, 0, 0, 0, 'a', 'b'}), true, "Corrupt preference file for sync_k"},
        {"string huge length", Block({2, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), true, "Corrupt preference file for sync_k"},
        {"string cut length", Block({2, 1, 0}), true, "Corrupt preference file for sync_k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::StoredSettings::Instance().SetString("sync_k", c.storedText);
        // Created afresh for each case, after the write, so the counts below belong to this one
        // read.
        rs::test::LogCapture log;
        if (c.asStringArray) {
            EXPECT_TRUE(SyncManager::GetStringArray("k").empty());
        } else {
            EXPECT_TRUE(SyncManager::GetIntArray("k").empty());
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.expectedError);
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
}

TEST(SyncManagerTest, AnArrayKeyHoldingAnotherKindIsReportedAsCorrupt)
{
    // An int sits where the array getter expects text. The getter must report this and not treat
    // the key as missing, which would be silent.
    engine::StoredSettings::Instance().SetInt("sync_levelsBeaten", 3);
    rs::test::LogCapture log;
    EXPECT_TRUE(SyncManager::GetIntArray("levelsBeaten").empty());
    EXPECT_TRUE(log.Contains("Corrupt preference file for sync_levelsBeaten"));
}

TEST(SyncManagerTest, SettersCallTheKeysListenerWithTheBoxedValue)
{
    std::vector<SyncManager::Value> seen;
    SyncManager::AddActionOnValueUpdate("levelsBeaten", [&](const SyncManager::Value& v) { seen.push_back(v); });
    SyncManager::SetIntArray("levelsBeaten", {4});
    // Listeners are bound to the key and not to a kind of value, so the same one hears an int
    // array and then a bool. The variant's active member tells them apart, and std::get throws on
    // the wrong one.
    SyncManager::SetBool("levelsBeaten", true);
    SyncManager::SetInt("other", 1); // another key: not heard
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::get<std::vector<int>>(seen[0]), std::vector<int>{4});
    EXPECT_EQ(std::get<bool>(seen[1]), true);

    SyncManager::InvokeAction("levelsBeaten", std::string("direct"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::get<std::string>(seen[2]), "direct");

    // The listener holds a reference to the local vector, so it has to go before the test returns.
    SyncManager::RemoveActionOnValueUpdate("levelsBeaten");
    SyncManager::SetInt("levelsBeaten", 2);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SyncManagerTest, ASecondListenerForAKeyFails)
{
    SyncManager::AddActionOnValueUpdate("k", [](const SyncManager::Value&) {});
    // A second listener is refused; it neither replaces the first nor joins it. Removing the first
    // frees the key again.
    EXPECT_THROW(SyncManager::AddActionOnValueUpdate("k", [](const SyncManager::Value&) {}), engine::DuplicateKeyError);
    SyncManager::RemoveActionOnValueUpdate("k");
    EXPECT_NO_THROW(SyncManager::AddActionOnValueUpdate("k", [](const SyncManager::Value&) {}));
}

TEST(SyncManagerTest, AListenerMayRemoveItselfWhileCalled)
{
    int calls = 0;
    // The action drops its own registration while it runs, so the setter must keep the callable
    // alive until it returns. The second SetInt then finds no listener.
    SyncManager::AddActionOnValueUpdate("k", [&](const SyncManager::Value&) {
        ++calls;
        SyncManager::RemoveActionOnValueUpdate("k");
    });
    SyncManager::SetInt("k", 1);
    SyncManager::SetInt("k", 2);
    EXPECT_EQ(calls, 1);
}

TEST(SyncManagerTest, DataChangedRaisesOnDataChanged)
{
    int raised = 0;
    auto sub = engine::Subscribe(SyncManager::OnDataChanged(), [&] { ++raised; });
    SyncManager::DataChanged();
    EXPECT_EQ(raised, 1);
}

TEST(SyncManagerTest, DeleteWorksOnThePrefixedKeyAndDeleteAllRemovesEverything)
{
    auto& store = engine::StoredSettings::Instance();
    store.SetInt("k", 9); // an unprefixed setting of someone else
    SyncManager::SetInt("k", 1);
    SyncManager::Delete("k");
    EXPECT_FALSE(SyncManager::HasKey("k"));
    EXPECT_TRUE(store.HasKey("k"));

    SyncManager::SetInt("k", 1);
    // Unlike Delete, this empties the whole store, including keys without the prefix.
    SyncManager::DeleteAll();
    EXPECT_FALSE(SyncManager::HasKey("k"));
    EXPECT_FALSE(store.HasKey("k"));
}

TEST(SyncManagerTest, SaveWritesTheStoreAndArraysSurviveReopening)
{
    rs::test::TempDir dir;
    const auto file = std::filesystem::path(dir.Path()) / "settings.json";
    engine::StoredSettings::Open(file);
    SyncManager::SetIntArray("levelsBeaten", {0, 1, 5});
    SyncManager::SetStringArray("names", {"x", "yz"});
    SyncManager::Save();
    ASSERT_TRUE(std::filesystem::exists(file));

    // Opening the same path again plays the part of a restart: the arrays must come back from what
    // Save wrote to the file.
    engine::StoredSettings::Open(file);
    EXPECT_EQ(SyncManager::GetIntArray("levelsBeaten"), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(SyncManager::GetStringArray("names"), (std::vector<std::string>{"x", "yz"}));
}

TEST(SyncManagerTest, ListenersDoNotLeakIntoTheNextTest)
{
    // Runs in any order with the others: a listener left over would make this throw.
    EXPECT_NO_THROW(SyncManager::AddActionOnValueUpdate("levelsBeaten", [](const SyncManager::Value&) {}));
    // Another test ends with a listener still registered for "k", so this holds only if listeners
    // are cleared between tests.
    EXPECT_NO_THROW(SyncManager::AddActionOnValueUpdate("k", [](const SyncManager::Value&) {}));
}

} // namespace
