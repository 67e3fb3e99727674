#pragma once

#include <gumbo.h>

#include <span>

namespace engine {

/// The nodes under a document or an element of the parser's tree, in their order.
inline std::span<const GumboNode* const> childrenOf(const GumboNode* node)
{
    const GumboVector& children =
        node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    return {reinterpret_cast<const GumboNode* const*>(children.data), children.length};
}

} // namespace engine
