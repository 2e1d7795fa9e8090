/*
 * Tests the string-keyed map Hash<T> and the integer-keyed IntHash<T>. Hash<T> is checked as a
 * red-black tree: HashInspector reads its internal root_ and the node fields key, red, parent and
 * link, and ModelTree is a separate top-down insertion that the tree's post-order key sequence is
 * compared against. Hand-worked cases pin exact shapes after insertion and removal, and seeded
 * random runs compare the map with std::set. Further tests cover lookups, pointer stability, copy
 * and move, forEach order, a map that holds its own type, and IntHash's ascending key order.
 */
#include "platform/sys/Hash.h"
#include "platform/sys/IntHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pf::sys {

// Reads the tree's shape for the checks below.
struct HashInspector
{
    // "key:B(left,right)", "" for an empty subtree.
    template <class T> static std::string shape(const Hash<T>& hash) { return shapeOf(hash.root_); }

    // Checks the red-black and search-tree rules and the parent links; returns the count.
    template <class T> static std::size_t check(const Hash<T>& hash)
    {
        // A red root would break the rule that every path starts black, so check() reports it
        // before walking.
        EXPECT_FALSE(hash.root_ != nullptr && hash.root_->red) << "red root";
        EXPECT_TRUE(hash.root_ == nullptr || hash.root_->parent == nullptr);
        std::size_t count = 0;
        // Null bounds mean no limit, so the root may hold any key and each step down narrows one
        // side.
        checkNode(hash.root_, nullptr, nullptr, count);
        return count;
    }

private:
    // Children appear only when at least one exists, and an absent child is left empty: b with red
    // children a and c gives "b:B(a:R,c:R)", and c with only a right child d gives "c:B(,d:R)".
    template <class Node> static std::string shapeOf(const Node* node)
    {
        if (node == nullptr)
            return "";
        std::string text = node->key + (node->red ? ":R" : ":B");
        if (node->link[0] != nullptr || node->link[1] != nullptr)
            text += "(" + shapeOf(node->link[0]) + "," + shapeOf(node->link[1]) + ")";
        return text;
    }

    // Black height of the subtree.
    template <class Node>
    static int checkNode(const Node* node, const std::string* low, const std::string* high, std::size_t& count)
    {
        // An empty subtree counts as one black leaf, so a black node with no children has black
        // height 2.
        if (node == nullptr)
            return 1;
        ++count;
        // The bounds are strict, so a key stored twice anywhere in the tree fails here.
        if (low != nullptr) {
            EXPECT_LT(*low, node->key);
        }
        if (high != nullptr) {
            EXPECT_LT(node->key, *high);
        }
        // Each child must point back to this node, and a red node may not have a red child.
        for (const Node* child : node->link) {
            if (child == nullptr)
                continue;
            EXPECT_EQ(child->parent, node) << "parent link of " << child->key;
            EXPECT_FALSE(node->red && child->red) << "red under red at " << child->key;
        }
        // The left subtree must stay below this key and the right subtree above it.
        const int left = checkNode(node->link[0], low, &node->key, count);
        const int right = checkNode(node->link[1], &node->key, high, count);
        EXPECT_EQ(left, right) << "black heights differ under " << node->key;
        // A red node adds nothing to the height, and a black node adds one.
        return left + (node->red ? 0 : 1);
    }
};

}  // namespace pf::sys

using pf::sys::Hash;
using pf::sys::HashInspector;
using pf::sys::IntHash;

namespace {

// Reference for the insertion pass: the classic top-down insertion with a false head above
// the root and the great-grandparent tracked in a variable, no parent links.
class ModelTree
{
public:
    void set(const std::string& key)
    {
        // The first key becomes a black root straight away, since the loop below needs a root to
        // start from.
        if (root_ == nullptr) {
            root_ = make(key);
            root_->red = false;
            return;
        }
        // head is a false root whose right link holds the real root, so a rotation at the root is
        // written into head like any other.
        Node head;
        Node* t = &head;
        Node* g = nullptr;
        Node* p = nullptr;
        Node* q = root_;
        t->link[1] = root_;
        int dir = 0;
        int last = 0;
        for (;;) {
            // Off the bottom of the tree: the new red node is hung under p on the side dir that
            // the last step took.
            if (q == nullptr) {
                q = make(key);
                deref(p).link[dir] = q;
            } else if (red(q->link[0]) && red(q->link[1])) {
                q->red = true;
                deref(q->link[0]).red = false;
                deref(q->link[1]).red = false;
            }
            Node& here = deref(q);
            // A red-red pair is repaired at g. If q lies on the same side of p as p does of g
            // (last), one rotation is enough, otherwise two. dir2 picks which link of t holds g.
            // Inserting a, b, c: c goes under red b on side 1, last is 1, so single(a, 0) makes b
            // the black root with red a and c.
            if (here.red && red(p)) {
                const int dir2 = t->link[1] == g ? 1 : 0;
                t->link[dir2] = q == deref(p).link[last] ? single(&deref(g), 1 - last) : twice(&deref(g), 1 - last);
            }
            // A key that is already present stops the walk with only the colour flips applied and
            // no new node.
            if (here.key == key)
                break;
            last = dir;
            dir = here.key < key ? 1 : 0;
            // t stays at head until g is a real node, so for the first two levels a rotation at g
            // replaces head's link.
            if (g != nullptr)
                t = g;
            g = p;
            p = q;
            q = here.link[dir];
        }
        // A rotation at the top may have put a new node in head's link, so the root is read back
        // from there.
        root_ = head.link[1];
        deref(root_).red = false;
    }

