#include "foundation/TmyBinaryTree.h"

#include <algorithm>
#include <functional>

#include "foundation/TmyList.h"

struct TmyBinaryTree::Node {
    const void* key;
    void* data;
    Node* parent;
    Node* left = nullptr;
    Node* right = nullptr;
    bool red = true;

    Node*& Child(bool rightSide) { return rightSide ? right : left; }
    Node*& ChildTowards(const void* otherKey) { return Child(!std::less<>()(otherKey, key)); }
    bool IsRightChild() const { return parent->right == this; }
};

namespace {

using Node = TmyBinaryTree::Node;

uint32_t CollectBelow(const Node* node, TmyList& list) {
    if (!node) {
        return 0;
    }
    const uint32_t onTheLeft = CollectBelow(node->left, list);
    list.Insert(node->data);
    return onTheLeft + 1 + CollectBelow(node->right, list);
}

uint32_t DepthBelow(const Node* node) {
    return node ? 1 + std::max(DepthBelow(node->left), DepthBelow(node->right)) : 0;
}

uint32_t EmptyLinksBelow(const Node* node) {
    if (!node) {
        return 0;
    }
    const bool onlyChild = (node->left == nullptr) != (node->right == nullptr);
    return (onlyChild ? 1 : 0) + EmptyLinksBelow(node->left) + EmptyLinksBelow(node->right);
}

}  // namespace

void* TmyBinaryTree::Find(const void* key) const {
    Node* node = root_;
    while (node && node->key != key) {
        node = node->ChildTowards(key);
    }
    return node ? node->data : nullptr;
}

bool TmyBinaryTree::Insert(const void* key, void* data) {
    Node* parent = nullptr;
    Node** link = &root_;
    while (*link) {
        parent = *link;
        if (parent->key == key) {
            return false;
        }
        link = &parent->ChildTowards(key);
    }
    *link = new Node{key, data, parent};
    ++count_;
    InsertFixup(*link);
    return true;
}

uint32_t TmyBinaryTree::Collect(TmyList& list, const Node* start) const {
    return CollectBelow(start ? start : root_, list);
}

uint32_t TmyBinaryTree::Depth(const Node* start) const {
    return DepthBelow(start ? start : root_);
}

uint32_t TmyBinaryTree::CountEmpty(const Node* start) const {
    return EmptyLinksBelow(start ? start : root_);
}

void TmyBinaryTree::InsertFixup(Node* node) {
    while (node->parent && node->parent->red) {
        Node* parent = node->parent;
        Node* grandparent = parent->parent;  // the root is black, so a red node has a parent
        const bool parentOnRight = parent->IsRightChild();
        Node* uncle = grandparent->Child(!parentOnRight);

        grandparent->red = true;
        if (uncle && uncle->red) {
            parent->red = uncle->red = false;
            node = grandparent;
            continue;
        }
        if (node->IsRightChild() != parentOnRight) {
            Rotate(parent, parentOnRight);
            parent = node;
        }
        parent->red = false;
        Rotate(grandparent, !parentOnRight);
        break;
    }
    root_->red = false;
}

// To the right: the left child rises into the node's place. To the left: the mirror image.
void TmyBinaryTree::Rotate(Node* node, bool right) {
    Node* riser = node->Child(!right);
    Node* inner = riser->Child(right);

    (node->parent ? node->parent->Child(node->IsRightChild()) : root_) = riser;
    riser->parent = node->parent;
    riser->Child(right) = node;
    node->parent = riser;
    node->Child(!right) = inner;
    if (inner) {
        inner->parent = node;
    }
}

void TmyBinaryTree::FreeNodes(Node* node) {
    if (node) {
        FreeNodes(node->left);
        FreeNodes(node->right);
        delete node;
        --count_;
    }
}
