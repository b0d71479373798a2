/*
 * Tests the tree of sound categories: how it is stored and rebuilt, how IDs stay unique among
 * siblings, and how a leaf chooses its next clip. Storage tests pass through AudioManagerData in
 * two stages, LoadJson to read and validate the flat node list and ReconstructTreeChildren to link
 * it into a tree. The other tests build nodes by hand and link them with Add. Bad data is expected
 * to end either in a DataError while reading or in a log line while linking.
 */
#include "framework/audio/AudioManagerCategory.h"
#include "framework/audio/AudioManagerData.h"
#include "support/TestEnvironment.h"

#include "framework/audio/AudioTestScene.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using fw::AudioManagerCategory;
using Ptr = fw::AudioManagerCategoryPtr;

// Keeps the order of the child list, which several tests check along with the IDs.
std::vector<std::string> Ids(const std::vector<AudioManagerCategory*>& nodes)
{
    std::vector<std::string> out;
    for (auto* n : nodes) {
        out.push_back(n->ID());
    }
    return out;
}

// Writes a subtree as one string of ID, unique ID and depth, with children in brackets, so two
// trees match only if structure and order do too. A leaf Hit with unique ID 10 at depth 2 reads
// "Hit#10@2".
std::string Shape(const AudioManagerCategory& node)
{
    std::string s = node.ID() + "#" + std::to_string(node.UniqueID()) + "@" + std::to_string(node.Depth());
    if (!node.IsLeaf()) {
        s += "(";
        for (auto* c : node.ChildList()) {
            s += Shape(*c) + ",";
        }
        s += ")";
    }
    return s;
}

TEST(AudioManagerCategoryTest, SavedTreeRebuildsWithTheSameShapeAndOrder)
{
    fw::AudioManagerData data;
    data.InitTree();
    auto hit = std::make_shared<AudioManagerCategory>("Hit", 10);
    auto step = std::make_shared<AudioManagerCategory>("Step", 11);
    auto deep = std::make_shared<AudioManagerCategory>("Deep", 12);
    // Step goes in before Hit, so the order under SFX is neither alphabetical nor by unique ID.
    // Deep then makes Step a branch and adds a third level.
    data.TreeData()->GetChild("SFX")->Add(step);
    data.TreeData()->GetChild("SFX")->Add(hit);
    step->Add(deep);
    // A removal leaves a free place that the next addition takes.
    auto temp = std::make_shared<AudioManagerCategory>("Temp", 13);
    data.TreeData()->Add(temp);
    // Music held the first place among the children, so Late takes that place instead of going
    // behind Temp.
    data.TreeData()->GetChild("Music")->RemoveFromTree();
    data.TreeData()->Add(std::make_shared<AudioManagerCategory>("Late", 14));
    const std::string before = Shape(*data.TreeData());

    // Emptied first so that the stored list holds just what SaveTree writes for the changed tree.
    data.m_SavedTree.clear();
    data.SaveTree(data.m_TreeData);
    const nlohmann::json stored = data.ToJson();

    fw::AudioManagerData loaded;
    loaded.LoadJson(stored, nullptr, "round trip");
    loaded.ReconstructTreeChildren();
    ASSERT_NE(loaded.TreeData(), nullptr);
    EXPECT_EQ(Shape(*loaded.TreeData()), before);
    EXPECT_EQ(Ids(loaded.TreeData()->ChildList()),
              (std::vector<std::string>{"Late", "SFX", "Characters", "VO", "Temp"}));
}

