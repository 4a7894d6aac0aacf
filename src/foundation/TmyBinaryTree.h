// A red-black tree from pointer keys to pointers that it does not own. Keys are never removed.
#pragma once

#include "foundation/TmyObject.h"

class TmyList;

class TmyBinaryTree : public TmyObject {
public:
    struct Node;

    TmyBinaryTree() = default;
    ~TmyBinaryTree() override { FreeNodes(root_); }

    // Null when the key is absent.
    void* Find(const void* key) const;
    // False, and no change, when the key is present already.
    bool Insert(const void* key, void* data);

    uint32_t Count() const { return count_; }

    // These three cover the subtree at `start`, by default the whole tree.
    // Appends the data in ascending order of their keys, and returns how many there were.
    uint32_t Collect(TmyList& list, const Node* start = nullptr) const;
    // The height, in nodes.
    uint32_t Depth(const Node* start = nullptr) const;
    // The number of nodes that have only one child.
    uint32_t CountEmpty(const Node* start = nullptr) const;

private:
    void InsertFixup(Node* node);
    void Rotate(Node* node, bool right);
    void FreeNodes(Node* node);

    Node* root_ = nullptr;
    uint32_t count_ = 0;
};
