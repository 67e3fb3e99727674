#include "engine/web/PageCost.h"

#include "engine/base/Worker.h"
#include "engine/web/PageText.h"
#include "engine/web/PageTree.h"
#include "engine/web/ParseArena.h"

#include <gumbo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

bool isElement(const GumboNode* node)
{
    return node->type == GUMBO_NODE_ELEMENT;
}

/// An element as a selector sees it, its names numbered.
struct Element {
    int parent = -1;
    int tag = -1;
    int id = -1;
    std::vector<int> classes{};
    bool isLink = false;
    /// Whether it is shrunk to fit, or floated, by its tag or its style attribute; the sheets add to these.
    bool isShrinking = false;
    bool isFloated = false;
};

/// What a declaration makes of an element: a float, or else a box that is shrunk to fit.
enum class Shrinking { None, Shrunk, Floated };

Shrinking shrinkingOf(std::string_view property, std::string_view value)
{
    if (property == "float")
        return value == "none" ? Shrinking::None : Shrinking::Floated;
    if (property == "display")
        return value == "inline-block" || value == "inline-table" ? Shrinking::Shrunk : Shrinking::None;
    return Shrinking::None;
}

void mark(Element& element, Shrinking shrinking)
{
    element.isShrinking = element.isShrinking || shrinking != Shrinking::None;
    element.isFloated = element.isFloated || shrinking == Shrinking::Floated;
}

/// A compound with its names numbered; a name that no element has can match nothing.
struct Test {
    static constexpr int any = -1;
    static constexpr int none = -2;
    int tag = any;
    int id = any;
    std::vector<int> classes{};
    const css::Compound* compound = nullptr;

    /// What testing the element costs, in steps.
    double costOn(const Element& element) const
    {
        return 1 + static_cast<double>(classes.size() * element.classes.size()) / PageCost::classComparisonsPerStep;
    }

    bool matches(const Element& element) const
    {
        return (tag == any || tag == element.tag) && (id == any || id == element.id) &&
               std::ranges::all_of(classes,
                                   [&](int name) { return std::ranges::binary_search(element.classes, name); }) &&
               (!compound->isLink || element.isLink);
    }
};

/// The grid of a table: its rows, and as many columns as its widest row reaches, rows spanned from above included.
double cellsOf(const GumboNode* table)
{
    std::vector<const GumboNode*> rows;
    for (const GumboNode* child : childrenOf(table)) {
        if (!isElement(child))
            continue;
        if (child->v.element.tag == GUMBO_TAG_TR)
            rows.push_back(child);
        else if (const GumboTag tag = child->v.element.tag;
                 tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TFOOT)
            for (const GumboNode* row : childrenOf(child))
                if (isElement(row) && row->v.element.tag == GUMBO_TAG_TR)
                    rows.push_back(row);
    }
    const auto span = [](const GumboElement& cell, const char* name) {
        const GumboAttribute* attribute = gumbo_get_attribute(&cell.attributes, name);
        return attribute ? std::max(1, std::atoi(attribute->value)) : 1;
    };
    std::vector<int> spannedFromAbove;
    std::size_t columns = 0;
    for (const GumboNode* row : rows) {
        std::size_t column = 0;
        for (const GumboNode* cell : childrenOf(row)) {
            if (!isElement(cell) || (cell->v.element.tag != GUMBO_TAG_TD && cell->v.element.tag != GUMBO_TAG_TH))
                continue;
            while (column < spannedFromAbove.size() && spannedFromAbove[column] > 0)
                ++column;
            const auto across = static_cast<std::size_t>(span(cell->v.element, "colspan"));
            spannedFromAbove.resize(std::max(spannedFromAbove.size(), column + across));
            std::fill_n(spannedFromAbove.begin() + static_cast<long>(column), across, span(cell->v.element, "rowspan"));
            column += across;
        }
        columns = std::max(columns, column);
        for (int& left : spannedFromAbove)
            left = std::max(0, left - 1);
    }
    const int below = spannedFromAbove.empty() ? 0 : std::ranges::max(spannedFromAbove);
    return static_cast<double>(rows.size() + static_cast<std::size_t>(below)) * static_cast<double>(columns);
}

class Counter {
public:
    PageCost::Counts counts;

