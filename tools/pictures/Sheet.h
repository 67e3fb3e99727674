#pragma once

#include "tools/base/Files.h"
#include "tools/pictures/Atlas.h"

#include <pugixml.hpp>

#include <map>
#include <set>

namespace packer {

/// A part of a sheet's plane, in design units, y down.
struct ViewBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// An SVG file with its includes read in, from which single groups are cut out.
class Sheet {
public:
    /// Throws when a file is malformed or an id is used twice. `css` styles everything that is cut out.
    Sheet(const Path& file, std::string css);

    pugi::xml_node root() const { return document_.document_element(); }
    /// The element with this id, here or in an included file; empty when there is none.
    pugi::xml_node find(const std::string& id) const;
    /// The groups with "data-size", without those of included files.
    const std::vector<pugi::xml_node>& pictures() const { return pictures_; }
    /// The box of a group's "data-size", around its origin.
    ViewBox boxOf(pugi::xml_node picture) const;
    /// The room of a group's "data-room" around that box, in design units.
    Room roomOf(pugi::xml_node picture) const;

    /// A document that shows this element alone, without its transform. It holds only the shapes that the element
    /// refers to, so it changes only when the element's look does. Throws on a reference that leads nowhere.
    std::string cutOut(pugi::xml_node element, const ViewBox& box) const;

private:
    struct Named {
        pugi::xml_node element;
        std::string file;
    };

    void read(pugi::xml_node element, const Path& file);
    void include(pugi::xml_node request, const Path& file);
    void collectReferences(pugi::xml_node element, std::set<std::string>& ids) const;

    Path file_;
    std::string css_;
    pugi::xml_document document_;
    std::map<std::string, Named> ids_;
    std::set<Path> included_;
    std::vector<pugi::xml_node> pictures_;
};

/// The attribute of this element or of the nearest one around it that has it.
pugi::xml_attribute inherited(pugi::xml_node element, const char* attribute);

} // namespace packer
