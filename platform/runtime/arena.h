#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// The memory of one tree. What it keeps stays in place until the arena goes, and then all goes at
/// once, so that releasing a tree costs no time for each node and no stack for each level.
class Arena {
public:
    template <class Item>
    std::span<const Item> keep(std::span<const Item> items) {
        static_assert(std::is_trivially_destructible_v<Item>);
        if (items.empty()) {
            return {};
        }
        auto* const copy = static_cast<Item*>(memory_.allocate(items.size_bytes(), alignof(Item)));
        std::uninitialized_copy(items.begin(), items.end(), copy);
        return {copy, items.size()};
    }

    std::string_view keep(std::string_view text) { return {keep<char>(text).data(), text.size()}; }

    /// Moves the top of a stack, from index `first` on, into the arena. Readers gather the children
    /// of all open nodes on one stack, so that each list is allocated once, at its real size.
    template <class Item>
    std::span<const Item> keepTop(std::vector<Item>& stack, std::size_t first) {
        const std::span<const Item> kept = keep<Item>(std::span(stack).subspan(first));
        stack.resize(first);
        return kept;
    }

private:
    std::pmr::monotonic_buffer_resource memory_;
};

/// The root that `read` makes of the text. It keeps alive all that the nodes may point into: the
/// text, and the arena.
template <class Node>
std::shared_ptr<const Node> readTree(std::string&& text, Node (&read)(std::string_view, Arena&)) {
    struct Storage {
        std::string text;
        Arena arena;
        Node root;
    };
    const auto tree = std::make_shared<Storage>();
    tree->text = std::move(text);  // Before it is read: moving a short text moves its bytes.
    tree->root = read(tree->text, tree->arena);
    return {tree, &tree->root};
}