    /// The elements in document order, each after its parent.
    void readDocument(std::string_view html)
    {
        ParseArena arena;
        const GumboOutput* tree = arena.parse(html, 0);
        if (!tree) {
            counts.isParsed = false;
            return;
        }
        struct Visit {
            const GumboNode* node;
            int index;
            int depth;
            bool inPre = false;
        };
        std::vector<Visit> toVisit{{tree->document, -1, 0}};
        while (!toVisit.empty() && counts.isWithinLimits()) {
            const auto [node, index, depth, inPre] = toVisit.back();
            toVisit.pop_back();
            counts.depth = std::max(counts.depth, depth);
            if (isElement(node) && node->v.element.tag == GUMBO_TAG_TABLE)
                counts.tableCells += cellsOf(node);
            const auto children = childrenOf(node);
            // Every blank inside a pre element is a box of its own, however deep the element that holds it.
            const bool isPreformatted = inPre || (isElement(node) && node->v.element.tag == GUMBO_TAG_PRE);
            // Pushed in reverse, so that they are numbered in document order.
            std::vector<Visit> next;
            for (const GumboNode* child : children) {
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                    if (!isElement(node) || node->v.element.tag != GUMBO_TAG_STYLE)
                        countText(child->v.text.text, isPreformatted);
                    continue;
                }
                if (!isElement(child))
                    continue;
                next.push_back({child, addElement(child->v.element, index), depth + 1, isPreformatted});
            }
            std::ranges::reverse(next);
            toVisit.insert(toVisit.end(), next.begin(), next.end());
        }
        counts.tags = static_cast<int>(elements_.size());
    }

    void countRules(const std::vector<css::Rule>& rules)
    {
        for (const css::Rule& rule : rules) {
            double declarations = 0;
            for (const css::Declaration& declaration : rule.declarations) {
                declarations += css::weightOf(declaration.property, declaration.value);
                noteStacking(declaration);
            }
            counts.kept += declarations * static_cast<double>(rule.selectors.size());
            for (const css::Selector& selector : rule.selectors) {
                if (!counts.isWithinLimits())
                    return;
                counts.applied += declarations * matchesOf(selector);
            }
        }
    }

    /// Of floats and boxes that are shrunk to fit, once the rules are known to be cheap enough to match. A rule that
    /// floats an element is taken to float it, whatever rule comes after it.
    void countShrinking(const std::vector<css::Rule>& rules)
    {
        for (const css::Rule& rule : rules) {
            Shrinking shrinking = Shrinking::None;
            for (const css::Declaration& declaration : rule.declarations)
                shrinking = std::max(shrinking, shrinkingOf(declaration.property, declaration.value));
            if (shrinking == Shrinking::None)
                continue;
            for (const css::Selector& selector : rule.selectors) {
                std::vector<Test> tests;
                for (const css::Compound& compound : selector.compounds)
                    tests.push_back(testOf(compound));
                for (std::size_t e = 0; e < elements_.size(); ++e)
                    if (matchesFrom(selector, tests, tests.size() - 1, static_cast<int>(e)))
                        mark(elements_[e], shrinking);
            }
        }
        // A box that is shrunk to fit holds its floats apart from those around it; the page holds the others.
        std::vector<int> depths(elements_.size());
        std::vector<std::size_t> contexts(elements_.size());
        std::vector<double> elements(elements_.size() + 1);
        std::vector<double> floats(elements_.size() + 1);
        for (std::size_t e = 0; e < elements_.size(); ++e) {
            const Element& element = elements_[e];
            const auto parent = static_cast<std::size_t>(element.parent);
            const std::size_t context = element.parent >= 0 ? contexts[parent] : 0;
            ++elements[context];
            floats[context] += element.isFloated;
            depths[e] = element.isShrinking + (element.parent >= 0 ? depths[parent] : 0);
            contexts[e] = element.isShrinking ? e + 1 : context;
            counts.shrinkingDepth = std::max(counts.shrinkingDepth, depths[e]);
            counts.shrunkLayouts += std::ldexp(1.0, std::min(depths[e], 64));
        }
        for (std::size_t context = 0; context < floats.size(); ++context)
            counts.floatPlacings += floats[context] * elements[context];
    }

    /// Once the elements and the rules are known: the layout paints positioned elements a level of `z-index` at a
    /// time, walking every element of the page once for each level.
    void countStacking()
    {
        counts.stackingWalks = static_cast<double>(stackingLevels_.size()) * (counts.tags + counts.boxes);
    }

