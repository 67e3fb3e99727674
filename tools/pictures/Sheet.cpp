/*
 * Reads an SVG sheet and its includes into a single tree and cuts groups out of it as documents of
 * their own. The constructor does all the reading: `read` walks the tree and records ids, pictures
 * and styles, and calls `include`, which splices in another file and has it read in turn. After
 * that the tree does not change, and the const methods only look things up or copy from it. The
 * recorded nodes are handles into that tree, so they are of use only as long as the sheet lives.
 */
#include "tools/pictures/Sheet.h"

#include "tools/pictures/Atlas.h"

#include <algorithm>
#include <sstream>

namespace packer {
namespace {

void load(pugi::xml_document& document, const Path& file)
{
    // The spaces between the spans of a text matter.
    const Bytes text = readFile(file);
    // By default pugixml drops text that is only white space; the extra flag keeps it.
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        const auto end = text.begin() + std::min<std::ptrdiff_t>(result.offset, std::ssize(text));
        throw Error(file.string() + ":" + std::to_string(1 + std::count(text.begin(), end, '\n')),
                    result.description());
    }
}

/// The ids in an attribute: href="#id" or url(#id).
std::vector<std::string> referencesIn(pugi::xml_attribute attribute)
{
    const std::string_view value = attribute.value();
    // Matches both "href" and "xlink:href".
    if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#'))
        return {std::string(value.substr(1))};

    constexpr std::string_view opening = "url(#";
    std::vector<std::string> ids;
    for (auto at = value.find(opening); at != value.npos; at = value.find(opening, at)) {
        // Moving past the opening makes the next search go on from there, so "url(#a) url(#b)"
        // gives both ids.
        at += opening.size();
        ids.emplace_back(value.substr(at, value.find(')', at) - at));
    }
    return ids;
}

// These attributes place or hide a group within the sheet. Kept, they could shift a cut-out from
// its box or leave it blank.
void dropPreviewAttributes(pugi::xml_node element)
{
    element.remove_attribute("transform");
    element.remove_attribute("display");
}

/// Empty copies of the groups around `element`, for the styles that it inherits; returns the innermost.
pugi::xml_node copySurroundings(pugi::xml_node element, pugi::xml_node svg)
{
    const pugi::xml_node around = element.parent();
    if (std::string_view(around.name()) != "g")
        return svg;
    // The recursion copies the outer groups first, so the nesting and with it the inheritance of
    // styles stay as in the sheet. It ends at the first parent that is not a group.
    pugi::xml_node copy = copySurroundings(around, svg).append_child("g");
    for (const pugi::xml_attribute attribute : around.attributes())
        copy.append_copy(attribute);
    copy.remove_attribute("id");
    dropPreviewAttributes(copy);
    return copy;
}

} // namespace

// The sheet counts as included from the start, so a circle of includes that leads back to it ends
// there.
Sheet::Sheet(const Path& file, std::string css) : file_(file.lexically_normal()), css_(std::move(css)), included_{file_}
{
    load(document_, file_);
    read(root(), file_);
}

void Sheet::read(pugi::xml_node element, const Path& file)
{
    if (const pugi::xml_attribute id = element.attribute("id")) {
        const auto [first, isNew] = ids_.try_emplace(id.value(), Named{element, file.filename()});
        if (!isNew)
            throw Error(file_, "the id \"" + first->first + "\" is used in " + first->second.file + " and again in " +
                                   file.filename().string());
    }
    // Included files supply shapes to refer to; their own pictures are not made again for this
    // sheet.
    if (element.attribute("data-size") && file == file_)
        pictures_.push_back(element);
    if (std::string_view(element.name()) == "style")
        css_ += element.text().get();

    // Walks a copy of the list, since `include` adds and removes children. What it adds is not in
    // the copy and is read by `include` itself, under the name of its own file.
    for (const pugi::xml_node child : std::vector(element.begin(), element.end())) {
        if (std::string_view(child.name()) == "xi:include")
            include(child, file);
        else if (child.type() == pugi::node_element)
            read(child, file);
    }
}

