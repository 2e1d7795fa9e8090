#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pf::sys {

struct HashInspector;

// String-keyed map whose iteration order is the post-order (smaller subtree, larger
// subtree, node) of a red-black tree ordering keys byte-wise. Every set, of a new or a
// present key, makes one top-down insertion pass: going down, a node whose two children are
// red becomes red and its children black, and a red node under a red parent is repaired at
// once by a single or double rotation at the grandparent; a new key enters as a red leaf;
// the root is black afterwards. Removal is the textbook bottom-up red-black deletion.
// Nodes are reached through pointers only, so T may be incomplete where Hash<T> is named.
// Pointers from get() stay valid until their own key is removed or the map dies.
template <class T> class Hash
{
public:
    Hash() = default;
    Hash(const Hash& other) : root_(copyTree(other.root_, nullptr)), size_(other.size_) {}
    Hash(Hash&& other) noexcept : root_(std::exchange(other.root_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    Hash& operator=(const Hash& other)
    {
        if (this != &other) {
            Hash copy(other);
            swap(copy);
        }
        return *this;
    }
    Hash& operator=(Hash&& other) noexcept
    {
        if (this != &other) {
            Hash gone(std::move(other));
            swap(gone);
        }
        return *this;
    }
    ~Hash() { destroy(root_); }

    void set(const std::string& key, T value);
    T* get(const std::string& key) { return valueAt(find(key)); }
    const T* get(const std::string& key) const { return valueAt(find(key)); }
    bool exists(const std::string& key) const { return find(key) != nullptr; }
    bool remove(const std::string& key);
    std::size_t size() const { return size_; }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> result;
        result.reserve(size_);
        forEach([&result](const std::string& key, const T&) { result.push_back(key); });
        return result;
    }

    // Calls f(key, value) for every entry in post-order.
    template <class F> void forEach(F&& f) const { postOrder(root_, f); }

private:
    friend struct HashInspector;

    struct Node
    {
        std::string key;
        T value;
        Node* link[2] = {nullptr, nullptr};  // 0: smaller keys, 1: larger keys
        Node* parent = nullptr;
        bool red = true;
    };

    Node* root_ = nullptr;
    std::size_t size_ = 0;

    void swap(Hash& other) noexcept
    {
        std::swap(root_, other.root_);
        std::swap(size_, other.size_);
    }

    static bool isRed(const Node* node) { return node != nullptr && node->red; }
    static int side(const Node* child) { return child->parent->link[1] == child ? 1 : 0; }
    static T* valueAt(Node* node)
    {
        if (node == nullptr)
            return nullptr;
        return std::addressof(node->value);
    }
    static const T* valueAt(const Node* node)
    {
        if (node == nullptr)
            return nullptr;
        return std::addressof(node->value);
    }

    Node* find(const std::string& key) const
    {
        Node* node = root_;
        while (node != nullptr && node->key != key)
            node = node->link[node->key < key ? 1 : 0];
        return node;
    }

    // Puts `by` (may be null) where `node` hangs.
    void replaceChild(Node* node, Node* by)
    {
        if (node->parent == nullptr)
            root_ = by;
        else
            node->parent->link[side(node)] = by;
        if (by != nullptr)
            by->parent = node->parent;
    }

    // Lifts node->link[1 - dir] into node's place; node goes down on the `dir` side.
    void rotate(Node* node, int dir)
    {
        Node* up = node->link[1 - dir];
        replaceChild(node, up);
        node->link[1 - dir] = up->link[dir];
        if (up->link[dir] != nullptr)
            up->link[dir]->parent = node;
        up->link[dir] = node;
        node->parent = up;
    }

    void repairRedUnderRed(Node* node);
    void removeFixup(Node* child, Node* parent);

    static Node* copyTree(const Node* from, Node* parent)
    {
        if (from == nullptr)
            return nullptr;
        Node* node = new Node{from->key, from->value, {nullptr, nullptr}, parent, from->red};
        try {
            node->link[0] = copyTree(from->link[0], node);
            node->link[1] = copyTree(from->link[1], node);
        } catch (...) {
            destroy(node);
            throw;
        }
        return node;
    }

    static void destroy(Node* node)
    {
        if (node == nullptr)
            return;
        destroy(node->link[0]);
        destroy(node->link[1]);
        delete node;
    }

    template <class F> static void postOrder(const Node* node, F& f)
    {
        if (node == nullptr)
            return;
        postOrder(node->link[0], f);
        postOrder(node->link[1], f);
        f(node->key, node->value);
    }
};

template <class T> void Hash<T>::repairRedUnderRed(Node* node)
{
    Node* parent = node->parent;
    // The parent is never the root: the root is black as a pass begins, and a flip that
    // reddens it blackens its children.
    Node* grand = parent->parent;
    const int outer = side(parent);
    if (side(node) == outer) {
        rotate(grand, 1 - outer);
        parent->red = false;
    } else {
        rotate(parent, outer);
        rotate(grand, 1 - outer);
        node->red = false;
    }
    grand->red = true;
}

template <class T> void Hash<T>::set(const std::string& key, T value)
{
    if (root_ == nullptr) {
        root_ = new Node{key, std::move(value), {nullptr, nullptr}, nullptr, false};
        ++size_;
        return;
    }
    Node* node = root_;
    for (;;) {
        if (isRed(node->link[0]) && isRed(node->link[1])) {
            node->red = true;
            node->link[0]->red = false;
            node->link[1]->red = false;
        }
        if (node->red && isRed(node->parent))
            repairRedUnderRed(node);
        if (node->key == key) {
            node->value = std::move(value);
            break;
        }
        const int dir = node->key < key ? 1 : 0;
        if (node->link[dir] == nullptr) {
            Node* leaf = new Node{key, std::move(value), {nullptr, nullptr}, node, true};
            node->link[dir] = leaf;
            ++size_;
            if (node->red)
                repairRedUnderRed(leaf);
            break;
        }
        node = node->link[dir];
    }
    root_->red = false;
}

template <class T> bool Hash<T>::remove(const std::string& key)
{
    Node* gone = find(key);
    if (gone == nullptr)
        return false;
    Node* child = nullptr;
    Node* childParent = nullptr;
    bool removedRed = gone->red;
    if (gone->link[0] == nullptr || gone->link[1] == nullptr) {
        child = gone->link[gone->link[0] == nullptr ? 1 : 0];
        childParent = gone->parent;
        replaceChild(gone, child);
    } else {
        // The successor takes the removed node's place and colour.
        Node* next = gone->link[1];
        while (next->link[0] != nullptr)
            next = next->link[0];
        removedRed = next->red;
        child = next->link[1];
        if (next->parent == gone) {
            childParent = next;
        } else {
            childParent = next->parent;
            replaceChild(next, child);
            next->link[1] = gone->link[1];
            next->link[1]->parent = next;
        }
        replaceChild(gone, next);
        next->link[0] = gone->link[0];
        next->link[0]->parent = next;
        next->red = gone->red;
    }
    delete gone;
    --size_;
    if (!removedRed)
        removeFixup(child, childParent);
    return true;
}

template <class T> void Hash<T>::removeFixup(Node* child, Node* parent)
{
    while (child != root_ && !isRed(child)) {
        const int dir = parent->link[0] == child ? 0 : 1;
        // The sibling exists: the removed black node left a black height of at least one there.
        Node* sibling = parent->link[1 - dir];
        if (sibling->red) {
            sibling->red = false;
            parent->red = true;
            rotate(parent, dir);
            sibling = parent->link[1 - dir];
        }
        if (!isRed(sibling->link[0]) && !isRed(sibling->link[1])) {
            sibling->red = true;
            child = parent;
            parent = child->parent;
            continue;
        }
        if (!isRed(sibling->link[1 - dir])) {
            sibling->link[dir]->red = false;
            sibling->red = true;
            rotate(sibling, 1 - dir);
            sibling = parent->link[1 - dir];
        }
        sibling->red = parent->red;
        parent->red = false;
        sibling->link[1 - dir]->red = false;
        rotate(parent, dir);
        child = root_;
    }
    if (child != nullptr)
        child->red = false;
}

}  // namespace pf::sys
