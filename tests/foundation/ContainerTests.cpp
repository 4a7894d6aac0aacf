#include <gmock/gmock.h>

#include <cstring>
#include <numeric>
#include <random>

#include "foundation/TmyBinaryTree.h"
#include "foundation/TmyQuickSort.h"
#include "foundation/TmySet.h"
#include "foundation/TmyStringList.h"

using testing::ElementsAre;

TEST(Buffer, CapacityObeysItsLimitsAndDeleteClosesTheGap) {
    TmyBuffer buffer;
    EXPECT_EQ(buffer.SetCapacity(1), 4u);
    buffer.SetSize(10);
    EXPECT_EQ(buffer.GetFree(), 6u);
    EXPECT_EQ(buffer.SetCapacity(1), 10u);

    std::memcpy(buffer.Data(), "0123456789", 10);
    buffer.Delete(8, UINT32_MAX);
    buffer.Delete(2, 3);
    buffer.Delete(99, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.Data()), buffer.GetSize()), "01567");

    TmyBuffer limited(8, 20);
    EXPECT_EQ(limited.SetCapacity(0), 8u);
    EXPECT_EQ(limited.SetSize(100), 20u);
}

TEST(List, InsertsInPlaceUpToItsLimit) {
    int a, b, c;
    TmyList list(0, 4);
    EXPECT_EQ(list.IndexOf(&a), -1);
    EXPECT_EQ(list.Insert(&a), 0);
    EXPECT_EQ(list.Insert(&b, 1000), 1);
    EXPECT_EQ(list.Insert(&c, 1), 1);
    EXPECT_EQ(list.Insert(&b, 0), 0);
    EXPECT_EQ(list.Insert(&a), -1);
    EXPECT_THAT(list.Pointers(), ElementsAre(&b, &a, &c, &b));
    EXPECT_EQ(list.IndexOf(&b), 3);

    EXPECT_EQ(list.Remove(1), &a);
    EXPECT_EQ(list.Remove(3), nullptr);
    EXPECT_THAT(list.Pointers(), ElementsAre(&b, &c, &b));
    list.SetCount(0);
    EXPECT_EQ(list.Insert(&c), 0);
}

TEST(List, AnOwningListDeletesWhatItDropsLastFirst) {
    static std::vector<int> deleted;
    struct Item {
        int id;
        ~Item() { deleted.push_back(id); }
    };
    std::unique_ptr<Item> extracted;
    {
        TmyTypeList<Item> list;
        for (int id = 0; id < 6; ++id) {
            list.Insert(new Item{id});
        }
        list.Remove(1);
        extracted.reset(list.Extract(0));
        list.SetCount(2);
    }
    EXPECT_THAT(deleted, ElementsAre(1, 5, 4, 3, 2));
}

TEST(StringList, ReportsChangesButNotItsOwnEnd) {
    int changes = 0;
    {
        TmyStringList list(0, 2);
        list.OnChange = [&](TmyStringList*) { ++changes; };
        list.Add("b");
        list.Add("a", 0);
        list.Add("refused");
        list.Remove(2);
        EXPECT_EQ(changes, 3);
        list.Remove(0);
        EXPECT_EQ(list.Get(0), "b");
        EXPECT_EQ(list.Get(1), "");
    }
    EXPECT_EQ(changes, 4);
}

TEST(Event, AHandlerMayDestroyItsSlot) {
    auto event = std::make_unique<TmyEvent<size_t(int)>>();
    EXPECT_EQ((*event)(1), 0u);
    *event = [&event, text = std::string(100, 'x')](int extra) {
        event.reset();
        return std::ranges::count(text, 'x') + extra;
    };
    EXPECT_EQ((*event)(1), 101u);
}

TEST(Set, FillsAndEmptiesExactlyItsRange) {
    for (const auto& [low, high] : {std::pair{0, 31}, {0, 32}, {10, 20}, {0, 5040}}) {
        TmySet set(low, high);
        set.Include(high + 1);
        EXPECT_TRUE(set.IsEmpty());
        for (int value = low; value <= high; ++value) {
            ASSERT_EQ(set.FirstFree(), value);
            set.Include(value);
        }
        EXPECT_EQ(set.FirstFree(), -1);
        EXPECT_FALSE(set.Contains(high + 1));
        for (int value = low; value <= high; ++value) {
            ASSERT_EQ(set.First(), value);
            set.Exclude(value);
        }
        EXPECT_EQ(set.First(), -1);
    }
    EXPECT_EQ(TmySet(5, 3).FirstFree(), 5);
    EXPECT_THROW(TmySet(0x100001), int);
}

TEST(BinaryTree, StaysOrderedAndBalanced) {
    static char keys[1023];
    std::vector<void*> ascending;
    for (char& key : keys) {
        ascending.push_back(&key);
    }
    std::vector<void*> shuffled = ascending;
    std::ranges::shuffle(shuffled, std::mt19937(1));

    for (const auto& order : {ascending, {ascending.rbegin(), ascending.rend()}, shuffled}) {
        TmyBinaryTree tree;
        for (void* key : order) {
            ASSERT_TRUE(tree.Insert(key, key));
        }
        EXPECT_FALSE(tree.Insert(&keys[7], nullptr));
        EXPECT_EQ(tree.Find(&keys[7]), &keys[7]);
        EXPECT_EQ(tree.Find(&tree), nullptr);
        EXPECT_LE(tree.Depth(), 20u);

        TmyList collected;
        EXPECT_EQ(tree.Collect(collected), 1023u);
        EXPECT_TRUE(std::ranges::equal(collected.Pointers(), ascending));
    }
}

TEST(QuickSort, SortsBothWaysWithinItsRange) {
    std::mt19937 random(2);
    for (uint32_t round = 0; round < 400; ++round) {
        std::vector<int> values(1 + round % 40);
        std::ranges::generate(values, [&] { return random() % 10; });
        const bool ascending = round % 3 != 0;
        const uint32_t lo = round % 7 == 0 ? 1 : 0;
        std::vector<int> expected = values;
        std::sort(expected.begin() + lo, expected.end(),
                  [&](int a, int b) { return ascending ? a < b : a > b; });

        TmyQuickSort([&](uint32_t a, uint32_t b) { return values.at(a) > values.at(b); },
                     [&](uint32_t a, uint32_t b) { std::swap(values.at(a), values.at(b)); },
                     values.size() - 1, lo, ascending);
        ASSERT_EQ(values, expected);
    }
}

TEST(TypeRegistry, NamesTheMostDerivedClassOnly) {
    const TmyStringList strings;
    const char* name = nullptr;
    EXPECT_EQ(TmyLookupType(&strings, &name), TypeId::StringList);
    EXPECT_STREQ(name, "StringList");

    const TmyTypeList<int> unregistered;
    EXPECT_EQ(TmyLookupType(&unregistered, &name), TypeId::Unknown);
    EXPECT_EQ(name, nullptr);
}