private:
    void noteStacking(const css::Declaration& declaration)
    {
        if (declaration.property == "z-index" && declaration.value != "auto")
            stackingLevels_.insert(declaration.value);
    }

    int nameOf(const std::string& name, bool isAdded)
    {
        const auto known = names_.find(name);
        if (known != names_.end())
            return known->second;
        if (!isAdded)
            return Test::none;
        return names_.emplace(name, static_cast<int>(names_.size())).first->second;
    }

    int addElement(const GumboElement& gumbo, int parent)
    {
        Element element{.parent = parent};
        if (gumbo.tag == GUMBO_TAG_UNKNOWN) {
            GumboStringPiece name = gumbo.original_tag;
            gumbo_tag_from_original_text(&name);
            element.tag = nameOf(std::string(name.data, name.length), true);
        } else {
            element.tag = nameOf(gumbo_normalized_tagname(gumbo.tag), true);
        }
        if (const GumboAttribute* id = gumbo_get_attribute(&gumbo.attributes, "id"))
            element.id = nameOf(std::string("#") + id->value, true);
        if (const GumboAttribute* classes = gumbo_get_attribute(&gumbo.attributes, "class")) {
            for (const std::string_view name : wordsOf(classes->value))
                element.classes.push_back(nameOf("." + std::string(name), true));
            std::ranges::sort(element.classes);
        }
        element.isLink = gumbo.tag == GUMBO_TAG_A && gumbo_get_attribute(&gumbo.attributes, "href");
        element.isShrinking = gumbo.tag == GUMBO_TAG_TABLE;
        if (const GumboAttribute* style = gumbo_get_attribute(&gumbo.attributes, "style"))
            for (const css::Declaration& declaration : css::readDeclarations(style->value, {})) {
                counts.applied += css::weightOf(declaration.property, declaration.value);
                mark(element, shrinkingOf(declaration.property, declaration.value));
                noteStacking(declaration);
            }
        elements_.push_back(std::move(element));
        return static_cast<int>(elements_.size()) - 1;
    }

    /// The layout keeps a box for every word, every blank and every letter of the scripts that break between any two
    /// letters, and in `pre` one for every line end as well. The game writes a run of blanks outside `pre` as one.
    void countText(std::string_view text, bool isPreformatted)
    {
        counts.textBytes += text.size();
        bool isInWord = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (isBlank(text[i])) {
                counts.boxes += isPreformatted || i == 0 || !isBlank(text[i - 1]);
                isInWord = false;
            } else if ((c & 0xC0) == 0x80) {
                continue;
            } else if (c >= 0xE2 && c < 0xF0) {
                // A letter from U+2000 up to U+FFFF, those of Chinese, Japanese and Korean among them, each a box of
                // its own.
                ++counts.boxes;
                isInWord = false;
            } else {
                counts.boxes += !std::exchange(isInWord, true);
            }
        }
    }

    Test testOf(const css::Compound& compound)
    {
        Test test{.compound = &compound};
        if (!compound.tag.empty())
            test.tag = nameOf(compound.tag, false);
        if (!compound.id.empty())
            test.id = nameOf("#" + compound.id, false);
        for (const std::string& name : compound.classes)
            test.classes.push_back(nameOf("." + name, false));
        if (std::ranges::count(test.classes, Test::none))
            test.tag = Test::none;
        return test;
    }

    /// Counts the steps of matching the selector against every element, level by level from its left: `full_` is
    /// what it takes to match the selector up to that compound at an element, `fromHere_` what a descendant
    /// combinator spends trying the element and then its ancestors until one matches.
    double matchesOf(const css::Selector& selector)
    {
        const std::size_t count = elements_.size();
        std::vector<Test> tests;
        for (const css::Compound& compound : selector.compounds)
            tests.push_back(testOf(compound));

        full_.assign(count, 0);
        matched_.assign(count, 0);
        fromHere_.assign(count, 0);
        aboveMatched_.assign(count, 0);
        std::vector<double> full(count);
        std::vector<char> matched(count);
        for (std::size_t level = 0; level < tests.size(); ++level) {
            const Test& test = tests[level];
            const bool isChild = level > 0 && selector.isChild[level - 1];
            double steps = 0;
            for (std::size_t e = 0; e < count; ++e) {
                const Element& element = elements_[e];
                full[e] = test.costOn(element);
                matched[e] = test.tag != Test::none && test.matches(element);
                if (matched[e] && level > 0) {
                    const int parent = element.parent;
                    if (parent < 0) {
                        matched[e] = false;
                    } else if (isChild) {
                        full[e] += full_[parent];
                        matched[e] = matched_[parent];
                    } else {
                        full[e] += fromHere_[parent];
                        matched[e] = aboveMatched_[parent];
                    }
                }
                steps += full[e];
            }
            // Only the last level is tried on every element by the layout; the others, as the combinators lead.
            if (level + 1 == tests.size()) {
                counts.steps += steps;
                break;
            }
            for (std::size_t e = 0; e < count; ++e) {
                const int parent = elements_[e].parent;
                fromHere_[e] = full[e] + (matched[e] || parent < 0 ? 0 : fromHereAt(parent));
                aboveMatched_[e] = matched[e] || (parent >= 0 && aboveMatchedAt(parent));
            }
            std::swap(full, full_);
            std::swap(matched, matched_);
        }
        return static_cast<double>(std::ranges::count(matched, 1));
    }

    /// Whether the selector matches from its compound `at` at element `e`, trying ancestors as the layout does; no
    /// dearer than the steps already counted for it.
    bool matchesFrom(const css::Selector& selector, const std::vector<Test>& tests, std::size_t at, int e) const
    {
        // The tests of a selector that tries many ancestors may come to millions, with nothing allocated.
        if (++tests_ % 4096 == 0)
            stopIfAbandoned();
        const Element& element = elements_[static_cast<std::size_t>(e)];
        if (tests[at].tag == Test::none || !tests[at].matches(element))
            return false;
        if (at == 0)
            return true;
        if (selector.isChild[at - 1])
            return element.parent >= 0 && matchesFrom(selector, tests, at - 1, element.parent);
        for (int above = element.parent; above >= 0; above = elements_[static_cast<std::size_t>(above)].parent)
            if (matchesFrom(selector, tests, at - 1, above))
                return true;
        return false;
    }

    // Of the level being written: an element's parent comes before it.
    double fromHereAt(int e) const { return fromHere_[static_cast<std::size_t>(e)]; }
    bool aboveMatchedAt(int e) const { return aboveMatched_[static_cast<std::size_t>(e)] != 0; }

    std::vector<Element> elements_;
    mutable std::size_t tests_ = 0;
    std::unordered_map<std::string, int> names_;
    /// The values of `z-index` that the page's style gives, whether or not an element takes them.
    std::set<std::string> stackingLevels_;
    std::vector<double> full_;
    std::vector<char> matched_;
    std::vector<double> fromHere_;
    std::vector<char> aboveMatched_;
};

} // namespace

bool PageCost::Counts::isWithinLimits() const
{
    return isParsed && tags <= maxTags && depth <= maxDepth && textBytes <= maxTextBytes &&
           tags + boxes <= maxElements && styleBytes <= maxStyleBytes && steps <= maxMatchingSteps &&
           applied <= maxAppliedDeclarations && kept <= maxKeptDeclarations && tableCells <= maxTableCells &&
           shrinkingDepth <= maxShrinkingDepth && shrunkLayouts <= maxShrunkLayouts &&
           floatPlacings <= maxFloatPlacings && stackingWalks <= maxStackingWalks;
}

PageCost::Counts PageCost::of(std::string_view html, const std::vector<css::Rule>& rules, std::size_t styleBytes)
{
    Counter counter;
    counter.counts.styleBytes = styleBytes;
    counter.readDocument(html);
    if (counter.counts.isWithinLimits())
        counter.countRules(rules);
    if (counter.counts.isWithinLimits())
        counter.countShrinking(rules);
    counter.countStacking();
    return counter.counts;
}

} // namespace engine