void Sheet::include(pugi::xml_node request, const Path& file)
{
    // Paths are relative to the file that asks. Normalizing makes "a/../b.svg" and "b.svg" the
    // same entry, so the file is read only once.
    const Path wanted = (file.parent_path() / request.attribute("href").value()).lexically_normal();
    if (!is_regular_file(wanted))
        throw Error(file, "includes " + wanted.string() + ", which does not exist");
    if (included_.insert(wanted).second) {
        pugi::xml_document other;
        load(other, wanted);
        // Reads the copy in this sheet's tree and not the original, as `other` and its nodes are
        // gone at the end of the block.
        read(request.parent().insert_copy_before(other.document_element(), request), wanted);
    }
    request.parent().remove_child(request);
}

pugi::xml_node Sheet::find(const std::string& id) const
{
    const auto found = ids_.find(id);
    return found == ids_.end() ? pugi::xml_node() : found->second.element;
}

ViewBox Sheet::boxOf(pugi::xml_node picture) const
{
    std::istringstream size(picture.attribute("data-size").value());
    int width = 0, height = 0;
    // Reading the last number must reach the end of the text, so "64 32" passes, but "64 32 8" and
    // "64 32px" do not.
    if (!(size >> width >> height) || !size.eof() || std::min(width, height) < 1 ||
        std::max(width, height) > maxAtlasSide)
        throw Error(file_, std::string("the data-size of \"") + picture.attribute("id").value() +
                               "\" is not two whole numbers from 1 to " + std::to_string(maxAtlasSide));
    // The group's origin is the centre: a size of 5 by 4 gives a box from (-2.5, -2).
    return {-width / 2.0, -height / 2.0, double(width), double(height)};
}

Room Sheet::roomOf(pugi::xml_node picture) const
{
    const pugi::xml_attribute given = picture.attribute("data-room");
    if (!given)
        return {};
    std::istringstream room(given.value());
    int left = -1, top = -1, right = -1, bottom = -1;
    if (!(room >> left >> top >> right >> bottom) || !room.eof() || std::min({left, top, right, bottom}) < 0)
        throw Error(file_, std::string("the data-room of \"") + picture.attribute("id").value() +
                               "\" is not four whole numbers from 0");
    return {left, top, right, bottom};
}

void Sheet::collectReferences(pugi::xml_node element, std::set<std::string>& ids) const
{
    for (const pugi::xml_attribute attribute : element.attributes())
        for (const std::string& id : referencesIn(attribute)) {
            if (!find(id))
                throw Error(file_, "refers to the id \"" + id + "\", which does not exist");
            // The id is entered before its element is followed, so shapes that refer to each other
            // in a circle do not recurse for ever.
            if (ids.insert(id).second)
                collectReferences(find(id), ids);
        }
    for (const pugi::xml_node child : element.children())
        collectReferences(child, ids);
}

std::string Sheet::cutOut(pugi::xml_node element, const ViewBox& box) const
{
    std::ostringstream viewBox;
    viewBox << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height;

    pugi::xml_document document;
    pugi::xml_node svg = document.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    svg.append_attribute("viewBox") = viewBox.str().c_str();
    // Rounding up to whole pixels can change the proportions a little: 101 by 50 units become 51
    // by 25 pixels at half size. The drawing is stretched to fill them instead of leaving a
    // margin.
    svg.append_attribute("preserveAspectRatio") = "none";
    pugi::xml_node style = svg.append_child("style");
    style.text() = css_.c_str();
    pugi::xml_node defs = svg.append_child("defs");
    dropPreviewAttributes(copySurroundings(element, svg).append_copy(element));

    std::set<std::string> ids;
    collectReferences(svg, ids);
    // A style rule may refer to a gradient too; one that leads nowhere may be meant for another sheet.
    for (const auto& [id, named] : ids_)
        if (css_.find("url(#" + id + ")") != css_.npos && ids.insert(id).second)
            collectReferences(named.element, ids);
    // Copied only after the search is done, and in the order of the set, so the same look gives
    // the same text and the same cache key.
    for (const std::string& id : ids)
        defs.append_copy(find(id));

    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

pugi::xml_attribute inherited(pugi::xml_node element, const char* attribute)
{
    // Past the outermost element the node is empty, and so is the attribute returned; its value
    // then reads as "".
    while (element && !element.attribute(attribute))
        element = element.parent();
    return element.attribute(attribute);
}

} // namespace packer
