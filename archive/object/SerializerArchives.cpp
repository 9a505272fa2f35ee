#include "archive/object/SerializerArchives.h"

namespace Plinthar::Archive {

const XmlUnknownHandlers& XmlSkipWarnings() {
    static const XmlUnknownHandlers handlers{
        [](const pugi::xml_node& node) {
            engine::Debug::LogWarning("Unknown Node:" + std::string(node.name()) + "\t" + xml_detail::InnerText(node));
        },
        [](const pugi::xml_attribute& attribute) {
            engine::Debug::LogWarning("Unknown attribute " + std::string(attribute.name()) + "='" +
                                      std::string(attribute.value()) + "'");
        },
    };
    return handlers;
}

}  // namespace Plinthar::Archive
