#pragma once

#include <tinyxml.h>

#include <memory>

namespace Wm3 {

// The application configuration: an installed XML document that the game
// reads through its own derived class and never changes.
class AppConfig
{
public:
    // Takes the document; a null document gives a configuration without
    // elements.
    explicit AppConfig(std::unique_ptr<TiXmlDocument> document);
    virtual ~AppConfig();

    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;

    // The document's root element, or null.
    TiXmlElement* GetRoot() const { return m_pkRoot; }

private:
    std::unique_ptr<TiXmlDocument> m_pkDocument;
    TiXmlElement* m_pkRoot;
};

}  // namespace Wm3
