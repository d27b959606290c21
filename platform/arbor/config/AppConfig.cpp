/*
 * Owns an XML document and looks up its root element once, at construction.
 */
#include "platform/arbor/config/AppConfig.h"

namespace Wm3 {

AppConfig::AppConfig(std::unique_ptr<TiXmlDocument> document)
    : m_pkDocument(std::move(document)), m_pkRoot(m_pkDocument ? m_pkDocument->RootElement() : nullptr)
{
}

AppConfig::~AppConfig() = default;

}  // namespace Wm3