    std::vector<std::string> postOrder() const
    {
        std::vector<std::string> keys;
        walk(root_, keys);
        return keys;
    }

private:
    struct Node
    {
        std::string key;
        bool red = false;
        Node* link[2] = {nullptr, nullptr};
    };

    std::vector<std::unique_ptr<Node>> nodes_;
    Node* root_ = nullptr;

    // nodes_ owns every node for the model's lifetime; new nodes start red, as insertion needs.
    Node* make(const std::string& key)
    {
        nodes_.push_back(std::make_unique<Node>());
        Node& node = *nodes_.back();
        node.key = key;
        node.red = true;
        return &node;
    }

    static bool red(const Node* node) { return node != nullptr && node->red; }

    // A missing node throws logic_error, so a broken model fails the test instead of following a
    // null pointer.
    static Node& deref(Node* node)
    {
        if (node == nullptr)
            throw std::logic_error("model tree: missing node");
        return *node;
    }

    // Rotates root toward dir: its child on side 1-dir becomes the subtree root and is coloured
    // black, and the old root turns red.
    static Node* single(Node* root, int dir)
    {
        Node& save = deref(root->link[1 - dir]);
        root->link[1 - dir] = save.link[dir];
        save.link[dir] = root;
        root->red = true;
        save.red = false;
        return &save;
    }

    // The zig-zag case: the child is first rotated the other way so that q lines up, then one
    // rotation at root finishes.
    static Node* twice(Node* root, int dir)
    {
        root->link[1 - dir] = single(&deref(root->link[1 - dir]), 1 - dir);
        return single(root, dir);
    }

    // Post-order, left subtree then right then the node, which is the order the tests expect from
    // Hash::keys().
    static void walk(const Node* node, std::vector<std::string>& keys)
    {
        if (node == nullptr)
            return;
        walk(node->link[0], keys);
        walk(node->link[1], keys);
        keys.push_back(node->key);
    }
};

using Keys = std::vector<std::string>;

// Each key's value is its index in keys, so a key set twice keeps its later index.
Hash<int> build(const Keys& keys)
{
    Hash<int> hash;
    for (std::size_t i = 0; i < keys.size(); ++i)
        hash.set(keys[i], static_cast<int>(i));
    return hash;
}

ModelTree buildModel(const Keys& keys)
{
    ModelTree model;
    for (const auto& key : keys)
        model.set(key);
    return model;
}

}  // namespace

TEST(Hash, InsertionShapesWorkedByHand)
{
    const struct
    {
        Keys sets;
        std::string shape;
        Keys order;
    } cases[] = {
        {{}, "", {}},
        {{"a"}, "a:B", {"a"}},
        {{"a", "b", "c"}, "b:B(a:R,c:R)", {"a", "c", "b"}},
        {{"c", "a", "b"}, "b:B(a:R,c:R)", {"a", "c", "b"}},
        {{"a", "b", "c", "d"}, "b:B(a:B,c:B(,d:R))", {"a", "d", "c", "b"}},
        {{"a", "b", "c", "d", "e"}, "b:B(a:B,d:B(c:R,e:R))", {"a", "c", "e", "d", "b"}},
        {{"a", "b", "c", "d", "e", "f"}, "b:B(a:B,d:R(c:B,e:B(,f:R)))", {"a", "c", "f", "e", "d", "b"}},
        // Setting a present key still flips colours on the way down.
        {{"a", "b", "c", "b"}, "b:B(a:B,c:B)", {"a", "c", "b"}},
        // Byte-wise order: upper case before lower case, a prefix before its extensions.
        {{"b", "B", "ba"}, "b:B(B:R,ba:R)", {"B", "ba", "b"}},
    };
    // Each case is checked three ways: the exact tree shape, the key order, and the model's
    // independent result for the same sequence.
    for (const auto& c : cases) {
        const Hash<int> hash = build(c.sets);
        EXPECT_EQ(HashInspector::shape(hash), c.shape);
        EXPECT_EQ(hash.keys(), c.order);
        EXPECT_EQ(buildModel(c.sets).postOrder(), c.order) << "model disagrees with the hand-worked case";
    }
}