TEST(AudioManagerCategoryTest, StoredOrderIndexDecidesChildOrderAndMissingParentsAreLogged)
{
    // The numbers after each ID are its unique ID, its parent's unique ID and its place among the
    // siblings. B is listed before A but has place 1 against 0, and Lost names a parent 77 that
    // does not exist.
    const nlohmann::json stored = {{"m_SavedTree",
                                    {rs::test::audio::Node("Master", 1, -1, -1), rs::test::audio::Node("B", 3, 1, 1),
                                     rs::test::audio::Node("A", 2, 1, 0), rs::test::audio::Node("Lost", 9, 77, 0)}}};
    fw::AudioManagerData data;
    data.LoadJson(stored, nullptr, "order");
    rs::test::LogCapture log;
    data.ReconstructTreeChildren();
    EXPECT_EQ(Ids(data.TreeData()->ChildList()), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(log.Contains("No parent found for category: 9 - Lost"));
    // One orphan does not stop the load: the rest of the tree is built and the success line still
    // appears.
    EXPECT_TRUE(log.Contains("Audio data loaded!"));
}

TEST(AudioManagerCategoryTest, StoredDataWithWrongTypesFailsNamingTheKey)
{
    fw::AudioManagerData data;
    nlohmann::json bad = {{"m_SavedTree", {rs::test::audio::Node("Master", 1, -1, -1, {{"m_Volume", "loud"}})}}};
    try {
        // FAIL() returns from the test without throwing a DataError, so the handler sees only what
        // LoadJson threw. The message has to name both the key and the source, so that the faulty
        // entry can be found.
        data.LoadJson(bad, nullptr, "Audio/AudioManagerData");
        FAIL() << "a text volume must fail";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("m_Volume"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Audio/AudioManagerData"), std::string::npos);
    }
}

TEST(AudioManagerCategoryTest, ClipPathsOutsideTheSoundFoldersFailNamingThePath)
{
    // An absolute path, one that climbs at once, and one that enters a folder first and then
    // climbs two levels, ending above its start.
    for (const char* path : {"/etc/passwd", "../../outside.wav", "SFX/../../x.wav"}) {
        SCOPED_TRACE(path);
        fw::AudioManagerData data;
        nlohmann::json bad = {{"m_SavedTree", {rs::test::audio::Node("Master", 1, -1, -1, {{"m_AudioData", {path}}})}}};
        try {
            data.LoadJson(bad, nullptr, "Audio/AudioManagerData");
            FAIL() << "the clip path must be refused";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            // The message gives the position in the list as well as the path.
            EXPECT_NE(std::string(e.what()).find("m_AudioData[0]"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioManagerCategoryTest, ParentLoopsInStoredDataAreLeftOut)
{
    // Self is its own parent, while A and B name each other. Each parent exists, so a check for
    // missing parents alone would let them through, and walking up from any of them would not end.
    const nlohmann::json stored = {{"m_SavedTree",
                                    {rs::test::audio::Node("Master", 1, -1, -1), rs::test::audio::Node("Self", 5, 5, 0),
                                     rs::test::audio::Node("A", 6, 7, 0), rs::test::audio::Node("B", 7, 6, 0)}}};
    fw::AudioManagerData data;
    data.LoadJson(stored, nullptr, "loop");
    rs::test::LogCapture log;
    data.ReconstructTreeChildren();
    EXPECT_TRUE(data.TreeData()->IsLeaf());
    // The number of log lines is left open; what matters is that the loop is reported and none of
    // its nodes is attached.
    EXPECT_GE(log.Count("would be its own ancestor"), 1);
    // A root without children is itself a leaf, yet it does not appear in its own list of leaves.
    EXPECT_TRUE(data.TreeData()->GetAllLeafs().empty());
}

TEST(AudioManagerCategoryTest, DuplicateIdsGetSuffixesAndTheParentsBus)
{
    engine::AudioMixer mixer;
    engine::AudioMixerGroup& group = mixer.AddGroup("SFX", mixer.Master());
    auto parent = std::make_shared<AudioManagerCategory>("SFX", 1);
    // Set before the children are added, since they are expected to take the bus over from their
    // parent.
    parent->m_DefaultBus = &group;
    auto a = std::make_shared<AudioManagerCategory>("Hit", 2);
    auto b = std::make_shared<AudioManagerCategory>("Hit", 3);
    auto c = std::make_shared<AudioManagerCategory>("Hit", 4);
    EXPECT_TRUE(parent->Add(a));
    EXPECT_TRUE(parent->Add(b));
    EXPECT_TRUE(parent->Add(c));
    // The suffix follows the number of siblings already sharing the ID: one gives Hit1, two give
    // Hit2.
    EXPECT_EQ(Ids(parent->ChildList()), (std::vector<std::string>{"Hit", "Hit1", "Hit2"}));
    EXPECT_EQ(b->DefaultBus(), &group);
    EXPECT_EQ(b->Depth(), 1);
    // Hit1 and Hit2 count as well, not just the exact match.
    EXPECT_EQ(parent->CountIDInChildren("Hit"), 3);
    EXPECT_TRUE(b->IDInBrothers("Hit"));

    // Renaming onto a sibling's ID keeps both, the renamed one under ID + "0".
    c->SetID("Hit1");
    // c was Hit2 and asks for Hit1, which b holds, so it becomes "Hit1" + "0". A count of 3 shows
    // that neither entry overwrote the other.
    EXPECT_EQ(parent->Count(), 3);
    EXPECT_EQ(parent->GetChild("Hit10"), c.get());
    EXPECT_EQ(parent->GetChild("Hit1"), b.get());
}

TEST(AudioManagerCategoryTest, AddingOntoATakenSuffixLeavesTheTreeUnchanged)
{
    auto parent = std::make_shared<AudioManagerCategory>("P", 1);
    auto x = std::make_shared<AudioManagerCategory>("X", 2);
    auto x2 = std::make_shared<AudioManagerCategory>("X2", 3);
    parent->Add(x);
    // X and X2 both count towards the next suffix, so a further X is tried as X2, which is taken,
    // although X1 would be free.
    parent->Add(x2);
    auto third = std::make_shared<AudioManagerCategory>("X", 4);
    rs::test::LogCapture log;
    EXPECT_FALSE(parent->Add(third));
    // The refused node keeps its original ID and has no parent, so it can still be renamed and
    // added again.
    EXPECT_EQ(third->ID(), "X");
    EXPECT_EQ(third->Parent(), nullptr);
    EXPECT_EQ(Ids(parent->ChildList()), (std::vector<std::string>{"X", "X2"}));
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(AudioManagerCategoryTest, DuplicateLeafIdsInBranchesAreLoggedAndTheFirstWins)
{
    auto root = std::make_shared<AudioManagerCategory>("Master", 1);
    auto left = std::make_shared<AudioManagerCategory>("Left", 2);
    auto right = std::make_shared<AudioManagerCategory>("Right", 3);
    auto first = std::make_shared<AudioManagerCategory>("Boom", 4);
    auto second = std::make_shared<AudioManagerCategory>("Boom", 5);
    auto direct = std::make_shared<AudioManagerCategory>("Boom", 6);
    root->Add(left);
    root->Add(right);
    left->Add(first);
    right->Add(second);
    // Add makes IDs unique only among siblings, so the three Booms, each under a different parent,
    // all keep their name.
    root->Add(direct); // a direct leaf under an ID already seen below
    rs::test::LogCapture log;
    const auto leaves = root->GetLeafDictionary();
    EXPECT_EQ(leaves.Count(), 1u);
    EXPECT_EQ(*leaves.Find("Boom"), first.get());
    // One line for each later duplicate, the one under Right and the direct one; the entry from
    // Left stays.
    EXPECT_EQ(log.Count("Sound ID already present:Boom"), 2);
}

TEST(AudioManagerCategoryTest, RemoveFromTreeDetaches)
{
    auto root = std::make_shared<AudioManagerCategory>("Master", 1);
    auto child = std::make_shared<AudioManagerCategory>("Music", 2);
    root->Add(child);
    child->Add(std::make_shared<AudioManagerCategory>("Song", 3));
    // A root has no parent to be removed from, so the call answers false.
    EXPECT_FALSE(root->RemoveFromTree());
    EXPECT_TRUE(child->RemoveFromTree());
    EXPECT_EQ(child->Depth(), -1);
    EXPECT_EQ(child->Parent(), nullptr);
    // Removal also empties the node's own child list: Song was below it before.
    EXPECT_TRUE(child->IsLeaf());
    EXPECT_EQ(root->Count(), 0);
    // The lookup by unique ID must forget the removed node as well.
    EXPECT_EQ(root->FindCategoryWithUniqueId(2), nullptr);
}

TEST(AudioManagerCategoryTest, EnumStringAndPrefix)
{
    struct Case {
        const char* id;
        const char* enumString;
        const char* prefix;
    };
    // The enum string is trimmed, upper-cased and has its spaces turned into underscores. The
    // prefix is the part before the underscore and is not trimmed; without an underscore it is the
    // whole ID.
    for (const Case c : {Case{"Voice_Cats", "VOICE_CATS", "Voice"}, Case{"  Town lost ", "TOWN_LOST", "  Town lost "},
                         Case{"Hit", "HIT", "Hit"}}) {
        AudioManagerCategory node(c.id, 1);
        EXPECT_EQ(node.EnumString(), c.enumString) << c.id;
        EXPECT_EQ(node.IdPrefix(), c.prefix) << c.id;
    }
}

TEST(AudioManagerCategoryTest, RandomChoiceNeverRepeatsAndIsEven)
{
    AudioManagerCategory leaf("Three", 1);
    leaf.AudioData() = {"a", "b", "c"};
    leaf.m_SoundRandomization = true;
    std::map<std::string, int> counts;
    std::string last;
    for (int i = 0; i < 3000; ++i) {
        const std::string* path = leaf.RandomWeightedAudioData();
        ASSERT_NE(path, nullptr);
        EXPECT_NE(*path, last);
        last = *path;
        ++counts[*path];
    }
    for (const auto& [path, n] : counts) {
        // 3000 draws over three clips average 1000 each. Independent draws would spread by about
        // 26, and the ban on repeats narrows that further, so a margin of 100 leaves chance
        // failures very unlikely.
        EXPECT_NEAR(n, 1000, 100) << path;
    }
    // No weights were given, so each clip counts as 1.
    EXPECT_EQ(leaf.TotalWeight(), 3);
}

TEST(AudioManagerCategoryTest, WeightsSteerTheDrawAndZeroWeightsFallBackToOrder)
{
    AudioManagerCategory leaf("W", 1);
    leaf.AudioData() = {"a", "b", "c"};
    // Weights match clips by index, so the whole total of 5 belongs to c.
    leaf.AudioDataWeight() = {0, 0, 5};
    // The first draw can only pick c; then a and b weigh nothing and the
    // ordered choice after c wraps to a.
    EXPECT_EQ(*leaf.RandomWeightedAudioData(), "c");
    EXPECT_EQ(*leaf.RandomWeightedAudioData(), "a");
}

TEST(AudioManagerCategoryTest, OneClipAlwaysAndNoClipNever)
{
    // Runs both ways of choosing. With a single clip the ban on repeats has to give way, or the
    // second draw would find nothing to return.
    for (const bool random : {false, true}) {
        AudioManagerCategory one("One", 1);
        one.AudioData() = {"only"};
        AudioManagerCategory none("None", 2);
        for (int i = 0; i < 5; ++i) {
            const std::string* p = random ? one.RandomWeightedAudioData() : one.GetNextOrderedAudioData();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(*p, "only");
            // An empty clip list answers null on each call, so callers must check the pointer
            // before using it.
            EXPECT_EQ(random ? none.RandomWeightedAudioData() : none.GetNextOrderedAudioData(), nullptr);
        }
    }
    AudioManagerCategory ordered("Ordered", 3);
    ordered.AudioData() = {"a", "b"};
    EXPECT_EQ(*ordered.GetNextOrderedAudioData(), "a");
    EXPECT_EQ(*ordered.GetNextOrderedAudioData(), "b");
    // The ordered choice wraps to the first clip after the last.
    EXPECT_EQ(*ordered.GetNextOrderedAudioData(), "a");
}

TEST(AudioManagerCategoryTest, RemoveAudioDataKeepsListsAligned)
{
    AudioManagerCategory leaf("L", 1);
    // Each call adds a clip and a matching weight. The assignment below replaces only the paths,
    // so both lists still have two entries.
    leaf.NewAudioData();
    leaf.NewAudioData();
    leaf.AudioData() = {"a", "b"};
    leaf.RemoveAudioData(0);
    EXPECT_EQ(leaf.AudioData(), std::vector<std::string>{"b"});
    // The weight at the removed index goes too; otherwise b would be left with two weights and the
    // lists would drift apart.
    EXPECT_EQ(leaf.AudioDataWeight().size(), 1u);
    leaf.RemoveAudioData(0);
    EXPECT_TRUE(leaf.AudioData().empty());
    // Removing from an empty list must be harmless, and so must the clean-up after it.
    leaf.RemoveAudioData(0);
    leaf.CleanClips();
    EXPECT_TRUE(leaf.AudioDataWeight().empty());
}

} // namespace
