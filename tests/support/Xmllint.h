#pragma once
// The check of written XML files by xmllint, an outside reader.

#include <filesystem>
#include <string>

namespace essais {

// What xmllint's XPath gives on the file, line ends trimmed; "refus: ..." when it fails.
std::string XPathXmllint(const std::filesystem::path& AChemin, const std::string& AXPath);
// The complaints of xmllint's HTML parser on the file, empty when none; " (refus)" added when
// it fails.
std::string PlaintesXmllintHtml(const std::filesystem::path& AChemin);
// xmllint's verdict on the file against an XML schema, offline, the schemas it imports found
// through the catalogue: empty when it validates, its complaints otherwise.
std::string PlaintesSchemaXmllint(const std::filesystem::path& AChemin,
                                  const std::filesystem::path& ASchema,
                                  const std::filesystem::path& ACatalogue);

} // namespace essais