TEST(Hash, InsertionOrderMatchesTheReferenceOnRandomSequences)
{
    // A fixed seed keeps every run the same. Keys come from only 60 values, so repeated sets of a
    // present key are common.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        Keys sets;
        const int count = 1 + static_cast<int>(random() % 120);
        for (int i = 0; i < count; ++i)
            sets.push_back("k" + std::to_string(random() % 60));
        const Hash<int> hash = build(sets);
        EXPECT_EQ(hash.keys(), buildModel(sets).postOrder());
        // check() counts the nodes, which must equal the number of distinct keys set.
        EXPECT_EQ(HashInspector::check(hash), std::set<std::string>(sets.begin(), sets.end()).size());
    }
}

TEST(Hash, RemovalShapesWorkedByHand)
{
    const Keys five = {"a", "b", "c", "d", "e"};  // b:B(a:B,d:B(c:R,e:R))
    const struct
    {
        std::string removed;
        std::string shape;
        Keys order;
    } cases[] = {
        {"a", "d:B(b:B(,c:R),e:B)", {"c", "b", "e", "d"}},
        {"c", "b:B(a:B,d:B(,e:R))", {"a", "e", "d", "b"}},
        {"d", "b:B(a:B,e:B(c:R,))", {"a", "c", "e", "b"}},
        {"b", "c:B(a:B,d:B(,e:R))", {"a", "e", "d", "c"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh five-key tree, so the removals do not affect one another.
        Hash<int> hash = build(five);
        EXPECT_TRUE(hash.remove(c.removed));
        EXPECT_EQ(HashInspector::shape(hash), c.shape) << "removing " << c.removed;
        EXPECT_EQ(hash.keys(), c.order);
        EXPECT_EQ(hash.size(), 4u);
        EXPECT_FALSE(hash.exists(c.removed));
    }
}

TEST(Hash, RandomSetsAndRemovalsKeepTheTreeValid)
{
    std::mt19937 random(99);
    Hash<int> hash;
    std::set<std::string> present;
    for (int step = 0; step < 4000; ++step) {
        const std::string key = "k" + std::to_string(random() % 200);
        // About one step in three removes a key. remove() must report true exactly when the key
        // was present in the reference set.
        if (random() % 3 == 0) {
            EXPECT_EQ(hash.remove(key), present.erase(key) == 1);
        } else {
            hash.set(key, step);
            present.insert(key);
            const int* stored = hash.get(key);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(*stored, step);
        }
        if (step % 50 == 0) {
            EXPECT_EQ(HashInspector::check(hash), present.size());
            // keys() is not in sorted order, so it is sorted before it is compared with the set.
            Keys sorted = hash.keys();
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, Keys(present.begin(), present.end()));
        }
    }
    EXPECT_EQ(hash.size(), present.size());
    // Removing every remaining key must leave the map empty, which also drives removal down to an
    // empty tree.
    for (const auto& key : Keys(present.begin(), present.end()))
        EXPECT_TRUE(hash.remove(key));
    EXPECT_EQ(hash.size(), 0u);
    EXPECT_TRUE(hash.keys().empty());
}

TEST(Hash, LookupsAndRemovalOfMissingKeys)
{
    Hash<std::string> hash;
    EXPECT_EQ(hash.get("x"), nullptr);
    EXPECT_FALSE(hash.remove("x"));
    // The empty string is an ordinary key here and is stored next to "x".
    hash.set("", "empty key");
    hash.set("x", "1");
    // A second set of "x" replaces the value without adding an entry, so the size stays 2.
    hash.set("x", "2");
    EXPECT_EQ(hash.size(), 2u);
    const std::string* empty = hash.get("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(*empty, "empty key");
    // Reads through a const reference, so the const overloads of get and exists are used.
    const Hash<std::string>& constant = hash;
    const std::string* x = constant.get("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(*x, "2");
    EXPECT_FALSE(constant.exists("y"));
    EXPECT_TRUE(hash.remove("x"));
    EXPECT_FALSE(hash.remove("x"));
}

TEST(Hash, PointersToOtherEntriesSurviveRemoval)
{
    // build gives "f" the value 5, its index in the list.
    Hash<int> hash = build({"a", "b", "c", "d", "e", "f", "g"});
    int* kept = hash.get("f");
    EXPECT_TRUE(hash.remove("d"));
    EXPECT_TRUE(hash.remove("e"));
    // After other keys are removed, the value of "f" must still be at the same address.
    EXPECT_EQ(hash.get("f"), kept);
    EXPECT_EQ(*kept, 5);
}

TEST(Hash, CopiesAreDeepAndKeepTheOrder)
{
    Hash<int> original = build({"m", "c", "x", "a", "e", "q", "z", "b"});
    // The copy must match the original's order and exact shape, and edits to the copy must not
    // reach the original.
    Hash<int> copy = original;
    EXPECT_EQ(copy.keys(), original.keys());
    EXPECT_EQ(HashInspector::shape(copy), HashInspector::shape(original));
    HashInspector::check(copy);
    copy.set("m", 100);
    copy.remove("a");
    EXPECT_EQ(*original.get("m"), 0);
    EXPECT_TRUE(original.exists("a"));

    Hash<int> moved = std::move(copy);
    EXPECT_EQ(moved.size(), 7u);
    EXPECT_EQ(*moved.get("m"), 100);
    // As this test asserts, a moved-from map reports size 0 and can still be assigned to.
    EXPECT_EQ(copy.size(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from map is empty
    copy = moved;
    EXPECT_EQ(copy.keys(), moved.keys());
    copy = std::move(moved);
    EXPECT_EQ(copy.size(), 7u);
}

TEST(Hash, ForEachVisitsPairsInKeyOrder)
{
    const Hash<int> hash = build({"a", "b", "c"});
    std::vector<std::pair<std::string, int>> seen;
    // forEach visits pairs in the same post-order as keys(), so the three keys come out as a, c,
    // b.
    hash.forEach([&seen](const std::string& key, const int& value) { seen.emplace_back(key, value); });
    const std::vector<std::pair<std::string, int>> expected = {{"a", 0}, {"c", 2}, {"b", 1}};
    EXPECT_EQ(seen, expected);
}

namespace {

// A map that holds maps of its own kind: the node type must not need T complete early.
struct Tree
{
    // Hash<Tree> is declared inside Tree while Tree is still incomplete.
    Hash<Tree> children;
    int weight = 0;
};

}  // namespace

TEST(Hash, HoldsItsOwnKindRecursively)
{
    Tree tree;
    Tree leaf;
    leaf.weight = 3;
    Tree middle;
    middle.children.set("leaf", leaf);
    tree.children.set("middle", middle);
    // Copying the outer tree must copy the nested maps two levels down, so the leaf's weight
    // survives.
    Tree copy = tree;
    const Tree* copiedMiddle = copy.children.get("middle");
    ASSERT_NE(copiedMiddle, nullptr);
    const Tree* copiedLeaf = copiedMiddle->children.get("leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    EXPECT_EQ(copiedLeaf->weight, 3);
}

TEST(IntHash, KeysAscendAndLookupsMatchHash)
{
    IntHash<std::string> hash;
    // 5 is set twice, so the second set overwrites it and four keys remain.
    for (int key : {5, -2, 40, 0, 5})
        hash.set(key, "v" + std::to_string(key));
    // Unlike Hash, IntHash lists its keys in ascending numeric order, negative keys first.
    EXPECT_EQ(hash.keys(), (std::vector<std::int32_t>{-2, 0, 5, 40}));
    EXPECT_EQ(hash.size(), 4u);
    const std::string* forty = hash.get(40);
    ASSERT_NE(forty, nullptr);
    EXPECT_EQ(*forty, "v40");
    EXPECT_EQ(hash.get(41), nullptr);
    EXPECT_TRUE(hash.exists(-2));
    EXPECT_TRUE(hash.remove(-2));
    EXPECT_FALSE(hash.remove(-2));
    std::string joined;
    hash.forEach(
        [&joined](std::int32_t key, const std::string& value) { joined += std::to_string(key) + value + ";"; });
    // forEach follows the same ascending order, after -2 has been removed.
    EXPECT_EQ(joined, "0v0;5v5;40v40;");
    const IntHash<std::string>& constant = hash;
    const std::string* zero = constant.get(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(*zero, "v0");
}
